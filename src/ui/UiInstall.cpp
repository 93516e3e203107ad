/*
 * Calls the install function of each listed ui/ source in a fixed order; the functions are
 * declared right here instead of through headers, so a missing definition shows up only when
 * linking.
 */
#include "ui/UiInstall.h"

// Each file's own install function (written by scripts/house/explicit_registration.py).
void InstallBaseControl();
void InstallBaseUI();
void InstallButtonControl();
void InstallEditControl();
void InstallFrameLayer();
void InstallHelpControl();
void InstallMainMenuFrameLayer();
void InstallWndAlert();
void InstallWndAlertLowDevice();
void InstallWndPopUp();

void InstallUiFloor() {
    InstallBaseControl();
    InstallBaseUI();
    InstallButtonControl();
    InstallEditControl();
    InstallFrameLayer();
    InstallHelpControl();
    InstallMainMenuFrameLayer();
    InstallWndAlert();
    InstallWndAlertLowDevice();
    InstallWndPopUp();
}
