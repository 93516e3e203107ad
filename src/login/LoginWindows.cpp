#include "login/LoginWindows.h"

// Frame ids of the layout tables.
