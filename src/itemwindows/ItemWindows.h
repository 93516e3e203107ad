#pragma once
#include "ui/FrameLayer.h"

// The item, inventory, enhancement and crafting windows still to come: each so far its runtime class, single
// instance and frame id, so that every frame id opens a window of its own class. Each grows into its own
// files with its feature.
