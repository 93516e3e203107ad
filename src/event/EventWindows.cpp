#include "event/EventWindows.h"

// Frame ids of the layout tables.
FRAME_WINDOW_IMPLEMENT(CTabEventDungeon, 1505)
