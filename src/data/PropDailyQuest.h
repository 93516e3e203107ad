#pragma once
#include "data/PropBase.h"

// The table of configure/propdailyquest.dat, registered and loaded with the game data. It keeps no records yet.
class CPropDailyQuest : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropDailyQuest)
};
DECLARE_PROP_GLOBAL(CPropDailyQuest)
