/*
 * Expands the instance macro that pairs with the header's DECLARE_PROP_INSTANCE.
 */
#include "data/PropAuction.h"

IMPLEMENT_PROP_INSTANCE(CPropAuction)
