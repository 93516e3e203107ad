/*
 * Holds the one definition of the command timer shared by other code.
 */
#include "world/CommandTimer.h"

CTimer<double> g_timer;
