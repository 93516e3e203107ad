#pragma once
#include "data/PropBase.h"

// The table of configure/propfiltering.dat, registered and loaded with the game data. It keeps no records yet.
class CPropFiltering : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropFiltering)
};
DECLARE_PROP_GLOBAL(CPropFiltering)
