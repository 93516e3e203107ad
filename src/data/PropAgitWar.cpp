/*
 * Expands the instance macro that pairs with the header's DECLARE_PROP_INSTANCE.
 */
#include "data/PropAgitWar.h"

IMPLEMENT_PROP_INSTANCE(CPropAgitWar)
