#pragma once
#include "data/PropBase.h"

// The table of configure/propcoinitem.dat, registered and loaded with the game data. It keeps no records yet.
class CPropCashItem : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropCashItem)
public:
    // The ruby price of the first price step of a cash-price id; 0 when the id has no record.
    int GetCashItemPrice(int priceId, bool ruby);
};
DECLARE_PROP_GLOBAL(CPropCashItem)
