#pragma once
#include "data/PropBase.h"

// The table of configure/propvirtualdungeon.dat, registered and loaded with the game data. It keeps no records yet.
class CPropVirtualDungeon : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropVirtualDungeon)
};
DECLARE_PROP_GLOBAL(CPropVirtualDungeon)
