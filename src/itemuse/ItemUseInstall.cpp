/*
 * Gathers the install functions of this floor's files behind one call, which runs them one after
 * another in a fixed order, each exactly once per call.
 */
#include "itemuse/ItemUseInstall.h"

// Each file's own install function (written by scripts/house/explicit_registration.py).
void InstallActiveUserAnswer();
void InstallInventoryControl();
void InstallItemControl();
void InstallItemExecuter();
void InstallItemWorldLink();
void InstallNetMsgItem();
void InstallNetMsgSynthesis();

void InstallItemUseFloor() {
    InstallActiveUserAnswer();
    InstallInventoryControl();
    InstallItemControl();
    InstallItemExecuter();
    InstallItemWorldLink();
    InstallNetMsgItem();
    InstallNetMsgSynthesis();
}
