/*
 * Supplies the source-side half of the instance macro pair for CPropCollection.
 */
#include "data/PropCollection.h"

IMPLEMENT_PROP_INSTANCE(CPropCollection)
