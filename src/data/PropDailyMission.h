#pragma once
#include "data/PropBase.h"

// The table of configure/propdailymission.dat, registered and loaded with the game data. It keeps no records yet.
class CPropDailyMission : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropDailyMission)
};
DECLARE_PROP_GLOBAL(CPropDailyMission)
