#pragma once
#include "data/PropBase.h"

// The table of configure/proptooltipuseitem.dat, registered and loaded with the game data. It keeps no records yet.
class CPropTooltipUseItem : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropTooltipUseItem)
};
DECLARE_PROP_GLOBAL(CPropTooltipUseItem)
