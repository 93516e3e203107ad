#pragma once
#include "data/PropBase.h"

// The table of configure/proptier.dat, registered and loaded with the game data. It keeps no records yet.
class CPropTier : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropTier)
};
DECLARE_PROP_GLOBAL(CPropTier)
