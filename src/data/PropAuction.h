#pragma once
#include "data/PropBase.h"

// The table of configure/propauction.dat, registered and loaded with the game data. It keeps no records yet.
class CPropAuction : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropAuction)
};
DECLARE_PROP_GLOBAL(CPropAuction)
