#include "data/PropItemAttribute.h"

IMPLEMENT_PROP_INSTANCE(CPropItemAttribute)
