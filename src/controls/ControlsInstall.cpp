#include "controls/ControlsInstall.h"

// Each file's own install function (written by scripts/house/explicit_registration.py).
void InstallFactoryControls();
void InstallGuideBoxFinders();
void InstallLabelControl();
void InstallLayoutControls();
void InstallScrollMenu();

void InstallControlsFloor() {
    InstallFactoryControls();
    InstallGuideBoxFinders();
    InstallLabelControl();
    InstallLayoutControls();
    InstallScrollMenu();
}
