#include "quest/windows/QuestWindows.h"

// Frame ids of the layout tables.
FRAME_WINDOW_IMPLEMENT(CWndGuideBox, 1312)
