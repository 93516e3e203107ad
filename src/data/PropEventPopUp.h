#pragma once
#include "data/PropBase.h"

// The table of configure/propeventpopup.dat, registered and loaded with the game data. It keeps no records yet.
class CPropEventPopUp : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropEventPopUp)
};
DECLARE_PROP_GLOBAL(CPropEventPopUp)
