#pragma once
#include "data/PropBase.h"

// The table of configure/propdevildungeon.dat, registered and loaded with the game data. It keeps no records yet.
class CPropDevilDungeon : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropDevilDungeon)
};
DECLARE_PROP_GLOBAL(CPropDevilDungeon)
