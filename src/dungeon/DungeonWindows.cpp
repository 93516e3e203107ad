#include "dungeon/DungeonWindows.h"

// Frame ids of the layout tables.
FRAME_WINDOW_IMPLEMENT(CWndSlaveBattleRaidPopup, 38)
FRAME_WINDOW_IMPLEMENT(CWndSlaveBattleRaidSucces, 39)
FRAME_WINDOW_IMPLEMENT(CWndSlaveBattleRaidMap, 40)
FRAME_WINDOW_IMPLEMENT(CWndFieldbossContribution, 1044)
FRAME_WINDOW_IMPLEMENT(CWndFieldbossContributionList, 1046)
FRAME_WINDOW_IMPLEMENT(CWndFieldbossClearResultList, 1048)
FRAME_WINDOW_IMPLEMENT(CWndFieldbossClearResult, 1114)
FRAME_WINDOW_IMPLEMENT(CWndMainPunitiveforceDungeon, 1149)
FRAME_WINDOW_IMPLEMENT(CWndMainPunitiveforceDungeonInfo, 1154)
FRAME_WINDOW_IMPLEMENT(CWndFieldBoss, 1215)
FRAME_WINDOW_IMPLEMENT(CWndMainPunitiveforceDungeonPopup, 1226)
FRAME_WINDOW_IMPLEMENT(CWndMainPunitiveforceDungeonPanel, 1229)
