#pragma once
#include "ui/FrameLayer.h"

// The arena, battlefield, five-battle, tier and bible-war windows still to come: each so far its runtime
// class, single instance and frame id, so that every frame id opens a window of its own class. Each grows
// into its own files with its feature.
FRAME_WINDOW_DECLARE(CWndTierPvPInfoPopup)
FRAME_WINDOW_DECLARE(CWndPvPWantedInfo)
FRAME_WINDOW_DECLARE(CWndRaceWarHud)
FRAME_WINDOW_DECLARE(CWndTierWindow)
FRAME_WINDOW_DECLARE(CWndTierPvpHelpPopup)
