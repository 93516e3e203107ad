#include "itemwindows/ItemWindowsInstall.h"

// Each file's own install function (written by scripts/house/explicit_registration.py).
void InstallCharacterInven();
void InstallCharacterWindowsLink();
void InstallItemBank();
void InstallItemPopups();
void InstallItemTooltip();
void InstallItemWindows();

void InstallItemWindowsFloor() {
    InstallCharacterInven();
    InstallCharacterWindowsLink();
    InstallItemBank();
    InstallItemPopups();
    InstallItemTooltip();
    InstallItemWindows();
}
