#include "effects/EffectsInstall.h"

// Each file's own install function (written by scripts/house/explicit_registration.py).
void InstallWorldEffectsMaker();

void InstallEffectsFloor() {
    InstallWorldEffectsMaker();
}
