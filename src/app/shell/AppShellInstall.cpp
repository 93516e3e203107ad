#include "app/shell/AppShellInstall.h"

// Each file's own install function (written by scripts/house/explicit_registration.py).
void InstallConfig();
void InstallGameConfig();
void InstallSoundPlayer();

void InstallAppShellFloor() {
    InstallConfig();
    InstallGameConfig();
    InstallSoundPlayer();
}
