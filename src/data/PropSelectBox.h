#pragma once
#include "data/PropBase.h"

// The table of configure/propselectbox.dat, registered and loaded with the game data. It keeps no records yet.
class CPropSelectBox : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropSelectBox)
};
DECLARE_PROP_GLOBAL(CPropSelectBox)
