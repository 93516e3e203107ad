#pragma once
#include "core/Timer.h"

// The player's global command timer. A new or changed item sets it to 0 s (it runs out at once); the
// automatic movement that would set it to 1 s and the movement commands that would wait for it are not
// built yet.
extern CTimer<double> g_timer;
