#pragma once
#include "data/PropBase.h"

// The table of configure/propsynthesismenulink.dat, registered and loaded with the game data. It keeps no records yet.
class CPropSynthesisClassOpenLink : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropSynthesisClassOpenLink)
};
DECLARE_PROP_GLOBAL(CPropSynthesisClassOpenLink)
