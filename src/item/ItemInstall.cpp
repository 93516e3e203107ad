#include "item/ItemInstall.h"

// Each file's own install function (written by scripts/house/explicit_registration.py).
void InstallItemViewLink();

void InstallItemFloor() {
    InstallItemViewLink();
}
