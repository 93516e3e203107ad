/*
 * Supplies the instance definition for CPropTreasureMap, which adds no loading code.
 */
#include "data/PropTreasureMap.h"

IMPLEMENT_PROP_INSTANCE(CPropTreasureMap)
