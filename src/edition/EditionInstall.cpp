#include "edition/EditionInstall.h"

// Each file's own install function (written by scripts/house/explicit_registration.py).
void InstallAccountSdkLink();
void InstallConnectManager();
void InstallFTPLoading();
void InstallTargetPlatform();
void InstallTargetPublisher();
void InstallTargetSDK();

void InstallEditionFloor() {
    InstallAccountSdkLink();
    InstallConnectManager();
    InstallFTPLoading();
    InstallTargetPlatform();
    InstallTargetPublisher();
    InstallTargetSDK();
}
