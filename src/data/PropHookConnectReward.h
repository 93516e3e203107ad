#pragma once
#include "data/PropBase.h"

// The table of configure/prophookconnectreward.dat, registered and loaded with the game data. It keeps no records yet.
class CPropHookConnectReward : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropHookConnectReward)
};
DECLARE_PROP_GLOBAL(CPropHookConnectReward)
