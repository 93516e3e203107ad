/*
 * Supplies the source-side half of the instance macro pair for CPropBibleWar.
 */
#include "data/PropBibleWar.h"

IMPLEMENT_PROP_INSTANCE(CPropBibleWar)
