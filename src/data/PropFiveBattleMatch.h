#pragma once
#include "data/PropBase.h"

// The table of configure/propfivebattlematch.dat, registered and loaded with the game data. It keeps no records yet.
class CPropFiveBattleMatch : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropFiveBattleMatch)
};
DECLARE_PROP_GLOBAL(CPropFiveBattleMatch)
