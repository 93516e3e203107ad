/*
 * Runs the dungeon install functions in a row from one entry point, InstallDungeonFloor. They are
 * declared here rather than through headers, so their definitions are matched at link time.
 */
#include "dungeon/DungeonInstall.h"

// Each file's own install function (written by scripts/house/explicit_registration.py).
void InstallDungeonHudLink();
void InstallDungeonResultPopups();
void InstallDungeonWindows();
void InstallFieldContentsLink();
void InstallLabyrinth();
void InstallNetMsgBossRaid();
void InstallNetMsgDestroyedDungeon();
void InstallNetMsgDevilDungeon();
void InstallNetMsgDungeon();
void InstallNetMsgFieldBoss();
void InstallNetMsgGiantDungeon();
void InstallNetMsgInfiniteTower();
void InstallNetMsgLabyrinth();
void InstallNetMsgPunitiveForce();
void InstallNetMsgSpecialDungeon();
void InstallNetMsgTreasureMap();
void InstallNetMsgVirtualDungeon();
void InstallPunitiveForce();
void InstallSpecialDungeon();
void InstallTreasureMapMgr();
void InstallUIBossDungeon();
void InstallVirtualDungeon();
void InstallWndFieldBoss();
void InstallWndLabyrinth();
void InstallWndMainDungeonWindow();
void InstallWndMainEventDungeonIngameHud();
void InstallWndPunitiveForce();
void InstallWndSpecialDungeon();
void InstallWndVirtualDungeon();

// A new install function needs both a declaration above and a call here: a declaration alone
// compiles but runs nothing, and a call without a definition fails at link time. The calls are
// sorted by name, not by dependency. InstallNetMsgSpecialDungeon, for example, runs before
// InstallSpecialDungeon, so an install function should not count on a related one having run.
void InstallDungeonFloor() {
    InstallDungeonHudLink();
    InstallDungeonResultPopups();
    InstallDungeonWindows();
    InstallFieldContentsLink();
    InstallLabyrinth();
    InstallNetMsgBossRaid();
    InstallNetMsgDestroyedDungeon();
    InstallNetMsgDevilDungeon();
    InstallNetMsgDungeon();
    InstallNetMsgFieldBoss();
    InstallNetMsgGiantDungeon();
    InstallNetMsgInfiniteTower();
    InstallNetMsgLabyrinth();
    InstallNetMsgPunitiveForce();
    InstallNetMsgSpecialDungeon();
    InstallNetMsgTreasureMap();
    InstallNetMsgVirtualDungeon();
    InstallPunitiveForce();
    InstallSpecialDungeon();
    InstallTreasureMapMgr();
    InstallUIBossDungeon();
    InstallVirtualDungeon();
    InstallWndFieldBoss();
    InstallWndLabyrinth();
    InstallWndMainDungeonWindow();
    InstallWndMainEventDungeonIngameHud();
    InstallWndPunitiveForce();
    InstallWndSpecialDungeon();
    InstallWndVirtualDungeon();
}
