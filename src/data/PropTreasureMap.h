#pragma once
#include "data/PropBase.h"

// The table of configure/proptreasuremap.dat, registered and loaded with the game data. It keeps no records yet.
class CPropTreasureMap : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropTreasureMap)
};
DECLARE_PROP_GLOBAL(CPropTreasureMap)
