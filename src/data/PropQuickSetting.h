#pragma once
#include "data/PropBase.h"

// The table of configure/propquicksetting.dat, registered and loaded with the game data. It keeps no records yet.
class CPropQuickSetting : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropQuickSetting)
};
DECLARE_PROP_GLOBAL(CPropQuickSetting)
