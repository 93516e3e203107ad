#include "pvp/PvpWindows.h"

// Frame ids of the layout tables.
FRAME_WINDOW_IMPLEMENT(CWndTierPvPInfoPopup, 1022)
FRAME_WINDOW_IMPLEMENT(CWndPvPWantedInfo, 1032)
FRAME_WINDOW_IMPLEMENT(CWndRaceWarHud, 1807)
FRAME_WINDOW_IMPLEMENT(CWndTierWindow, 1810)
FRAME_WINDOW_IMPLEMENT(CWndTierPvpHelpPopup, 1811)
