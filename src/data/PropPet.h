#pragma once
#include "data/PropBase.h"

// The table of configure/proppet.dat, registered and loaded with the game data. It keeps no records yet.
class CPropPet : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropPet)
};
DECLARE_PROP_GLOBAL(CPropPet)
