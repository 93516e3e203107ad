#pragma once
#include "data/PropBase.h"

// The table of configure/propguilddungeon.dat, registered and loaded with the game data. It keeps no records yet.
class CPropGuildDungeon : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropGuildDungeon)
};
DECLARE_PROP_GLOBAL(CPropGuildDungeon)
