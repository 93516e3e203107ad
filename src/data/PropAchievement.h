#pragma once
#include "data/PropBase.h"

// The table of configure/propachievement.dat, registered and loaded with the game data. It keeps no records yet.
class CPropAchievement : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropAchievement)
};
DECLARE_PROP_GLOBAL(CPropAchievement)
