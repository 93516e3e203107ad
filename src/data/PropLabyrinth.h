#pragma once
#include "data/PropBase.h"

// The table of configure/proplabyrinth.dat, registered and loaded with the game data. It keeps no records yet.
class CPropLabyrinth : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropLabyrinth)
};
DECLARE_PROP_GLOBAL(CPropLabyrinth)
