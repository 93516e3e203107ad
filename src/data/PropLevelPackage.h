#pragma once
#include "data/PropBase.h"

// The table of configure/proplevelpackage.dat, registered and loaded with the game data. It keeps no records yet.
class CPropLevelPackage : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropLevelPackage)
};
DECLARE_PROP_GLOBAL(CPropLevelPackage)
