#pragma once
#include "data/PropBase.h"

// The table of configure/propcharactertitle.dat, registered and loaded with the game data. It keeps no records yet.
class CPropCharacterTitle : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropCharacterTitle)
};
DECLARE_PROP_GLOBAL(CPropCharacterTitle)
