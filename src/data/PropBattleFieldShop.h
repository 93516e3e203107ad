#pragma once
#include "data/PropBase.h"

// The table of configure/propbattlefieldshop.dat, registered and loaded with the game data. It keeps no records yet.
class CPropBattleFieldShop : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropBattleFieldShop)
};
DECLARE_PROP_GLOBAL(CPropBattleFieldShop)
