#include "growth/GrowthWindows.h"

// Frame ids of the layout tables.
FRAME_WINDOW_IMPLEMENT(CWndTransformWindow2, 1387)
FRAME_WINDOW_IMPLEMENT(CWndTransformCollectionOption, 1399)
FRAME_WINDOW_IMPLEMENT(CWndNatuerWindow, 1409)
FRAME_WINDOW_IMPLEMENT(CWndTransformQuickPopup, 1421)
FRAME_WINDOW_IMPLEMENT(CWndTransformRedrawingList, 1479)
FRAME_WINDOW_IMPLEMENT(CWndTransformRedrawingWindow, 1481)
FRAME_WINDOW_IMPLEMENT(CWndTransformRedrwingPopup, 1484)
FRAME_WINDOW_IMPLEMENT(CWndTransformRedrwingSelectPopup, 1491)
