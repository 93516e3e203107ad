/*
 * Runs the install functions of the quest windows, tabs and links in one call, so that the caller
 * needs to know only InstallQuestWindowsFloor. The functions are declared here by hand instead of
 * through headers, so name and signature must match their definitions; a mismatch shows up only
 * when linking. A new install function needs both a declaration and a call.
 */
#include "questwindows/QuestWindowsInstall.h"

// Each file's own install function (written by scripts/house/explicit_registration.py).
void InstallAchievementTab();
void InstallDailyQuestTab();
void InstallLocalQuestTab();
void InstallPromoQuestTab();
void InstallQuestBookTabs();
void InstallQuestWindowLinks();
void InstallRaceMissionTab();
void InstallWndChallenge();
void InstallWndChapterComplete();
void InstallWndCharacterDialog();
void InstallWndContentsRemoteTalk();
void InstallWndMainQuestPromoPopup();
void InstallWndNoticeQuestSystem();
void InstallWndQuest();
void InstallWndQuestPopup();
void InstallWndQuestRemoteTalk();

void InstallQuestWindowsFloor() {
    InstallAchievementTab();
    InstallDailyQuestTab();
    InstallLocalQuestTab();
    InstallPromoQuestTab();
    InstallQuestBookTabs();
    InstallQuestWindowLinks();
    InstallRaceMissionTab();
    InstallWndChallenge();
    InstallWndChapterComplete();
    InstallWndCharacterDialog();
    InstallWndContentsRemoteTalk();
    InstallWndMainQuestPromoPopup();
    InstallWndNoticeQuestSystem();
    InstallWndQuest();
    InstallWndQuestPopup();
    InstallWndQuestRemoteTalk();
}
