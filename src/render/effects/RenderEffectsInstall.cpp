/*
 * Runs eight install functions in a fixed order; they are declared here by hand, so a name or
 * parameter list that differs from the definition shows up only when linking.
 */
#include "render/effects/RenderEffectsInstall.h"

// Each file's own install function (written by scripts/house/explicit_registration.py).
void InstallActiveUserAnswer();
void InstallItemControl();
void InstallItemExecuter();
void InstallItemWorldLink();
void InstallNetMsgItem();
void InstallNetMsgSynthesis();
void InstallNetGame();
void InstallWorldEffectsMaker();

void InstallRenderEffectsFloor() {
    InstallActiveUserAnswer();
    InstallItemControl();
    InstallItemExecuter();
    InstallItemWorldLink();
    InstallNetMsgItem();
    InstallNetMsgSynthesis();
    InstallNetGame();
    InstallWorldEffectsMaker();
}
