/*
 * Defines the table's shared instance; it adds no loading code.
 */
#include "data/PropLevelTable.h"

IMPLEMENT_PROP_INSTANCE(CPropLevelTable)
