/*
 * Runs the install function of each item window source file in a fixed alphabetical order; a new
 * file's function needs both a declaration and a call here, or its windows and handlers stay
 * unregistered.
 */
#include "itemwindows/ItemWindowsInstall.h"

// Each file's own install function (written by scripts/house/explicit_registration.py).
void InstallCharacterInven();
void InstallCharacterWindow();
void InstallCharacterWindowsLink();
void InstallItemBank();
void InstallItemPopups();
void InstallItemTooltip();
void InstallItemTooltipEquip();
void InstallItemWindows();
void InstallSetItemWindow();

void InstallItemWindowsFloor() {
    InstallCharacterInven();
    InstallCharacterWindow();
    InstallCharacterWindowsLink();
    InstallItemBank();
    InstallItemPopups();
    InstallItemTooltip();
    InstallItemTooltipEquip();
    InstallItemWindows();
    InstallSetItemWindow();
}
