#pragma once
#include "data/PropBase.h"

// The table of configure/propconstellation.dat, registered and loaded with the game data. It keeps no records yet.
class CPropConstellation : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropConstellation)
};
DECLARE_PROP_GLOBAL(CPropConstellation)
