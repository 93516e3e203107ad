/*
 * Runs the install function of each enhance and crafting source file, so that one call to
 * InstallEnhanceFloor sets up the whole floor.
 */
#include "enhance/EnhanceInstall.h"

// Each file's own install function (written by scripts/house/explicit_registration.py).
void InstallEnhanceOptionPanels();
void InstallEnhanceRegistrar();
void InstallEnhanceResultPopups();
void InstallMakingPopups();
void InstallOptionChangePopups();
void InstallSocketPopups();
void InstallTabEnhanceOptionChange();
void InstallTabEnhanceResolution();
void InstallTabEnhanceSocketCreate();
void InstallTabEnhanceStrengthen();
void InstallTabSocketEquip();
void InstallTabSocketSynthesis();
void InstallWndEnhance();
void InstallWndEquipLeveldownPopup();
void InstallWndMakeItem();
void InstallWndMakingInfo();
void InstallWndMakingList();

// A new file needs both a declaration above and a call here, since the declaration alone installs
// nothing. The declarations stand in for headers, so a definition with other parameters shows up
// only when the program is linked.
void InstallEnhanceFloor() {
    InstallEnhanceOptionPanels();
    InstallEnhanceRegistrar();
    InstallEnhanceResultPopups();
    InstallMakingPopups();
    InstallOptionChangePopups();
    InstallSocketPopups();
    InstallTabEnhanceOptionChange();
    InstallTabEnhanceResolution();
    InstallTabEnhanceSocketCreate();
    InstallTabEnhanceStrengthen();
    InstallTabSocketEquip();
    InstallTabSocketSynthesis();
    InstallWndEnhance();
    InstallWndEquipLeveldownPopup();
    InstallWndMakeItem();
    InstallWndMakingInfo();
    InstallWndMakingList();
}
