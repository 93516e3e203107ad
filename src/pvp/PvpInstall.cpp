/*
 * Runs the install functions of the PvP features, so that one call to InstallPvpFloor sets up the
 * whole group. The functions are declared here and not through headers, so a name that no longer
 * matches its definition shows up only at link time.
 */
#include "pvp/PvpInstall.h"

// Each file's own install function (written by scripts/house/explicit_registration.py).
void InstallAgitWarManager();
void InstallBattleChatSend();
void InstallBattleFieldManager();
void InstallBattleFieldTower();
void InstallBattleMatchMgr();
void InstallBattlePower();
void InstallBibleWar();
void InstallBibleWarObjects();
void InstallDuelMatchingLink();
void InstallNetMsgAgitWar();
void InstallNetMsgBattleField();
void InstallNetMsgBattleMatch();
void InstallNetMsgBibleWar();
void InstallNetMsgFiveBattleMatch();
void InstallNetMsgOneOnOneMatch();
void InstallNetMsgSiege();
void InstallNetMsgTier();
void InstallOneOnOneMatchInfo();
void InstallPanelRankingList();
void InstallPlayerStandingLink();
void InstallTierPoint();
void InstallTierPvP();
void InstallWndBattleMatchScreens();
void InstallWndBibleHud();
void InstallWndBibleMap();
void InstallWndFiveBattleScreens();
void InstallWndTierPvPInfo();
void InstallWndTierPvpResultHud();
void InstallWndTierWindow();

// Calls each function declared above once, in the order of the declarations. They return nothing,
// so a failure inside one cannot be seen here. A new install function needs both its declaration
// and its call.
void InstallPvpFloor() {
    InstallAgitWarManager();
    InstallBattleChatSend();
    InstallBattleFieldManager();
    InstallBattleFieldTower();
    InstallBattleMatchMgr();
    InstallBattlePower();
    InstallBibleWar();
    InstallBibleWarObjects();
    InstallDuelMatchingLink();
    InstallNetMsgAgitWar();
    InstallNetMsgBattleField();
    InstallNetMsgBattleMatch();
    InstallNetMsgBibleWar();
    InstallNetMsgFiveBattleMatch();
    InstallNetMsgOneOnOneMatch();
    InstallNetMsgSiege();
    InstallNetMsgTier();
    InstallOneOnOneMatchInfo();
    InstallPanelRankingList();
    InstallPlayerStandingLink();
    InstallTierPoint();
    InstallTierPvP();
    InstallWndBattleMatchScreens();
    InstallWndBibleHud();
    InstallWndBibleMap();
    InstallWndFiveBattleScreens();
    InstallWndTierPvPInfo();
    InstallWndTierPvpResultHud();
    InstallWndTierWindow();
}
