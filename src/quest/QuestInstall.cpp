/*
 * Calls the nine quest install functions in alphabetical order of their names, so that one call of
 * InstallQuestFloor puts the hooks and readers of the quest features in place.
 */
#include "quest/QuestInstall.h"

// Each file's own install function (written by scripts/house/explicit_registration.py).
void InstallDailyMission();
void InstallDailyQuest();
void InstallLocalQuest();
void InstallNetMsgQuest();
void InstallPlayerQuestsLink();
void InstallQuest();
void InstallQuestHUD();
void InstallQuestLevelLink();
void InstallQuestManager();

void InstallQuestFloor() {
    InstallDailyMission();
    InstallDailyQuest();
    InstallLocalQuest();
    InstallNetMsgQuest();
    InstallPlayerQuestsLink();
    InstallQuest();
    InstallQuestHUD();
    InstallQuestLevelLink();
    InstallQuestManager();
}
