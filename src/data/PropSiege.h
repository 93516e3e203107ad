#pragma once
#include "data/PropBase.h"

// The table of configure/propsiege.dat, registered and loaded with the game data. It keeps no records yet.
class CPropSiege : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropSiege)
};
DECLARE_PROP_GLOBAL(CPropSiege)
