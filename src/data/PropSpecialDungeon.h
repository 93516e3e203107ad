#pragma once
#include "data/PropBase.h"

// The table of configure/propspecialdungeon.dat, registered and loaded with the game data. It keeps no records yet.
class CPropSpecialDungeon : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropSpecialDungeon)
};
DECLARE_PROP_GLOBAL(CPropSpecialDungeon)
