#include "guide/GuideInstall.h"

// Each file's own install function (written by scripts/house/explicit_registration.py).
void InstallCutScene();
void InstallGuideManager();
void InstallSceneEffect();
void InstallSequenceEventManager();

void InstallGuideFloor() {
    InstallCutScene();
    InstallGuideManager();
    InstallSceneEffect();
    InstallSequenceEventManager();
}
