#include "render/RenderInstall.h"

// Each file's own install function (written by scripts/house/explicit_registration.py).
void InstallFactorySprites();
void InstallModelManager2D();
void InstallShockWave();

void InstallRenderFloor() {
    InstallFactorySprites();
    InstallModelManager2D();
    InstallShockWave();
}
