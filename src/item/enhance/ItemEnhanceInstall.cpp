#include "item/enhance/ItemEnhanceInstall.h"

// Each file's own install function (written by scripts/house/explicit_registration.py).
void InstallEnhanceRegistrar();
void InstallWndMakingInfo();

void InstallItemEnhanceFloor() {
    InstallEnhanceRegistrar();
    InstallWndMakingInfo();
}
