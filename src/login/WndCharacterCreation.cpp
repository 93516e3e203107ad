#include "login/WndCharacterCreation.h"

FRAME_INSTANCE_IMPLEMENT(CWndCharacterCreation, CFrameLayer)
static const CFrameLayerFinder s_frameFinder(1337, "CWndCharacterCreation");
