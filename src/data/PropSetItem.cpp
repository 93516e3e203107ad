#include "data/PropSetItem.h"

IMPLEMENT_PROP_INSTANCE(CPropSetItem)
