/*
 * Expands the instance macro once, outside the header, for this table.
 */
#include "data/PropFiltering.h"

IMPLEMENT_PROP_INSTANCE(CPropFiltering)
