#include "login/LoginWindows.h"

// Frame ids of the layout tables.
FRAME_WINDOW_IMPLEMENT(CWndSystemLoginPopUp, 1302)
