#pragma once
#include "data/PropBase.h"

// The table of configure/proplocalquest.dat, registered and loaded with the game data. It keeps no records yet.
class CPropLocalQuest : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropLocalQuest)
};
DECLARE_PROP_GLOBAL(CPropLocalQuest)
