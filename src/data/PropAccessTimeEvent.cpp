/*
 * Expands the instance macro that pairs with the header's DECLARE_PROP_INSTANCE.
 */
#include "data/PropAccessTimeEvent.h"

IMPLEMENT_PROP_INSTANCE(CPropAccessTimeEvent)
