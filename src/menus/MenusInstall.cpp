/*
 * Gathers the install functions of the field menus' files behind one entry point,
 * InstallMenusFloor, which runs them one after another. The functions are declared here without a
 * header, so each name must match a definition elsewhere or the program does not link.
 */
#include "menus/MenusInstall.h"

// Each file's own install function (written by scripts/house/explicit_registration.py).
void InstallNetGameMenusLink();
void InstallPanelLeftPaneTargetList();
void InstallTabLeftPaneTargetBack();
void InstallTargetBuffDisplay();
void InstallWndAlramField();
void InstallWndAutoHunting();
void InstallWndBuffDisplay();
void InstallWndConvenientMenu();
void InstallWndHudBuffPopup();
void InstallWndLeftPane();
void InstallWndMainMenu();
void InstallWndNoticeAttackpower();
void InstallWndReadyToFitEquip();
void InstallWndRevival();
void InstallWndSubMenu();
void InstallWndTargetPlayerInfo();
void InstallWndTooltip();

// A new menu needs both a declaration above and a call here; with the declaration alone it builds
// but is not installed from here.
void InstallMenusFloor() {
    InstallNetGameMenusLink();
    InstallPanelLeftPaneTargetList();
    InstallTabLeftPaneTargetBack();
    InstallTargetBuffDisplay();
    InstallWndAlramField();
    InstallWndAutoHunting();
    InstallWndBuffDisplay();
    InstallWndConvenientMenu();
    InstallWndHudBuffPopup();
    InstallWndLeftPane();
    InstallWndMainMenu();
    InstallWndNoticeAttackpower();
    InstallWndReadyToFitEquip();
    InstallWndRevival();
    InstallWndSubMenu();
    InstallWndTargetPlayerInfo();
    InstallWndTooltip();
}
