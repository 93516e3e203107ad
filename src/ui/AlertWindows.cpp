#include "ui/AlertWindows.h"

// Frame ids of the layout tables.
FRAME_WINDOW_IMPLEMENT(CWndAlertLowDevice, 1190)
