#pragma once
#include "data/PropBase.h"

// The table of configure/propcontentsopen.dat, registered and loaded with the game data. It keeps no records yet.
class CContentsOpenMgr : public CPropBase {
    DECLARE_PROP_INSTANCE(CContentsOpenMgr)
};
DECLARE_PROP_GLOBAL(CContentsOpenMgr)
