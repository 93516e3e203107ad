#pragma once
#include "data/PropBase.h"

// The table of configure/proponeononematch.dat, registered and loaded with the game data. It keeps no records yet.
class CPropOneOnOneMatch : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropOneOnOneMatch)
};
DECLARE_PROP_GLOBAL(CPropOneOnOneMatch)
