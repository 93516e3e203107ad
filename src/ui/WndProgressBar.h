#pragma once
#include "ui/FrameLayer.h"

// The progress bar over the field (collecting, a flash move on its way): so far its runtime class,
// single instance and frame id; the world's and the combat's actions ask whether it is open.
FRAME_WINDOW_DECLARE(CWndProgressBar)
