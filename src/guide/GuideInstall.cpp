/*
 * Runs the install functions of the eight guide source files in a fixed order, so that one call to
 * InstallGuideFloor brings in what the guide floor registers.
 */
#include "guide/GuideInstall.h"

// Each file's own install function (written by scripts/house/explicit_registration.py).
void InstallCutScene();
void InstallGuideManager();
void InstallGuideWindows();
void InstallSceneEffect();
void InstallSceneItem();
void InstallSceneItemDirection();
void InstallSequenceEventManager();
void InstallZoneIntroEffect();

void InstallGuideFloor() {
    InstallCutScene();
    InstallGuideManager();
    InstallGuideWindows();
    InstallSceneEffect();
    InstallSceneItem();
    InstallSceneItemDirection();
    InstallSequenceEventManager();
    InstallZoneIntroEffect();
}
