#include "ui/controls/UiControlsInstall.h"

// Each file's own install function (written by scripts/house/explicit_registration.py).
void InstallFactoryControls();
void InstallGuideBoxFinders();
void InstallLabelControl();
void InstallLayoutControls();
void InstallScrollMenu();

void InstallUiControlsFloor() {
    InstallFactoryControls();
    InstallGuideBoxFinders();
    InstallLabelControl();
    InstallLayoutControls();
    InstallScrollMenu();
}
