#pragma once
#include "data/PropBase.h"

// The table of configure/propcharacteristic.dat, registered and loaded with the game data. It keeps no records yet.
class CPropCharacteristic : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropCharacteristic)
};
DECLARE_PROP_GLOBAL(CPropCharacteristic)
