#pragma once
#include "data/PropBase.h"

// The table of configure/proprelics.dat, registered and loaded with the game data. It keeps no records yet.
class CPropRelics : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropRelics)
};
DECLARE_PROP_GLOBAL(CPropRelics)
