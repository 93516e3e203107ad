#include "data/PropWorldMap.h"

IMPLEMENT_PROP_INSTANCE(CPropWorldMap)
