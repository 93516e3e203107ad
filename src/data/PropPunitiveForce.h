#pragma once
#include "data/PropBase.h"

// The table of configure/proppunitiveforce.dat, registered and loaded with the game data. It keeps no records yet.
class CPropPunitiveForce : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropPunitiveForce)
};
DECLARE_PROP_GLOBAL(CPropPunitiveForce)
