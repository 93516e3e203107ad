#pragma once
#include "data/PropBase.h"

// The table of configure/propaccesstimeevent.dat, registered and loaded with the game data. It keeps no records yet.
class CPropAccessTimeEvent : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropAccessTimeEvent)
};
DECLARE_PROP_GLOBAL(CPropAccessTimeEvent)
