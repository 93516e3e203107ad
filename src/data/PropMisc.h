#pragma once
#include "data/PropBase.h"

// The table of configure/propmisc.dat, registered and loaded with the game data. It keeps no records yet.
class CPropMisc : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropMisc)
};
DECLARE_PROP_GLOBAL(CPropMisc)
