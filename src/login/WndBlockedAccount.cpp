#include "login/WndBlockedAccount.h"

FRAME_INSTANCE_IMPLEMENT(CWndBlockedAccount, CFrameLayer)
