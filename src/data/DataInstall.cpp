#include "data/DataInstall.h"

// Each file's own install function (written by scripts/house/explicit_registration.py).
void InstallContentsOpenMgr();

void InstallDataFloor() {
    InstallContentsOpenMgr();
}
