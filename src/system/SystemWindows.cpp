#include "system/SystemWindows.h"

// Frame ids of the layout tables.
FRAME_WINDOW_IMPLEMENT(CWndNumPad, 1457)
