#pragma once
#include "data/PropBase.h"

// The table of configure/propitemattribute.dat, registered and loaded with the game data. It keeps no records yet.
class CPropItemAttribute : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropItemAttribute)
};
DECLARE_PROP_GLOBAL(CPropItemAttribute)
