#include "maps/MapsInstall.h"

// Each file's own install function (written by scripts/house/explicit_registration.py).
void InstallGameNoticeMng();
void InstallItemWindowGold();
void InstallNetGameMapLink();
void InstallValueControls();
void InstallWndMapnav();
void InstallWndMinimap();

void InstallMapsFloor() {
    InstallGameNoticeMng();
    InstallItemWindowGold();
    InstallNetGameMapLink();
    InstallValueControls();
    InstallWndMapnav();
    InstallWndMinimap();
}
