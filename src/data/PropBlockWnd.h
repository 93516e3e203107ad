#pragma once
#include "data/PropBase.h"

// The table of configure/propblockwnd.dat, registered and loaded with the game data. It keeps no records yet.
class CPropBlockWnd : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropBlockWnd)
};
DECLARE_PROP_GLOBAL(CPropBlockWnd)
