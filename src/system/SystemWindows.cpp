#include "system/SystemWindows.h"

// Frame ids of the layout tables.
FRAME_WINDOW_IMPLEMENT(CWndNumPad, 1457)
FRAME_WINDOW_IMPLEMENT(CWndSystemAccountSetting, 1827)
FRAME_WINDOW_IMPLEMENT(CWndSystemCouponPopup, 1837)
