#pragma once
#include "data/PropBase.h"

// The table of configure/propgem.dat, registered and loaded with the game data. It keeps no records yet.
class CPropGem : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropGem)
};
DECLARE_PROP_GLOBAL(CPropGem)
