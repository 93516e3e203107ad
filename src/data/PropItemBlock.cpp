#include "data/PropItemBlock.h"

IMPLEMENT_PROP_INSTANCE(CPropItemBlock)
