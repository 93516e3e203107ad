#include "questwindows/QuestWindowsInstall.h"

// Each file's own install function (written by scripts/house/explicit_registration.py).
void InstallAchievementTab();
void InstallDailyQuestTab();
void InstallLocalQuestTab();
void InstallQuestWindowLinks();
void InstallWndCharacterDialog();
void InstallWndContentsRemoteTalk();
void InstallWndMainQuestPromoPopup();
void InstallWndQuestRemoteTalk();

void InstallQuestWindowsFloor() {
    InstallAchievementTab();
    InstallDailyQuestTab();
    InstallLocalQuestTab();
    InstallQuestWindowLinks();
    InstallWndCharacterDialog();
    InstallWndContentsRemoteTalk();
    InstallWndMainQuestPromoPopup();
    InstallWndQuestRemoteTalk();
}
