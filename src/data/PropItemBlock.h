#pragma once
#include "data/PropBase.h"

// The table of configure/propitemblock.dat, registered and loaded with the game data. It keeps no records yet.
class CPropItemBlock : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropItemBlock)
};
DECLARE_PROP_GLOBAL(CPropItemBlock)
