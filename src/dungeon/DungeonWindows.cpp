#include "dungeon/DungeonWindows.h"

// Frame ids of the layout tables.
FRAME_WINDOW_IMPLEMENT(CWndSlaveBattleRaidPopup, 38)
FRAME_WINDOW_IMPLEMENT(CWndSlaveBattleRaidSucces, 39)
FRAME_WINDOW_IMPLEMENT(CWndSlaveBattleRaidMap, 40)

// ---- Installed by the floor list.
void InstallDungeonWindows() {
    INSTALL_FRAME_WINDOW(CWndSlaveBattleRaidPopup, 38);
    INSTALL_FRAME_WINDOW(CWndSlaveBattleRaidSucces, 39);
    INSTALL_FRAME_WINDOW(CWndSlaveBattleRaidMap, 40);
}
