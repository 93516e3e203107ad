#pragma once
#include "data/PropBase.h"

// The table of configure/propguild.dat, registered and loaded with the game data. It keeps no records yet.
class CPropGuild : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropGuild)
};
DECLARE_PROP_GLOBAL(CPropGuild)
