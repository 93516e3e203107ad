#include "maps/MapsInstall.h"

// Each file's own install function (written by scripts/house/explicit_registration.py).
void InstallGameNoticeMng();
void InstallItemWindowGold();
void InstallMapnavPages();
void InstallNetGameMapLink();
void InstallValueControls();
void InstallWndMapnav();
void InstallWndMinimap();

void InstallMapsFloor() {
    InstallGameNoticeMng();
    InstallItemWindowGold();
    InstallMapnavPages();
    InstallNetGameMapLink();
    InstallValueControls();
    InstallWndMapnav();
    InstallWndMinimap();
}
