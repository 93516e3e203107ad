#include "login/WndBlockedAccount.h"

FRAME_INSTANCE_IMPLEMENT(CWndBlockedAccount, CFrameLayer)
static const CFrameLayerFinder s_frameFinder(1207, "CWndBlockedAccount");
