#include "growth/GrowthWindows.h"

// Frame ids of the layout tables.
FRAME_WINDOW_IMPLEMENT(CWndSkillRegisterPopup, 1096)
FRAME_WINDOW_IMPLEMENT(CWndMainMonsterCollectPopup, 1278)
FRAME_WINDOW_IMPLEMENT(CWndNatuerWindow, 1409)
