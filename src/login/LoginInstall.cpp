/*
 * Runs the install functions of the login floor's source files one after another, in a fixed
 * alphabetical order. They are declared here by hand instead of through headers, so a misspelt or
 * removed function shows up only when the program is linked, and a new one needs both a
 * declaration and a call.
 */
#include "login/LoginInstall.h"

// Each file's own install function (written by scripts/house/explicit_registration.py).
void InstallLoginScreensLink();
void InstallSdkLoginWindowLink();
void InstallServerListWindowsLink();
void InstallStartScreensLink();
void InstallWndAllServerList();
void InstallWndBlockedAccount();
void InstallWndCharacterCreation();
void InstallWndCharacterDeletePopup();
void InstallWndCharacterNameChange();
void InstallWndCharacterSelect();
void InstallWndDisconnect();
void InstallWndIntro();
void InstallWndLoading();
void InstallWndLogin();
void InstallWndLoginAccount();
void InstallWndLoginMobileTos();
void InstallWndMainPrologue();
void InstallWndMainTitle();
void InstallWndRaceSelect();
void InstallWndServerIntegratedRaceSelect();
void InstallWndServerSelect();
void InstallWndTermCorvatine();
void InstallWndTitleBackground();
void InstallWndWaitingConnection();

// The login screens and SDK link installers register the address of a static object inside the
// function, so what they register stays valid after this returns.
void InstallLoginFloor() {
    InstallLoginScreensLink();
    InstallSdkLoginWindowLink();
    InstallServerListWindowsLink();
    InstallStartScreensLink();
    InstallWndAllServerList();
    InstallWndBlockedAccount();
    InstallWndCharacterCreation();
    InstallWndCharacterDeletePopup();
    InstallWndCharacterNameChange();
    InstallWndCharacterSelect();
    InstallWndDisconnect();
    InstallWndIntro();
    InstallWndLoading();
    InstallWndLogin();
    InstallWndLoginAccount();
    InstallWndLoginMobileTos();
    InstallWndMainPrologue();
    InstallWndMainTitle();
    InstallWndRaceSelect();
    InstallWndServerIntegratedRaceSelect();
    InstallWndServerSelect();
    InstallWndTermCorvatine();
    InstallWndTitleBackground();
    InstallWndWaitingConnection();
}
