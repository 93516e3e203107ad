/*
 * Supplies the source-side half of the instance macro pair for CPropCashShopView.
 */
#include "data/PropCashShopView.h"

IMPLEMENT_PROP_INSTANCE(CPropCashShopView)
