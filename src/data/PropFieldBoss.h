#pragma once
#include "data/PropBase.h"

// The table of configure/propfieldboss.dat, registered and loaded with the game data. It keeps no records yet.
class CPropFieldBoss : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropFieldBoss)
};
DECLARE_PROP_GLOBAL(CPropFieldBoss)
