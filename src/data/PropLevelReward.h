#pragma once
#include "data/PropBase.h"

// The table of configure/proplevelreward.dat, registered and loaded with the game data. It keeps no records yet.
class CPropLevelReward : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropLevelReward)
};
DECLARE_PROP_GLOBAL(CPropLevelReward)
