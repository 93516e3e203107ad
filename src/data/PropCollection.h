#pragma once
#include "data/PropBase.h"

// The table of configure/propcollection.dat, registered and loaded with the game data. It keeps no records yet.
class CPropCollection : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropCollection)
};
DECLARE_PROP_GLOBAL(CPropCollection)
