#include "login/LoginInstall.h"

// Each file's own install function (written by scripts/house/explicit_registration.py).
void InstallLoginScreensLink();
void InstallSdkLoginWindowLink();
void InstallServerListWindowsLink();
void InstallStartScreensLink();
void InstallWndIntro();
void InstallWndLogin();

void InstallLoginFloor() {
    InstallLoginScreensLink();
    InstallSdkLoginWindowLink();
    InstallServerListWindowsLink();
    InstallStartScreensLink();
    InstallWndIntro();
    InstallWndLogin();
}
