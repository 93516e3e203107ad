/*
 * Supplies the instance definition for CPropTier, which adds no loading code.
 */
#include "data/PropTier.h"

IMPLEMENT_PROP_INSTANCE(CPropTier)
