/*
 * Calls the install functions of the world sources in one fixed order from a single entry point,
 * with each function declared in place rather than through a header, so that a missing definition
 * shows up when linking.
 */
#include "world/WorldInstall.h"

// Each file's own install function (written by scripts/house/explicit_registration.py).
void InstallIdMgr();
void InstallNetMsgMovePosition();
void InstallNetMsgPhasing();
void InstallNetMsgUserAddInfo();
void InstallPreviewPlayersLink();
void InstallProgressBarWorld();
void InstallRelicsMgr();
void InstallUser2D();
void InstallUserAddInfo();
void InstallWorld();
void InstallWorldViewLink();
void InstallZoneLayer2D();

void InstallWorldFloor() {
    InstallIdMgr();
    InstallNetMsgMovePosition();
    InstallNetMsgPhasing();
    InstallNetMsgUserAddInfo();
    InstallPreviewPlayersLink();
    InstallProgressBarWorld();
    InstallRelicsMgr();
    InstallUser2D();
    InstallUserAddInfo();
    InstallWorld();
    InstallWorldViewLink();
    InstallZoneLayer2D();
}
