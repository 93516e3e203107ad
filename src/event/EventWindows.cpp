#include "event/EventWindows.h"

// Frame ids of the layout tables.
FRAME_WINDOW_IMPLEMENT(CTabEventPopupBuff, 1303)
FRAME_WINDOW_IMPLEMENT(CEventPopupBuffPanel, 1304)
FRAME_WINDOW_IMPLEMENT(CWndEventPopupBuffTooltip, 1314)
FRAME_WINDOW_IMPLEMENT(CTabEventDungeon, 1505)
