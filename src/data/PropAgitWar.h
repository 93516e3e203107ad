#pragma once
#include "data/PropBase.h"

// The table of configure/propagitwar.dat, registered and loaded with the game data. It keeps no records yet.
class CPropAgitWar : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropAgitWar)
};
DECLARE_PROP_GLOBAL(CPropAgitWar)
