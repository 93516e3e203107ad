#include "guild/GuildWindows.h"

// Frame ids of the layout tables.
FRAME_WINDOW_IMPLEMENT(CWndGuildWar, 1201)
