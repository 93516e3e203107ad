#include "quest/windows/QuestWindows.h"

// Frame ids of the layout tables.
FRAME_WINDOW_IMPLEMENT(CWndGuideImage, 1160)
FRAME_WINDOW_IMPLEMENT(CWndGuideBox, 1312)
FRAME_WINDOW_IMPLEMENT(CWndGuideStartBox, 1319)
FRAME_WINDOW_IMPLEMENT(CWndGuideOpenContents, 1604)
