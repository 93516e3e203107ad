/*
 * Runs the install functions of the controls one after another, so that one call from outside sets
 * up the whole group.
 */
#include "controls/ControlsInstall.h"

// Each file's own install function (written by scripts/house/explicit_registration.py).
void InstallFactoryControls();
void InstallGuideBoxFinders();
void InstallLabelControl();
void InstallLayoutControls();
void InstallListControl();
void InstallPanelControl();
void InstallPanelControlTree();
void InstallRadioControl();
void InstallScrollControl();
void InstallScrollMenu();
void InstallScrollPage();
void InstallSlideBar();
void InstallTabControl();
void InstallTextBox();
void InstallTextField();
void InstallWndProgressBar();

// A new control needs both a declaration above and a call here. The declarations are not checked
// against a header, so a misspelt name shows up only when linking, and a forgotten call leaves
// that control unregistered without any error.
void InstallControlsFloor() {
    InstallFactoryControls();
    InstallGuideBoxFinders();
    InstallLabelControl();
    InstallLayoutControls();
    InstallListControl();
    InstallPanelControl();
    InstallPanelControlTree();
    InstallRadioControl();
    InstallScrollControl();
    InstallScrollMenu();
    InstallScrollPage();
    InstallSlideBar();
    InstallTabControl();
    InstallTextBox();
    InstallTextField();
    InstallWndProgressBar();
}
