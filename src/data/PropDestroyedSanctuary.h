#pragma once
#include "data/PropBase.h"

// The table of configure/propintegrationreward.dat, registered and loaded with the game data. It keeps no records yet.
class CPropDestroyedSanctuary : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropDestroyedSanctuary)
};
DECLARE_PROP_GLOBAL(CPropDestroyedSanctuary)
