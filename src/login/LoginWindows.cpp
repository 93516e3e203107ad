#include "login/LoginWindows.h"

// Frame ids of the layout tables.
FRAME_WINDOW_IMPLEMENT(CWndTermCorvatine, 1171)
FRAME_WINDOW_IMPLEMENT(CWndSystemLoginPopUp, 1302)
FRAME_WINDOW_IMPLEMENT(CWndServerIntegratedRaceSelectAlert, 1589)
FRAME_WINDOW_IMPLEMENT(CWndServerIntegratedRaceSelectPopup, 1590)
FRAME_WINDOW_IMPLEMENT(CWndLoginMobilePopup, 1740)
FRAME_WINDOW_IMPLEMENT(CWndLoginMobileTos, 1742)
