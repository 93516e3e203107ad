#pragma once
#include "data/PropBase.h"

// The table of configure/proptransform.dat, registered and loaded with the game data. It keeps no records yet.
class CPropTransform : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropTransform)
};
DECLARE_PROP_GLOBAL(CPropTransform)
