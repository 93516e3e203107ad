#include "login/WndServerIntegratedRaceSelect.h"

FRAME_INSTANCE_IMPLEMENT(CWndServerIntegratedRaceSelect, CFrameLayer)
