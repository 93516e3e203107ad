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
void InstallPetLootingLink();
void InstallPetManager();
void InstallTransForm();
void InstallCollectionWindows();
void InstallSkillWindow();
void InstallTraitWindows();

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
    InstallPetLootingLink();
    InstallPetManager();
    InstallTransForm();
    InstallCollectionWindows();
    InstallSkillWindow();
    InstallTraitWindows();
}
