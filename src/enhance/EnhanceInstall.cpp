#include "enhance/EnhanceInstall.h"

// Each file's own install function (written by scripts/house/explicit_registration.py).
void InstallEnhanceRegistrar();
void InstallWndMakingInfo();

void InstallEnhanceFloor() {
    InstallEnhanceRegistrar();
    InstallWndMakingInfo();
}
