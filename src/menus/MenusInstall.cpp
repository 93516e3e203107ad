#include "menus/MenusInstall.h"

// Each file's own install function (written by scripts/house/explicit_registration.py).
void InstallNetGameMenusLink();
void InstallTabLeftPaneTargetBack();
void InstallTargetBuffDisplay();
void InstallWndBuffDisplay();
void InstallWndConvenientMenu();
void InstallWndLeftPane();
void InstallWndMainMenu();
void InstallWndReadyToFitEquip();
void InstallWndSubMenu();
void InstallWndTargetPlayerInfo();
void InstallWndTooltip();

void InstallMenusFloor() {
    InstallNetGameMenusLink();
    InstallTabLeftPaneTargetBack();
    InstallTargetBuffDisplay();
    InstallWndBuffDisplay();
    InstallWndConvenientMenu();
    InstallWndLeftPane();
    InstallWndMainMenu();
    InstallWndReadyToFitEquip();
    InstallWndSubMenu();
    InstallWndTargetPlayerInfo();
    InstallWndTooltip();
}
