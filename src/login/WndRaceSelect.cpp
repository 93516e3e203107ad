#include "login/WndRaceSelect.h"

FRAME_INSTANCE_IMPLEMENT(CWndRaceSelect, CFrameLayer)
