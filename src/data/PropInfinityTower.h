#pragma once
#include "data/PropBase.h"

// The table of configure/propinfinitytower.dat, registered and loaded with the game data. It keeps no records yet.
class CPropInfinityTower : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropInfinityTower)
};
DECLARE_PROP_GLOBAL(CPropInfinityTower)
