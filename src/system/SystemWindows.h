#pragma once
#include "system/SettingsPages.h"
#include "system/WndServiceCenter.h"
#include "system/WndSystemAccount.h"
#include "ui/FrameLayer.h"
#include "ui/controls/WndProgressBar.h"

// The settings, service-centre, notice and exit windows still to come: each so far its runtime class, single
// instance and frame id, so that every frame id opens a window of its own class. Each grows into its own
// files with its feature.
FRAME_WINDOW_DECLARE(CWndNumPad)
