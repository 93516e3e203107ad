#include "quest/guide/QuestGuideInstall.h"

// Each file's own install function (written by scripts/house/explicit_registration.py).
void InstallCutScene();
void InstallGuideManager();
void InstallSceneEffect();
void InstallSequenceEventManager();

void InstallQuestGuideFloor() {
    InstallCutScene();
    InstallGuideManager();
    InstallSceneEffect();
    InstallSequenceEventManager();
}
