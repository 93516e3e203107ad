#pragma once
#include "data/PropBase.h"

// The table of configure/propemoji.dat, registered and loaded with the game data. It keeps no records yet.
class CPropEmoji : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropEmoji)
};
DECLARE_PROP_GLOBAL(CPropEmoji)
