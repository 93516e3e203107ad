#include "login/WndServerIntegratedRaceSelect.h"

FRAME_INSTANCE_IMPLEMENT(CWndServerIntegratedRaceSelect, CFrameLayer)
static const CFrameLayerFinder s_frameFinder(1588, "CWndServerIntegratedRaceSelect");
