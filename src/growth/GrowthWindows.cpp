#include "growth/GrowthWindows.h"

// Frame ids of the layout tables.
FRAME_WINDOW_IMPLEMENT(CWndNatuerWindow, 1409)
