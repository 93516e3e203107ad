#pragma once
#include "data/PropBase.h"

// The table of configure/propbiblewar.dat, registered and loaded with the game data. It keeps no records yet.
class CPropBibleWar : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropBibleWar)
};
DECLARE_PROP_GLOBAL(CPropBibleWar)
