#pragma once
#include "data/PropBase.h"

// The table of configure/propracemission.dat, registered and loaded with the game data. It keeps no records yet.
class CPropRaceMission : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropRaceMission)
};
DECLARE_PROP_GLOBAL(CPropRaceMission)
