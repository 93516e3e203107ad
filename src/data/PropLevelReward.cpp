/*
 * Defines the table's shared instance; it adds no loading code.
 */
#include "data/PropLevelReward.h"

IMPLEMENT_PROP_INSTANCE(CPropLevelReward)
