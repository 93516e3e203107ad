#pragma once
#include "ui/FrameLayer.h"

// The nature window, still to come: so far its runtime class, single instance and frame id, so that its
// frame id opens a window of its own class. It grows into its own files with its feature.
FRAME_WINDOW_DECLARE(CWndNatuerWindow)
