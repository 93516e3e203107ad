#pragma once
#include "data/PropBase.h"

// The table of configure/propcashshopview.dat, registered and loaded with the game data. It keeps no records yet.
class CPropCashShopView : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropCashShopView)
};
DECLARE_PROP_GLOBAL(CPropCashShopView)
