/*
 * Defines the table's shared instance; it adds no loading code.
 */
#include "data/PropLevelPackage.h"

IMPLEMENT_PROP_INSTANCE(CPropLevelPackage)
