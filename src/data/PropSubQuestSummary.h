#pragma once
#include "data/PropBase.h"

// The table of configure/propsubquestsummary.dat, registered and loaded with the game data. It keeps no records yet.
class CPropSubQuestSummary : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropSubQuestSummary)
};
DECLARE_PROP_GLOBAL(CPropSubQuestSummary)
