/*
 * Supplies the source-side half of the instance macro pair for CPropConstellation.
 */
#include "data/PropConstellation.h"

IMPLEMENT_PROP_INSTANCE(CPropConstellation)
