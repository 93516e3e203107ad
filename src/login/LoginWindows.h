#pragma once
#include "login/WndLoading.h"
#include "login/WndLoginMobileTos.h"
#include "login/WndMainPrologue.h"
#include "login/WndMainTitle.h"
#include "login/WndTermCorvatine.h"
#include "ui/FrameLayer.h"

// The login and character-selection windows still to come: each so far its runtime class, single instance and
// frame id, so that every frame id opens a window of its own class. Each grows into its own files with its
// feature.
