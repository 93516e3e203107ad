/*
 * Supplies the source-side half of the instance macro pair for CPropCharacterTitle.
 */
#include "data/PropCharacterTitle.h"

IMPLEMENT_PROP_INSTANCE(CPropCharacterTitle)
