#include "system/SystemWindows.h"

// Frame ids of the layout tables.
FRAME_WINDOW_IMPLEMENT(CWndSystemSystemUisettingPanel, 1082)
FRAME_WINDOW_IMPLEMENT(CWndNumPad, 1457)
FRAME_WINDOW_IMPLEMENT(CWndSystemTarget, 1476)
FRAME_WINDOW_IMPLEMENT(CWndSystemAccountSetting, 1827)
FRAME_WINDOW_IMPLEMENT(CWndSystemCouponPopup, 1837)
FRAME_WINDOW_IMPLEMENT(CWndSystemSystemGraphicsetting, 1902)
FRAME_WINDOW_IMPLEMENT(CWndSystemSystemGamesetting, 1917)
FRAME_WINDOW_IMPLEMENT(CWndSystemSystemUisetting, 1919)
FRAME_WINDOW_IMPLEMENT(CWndSystemSystemSoundsetting, 1921)
