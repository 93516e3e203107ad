#pragma once
#include "data/PropBase.h"

// The table of configure/propsynthesis.dat, registered and loaded with the game data. It keeps no records yet.
class CPropSynthesis : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropSynthesis)
};
DECLARE_PROP_GLOBAL(CPropSynthesis)
