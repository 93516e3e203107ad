#include "shell/ShellInstall.h"

// Each file's own install function (written by scripts/house/explicit_registration.py).
void InstallConfig();
void InstallGameConfig();
void InstallSoundPlayer();

void InstallShellFloor() {
    InstallConfig();
    InstallGameConfig();
    InstallSoundPlayer();
}
