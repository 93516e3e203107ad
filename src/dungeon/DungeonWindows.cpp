#include "dungeon/DungeonWindows.h"

// Frame ids of the layout tables.
FRAME_WINDOW_IMPLEMENT(CWndSlaveBattleRaidPopup, 38)
FRAME_WINDOW_IMPLEMENT(CWndSlaveBattleRaidSucces, 39)
FRAME_WINDOW_IMPLEMENT(CWndSlaveBattleRaidMap, 40)
