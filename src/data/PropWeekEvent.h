#pragma once
#include "data/PropBase.h"

// The table of configure/propweekevent.dat, registered and loaded with the game data. It keeps no records yet.
class CPropWeekEvent : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropWeekEvent)
};
DECLARE_PROP_GLOBAL(CPropWeekEvent)
