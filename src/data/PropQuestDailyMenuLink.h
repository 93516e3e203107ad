#pragma once
#include "data/PropBase.h"

// The table of configure/propquestdailymenulink.dat, registered and loaded with the game data. It keeps no records yet.
class CPropQuestDailyMenuLink : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropQuestDailyMenuLink)
};
DECLARE_PROP_GLOBAL(CPropQuestDailyMenuLink)
