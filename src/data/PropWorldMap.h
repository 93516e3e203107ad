#pragma once
#include "data/PropBase.h"

// The table of configure/propworldmap.dat, registered and loaded with the game data. It keeps no records yet.
class CPropWorldMap : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropWorldMap)
};
DECLARE_PROP_GLOBAL(CPropWorldMap)
