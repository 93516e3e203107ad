#pragma once
#include "data/PropBase.h"

// The table of configure/propmainsummarypage.dat, registered and loaded with the game data. It keeps no records yet.
class CPropMainSummaryPage : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropMainSummaryPage)
};
DECLARE_PROP_GLOBAL(CPropMainSummaryPage)
