#pragma once
#include "data/PropBase.h"

// The table of configure/gameconfig.dat, registered and loaded with the game data. It keeps no records yet.
class CGameConfig : public CPropBase {
    DECLARE_PROP_INSTANCE(CGameConfig)
};
DECLARE_PROP_GLOBAL(CGameConfig)
