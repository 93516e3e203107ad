#pragma once
#include "ui/FrameLayer.h"

// The item, inventory, enhancement and crafting windows still to come: each so far its runtime class, single
// instance and frame id, so that every frame id opens a window of its own class. Each grows into its own
// files with its feature.
FRAME_WINDOW_DECLARE(CWndMainMakingDroplistPopup)
FRAME_WINDOW_DECLARE(CWndMakingList)
FRAME_WINDOW_DECLARE(CWndMainMakingResultPopup)
FRAME_WINDOW_DECLARE(CWndMakingReplacementPopup)
