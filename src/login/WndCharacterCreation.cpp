#include "login/WndCharacterCreation.h"

FRAME_INSTANCE_IMPLEMENT(CWndCharacterCreation, CFrameLayer)
