#include "guild/GuildWindows.h"

// Frame ids of the layout tables.
