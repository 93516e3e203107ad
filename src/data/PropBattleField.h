#pragma once
#include "data/PropBase.h"

// The table of configure/propbattlefield.dat, registered and loaded with the game data. It keeps no records yet.
class CPropBattleField : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropBattleField)
};
DECLARE_PROP_GLOBAL(CPropBattleField)
