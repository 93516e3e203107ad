#pragma once
#include "data/PropBase.h"

// The table of configure/propleveltable.dat, registered and loaded with the game data. It keeps no records yet.
class CPropLevelTable : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropLevelTable)
};
DECLARE_PROP_GLOBAL(CPropLevelTable)
