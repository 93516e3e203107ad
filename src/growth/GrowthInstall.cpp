/*
 * Runs the install functions of the growth features one after another, each called once, with no
 * arguments and no result to check. They are declared here by hand, so a misspelt or missing one
 * shows up at link time.
 */
#include "growth/GrowthInstall.h"

// Each file's own install function (written by scripts/house/explicit_registration.py).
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

// A new feature needs both a declaration above and a call here. The call order is not the
// handlers' place on the connection, which comes from the number each passes to
// InstallNetMsgHandler: traits pass 430, the collection 250 and constellations 420, though they
// are called in that order.
void InstallGrowthFloor() {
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
