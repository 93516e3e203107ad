#pragma once
#include "data/PropBase.h"

// The table of configure/propsetitem.dat, registered and loaded with the game data. It keeps no records yet.
class CPropSetItem : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropSetItem)
};
DECLARE_PROP_GLOBAL(CPropSetItem)
