#pragma once

// Installs what growth/ and its rooms (collection/, skill/, trait/) register: their handlers, windows,
// listeners and services, in the order of their files. The floors below it are installed first.
// The rooms call into growth/ and never back: this list, which calls into every room, is
// compiled where the floor is installed (written by scripts/house/explicit_registration.py).
void InstallAchievementMgr();
void InstallCharacteristic();
void InstallCollectionManager();
void InstallNetMsgCharacteristic();
void InstallNetMsgCollection();
void InstallNetMsgConstellation();
void InstallNetMsgRelics();
void InstallNetMsgServantPet();
void InstallNetMsgSpiritSummon();
void InstallNetMsgTransForm();
void InstallPetCard();
void InstallPetLootingLink();
void InstallPetManager();
void InstallPetTabs();
void InstallPetWindows();
void InstallTransForm();
void InstallTransformCard();
void InstallTransformCollection();
void InstallTransformQuickPopup();
void InstallTransformRedraw();
void InstallTransformWindow();
void InstallWndNatuerWindow();
void InstallCollectionWindows();
void InstallSkillWindow();
void InstallTraitWindows();
void InstallWndChaPromotionReward();

inline void InstallGrowthFloor() {
    InstallAchievementMgr();
    InstallCharacteristic();
    InstallCollectionManager();
    InstallNetMsgCharacteristic();
    InstallNetMsgCollection();
    InstallNetMsgConstellation();
    InstallNetMsgRelics();
    InstallNetMsgServantPet();
    InstallNetMsgSpiritSummon();
    InstallNetMsgTransForm();
    InstallPetCard();
    InstallPetLootingLink();
    InstallPetManager();
    InstallPetTabs();
    InstallPetWindows();
    InstallTransForm();
    InstallTransformCard();
    InstallTransformCollection();
    InstallTransformQuickPopup();
    InstallTransformRedraw();
    InstallTransformWindow();
    InstallWndNatuerWindow();
    InstallCollectionWindows();
    InstallSkillWindow();
    InstallTraitWindows();
    InstallWndChaPromotionReward();
}
