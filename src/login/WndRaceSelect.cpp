#include "login/WndRaceSelect.h"

FRAME_INSTANCE_IMPLEMENT(CWndRaceSelect, CFrameLayer)
static const CFrameLayerFinder s_frameFinder(1076, "CWndRaceSelect");
