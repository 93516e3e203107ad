#pragma once
#include "data/PropBase.h"

// The table of configure/propgamenotice.dat, registered and loaded with the game data. It keeps no records yet.
class CPropGameNotice : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropGameNotice)
};
DECLARE_PROP_GLOBAL(CPropGameNotice)
