/*
 * Runs the combat install functions in turn. They are declared here and not through headers, so a
 * renamed one shows up only when linking.
 */
#include "combat/CombatInstall.h"

// Each file's own install function (written by scripts/house/explicit_registration.py).
void InstallAIAutoHunt();
void InstallAIPlayer();
void InstallAutoPlayLink();
void InstallCoolTime();
void InstallDOTControl();
void InstallNetMsgHitDecision();
void InstallNetMsgSkill();
void InstallShortcut();

void InstallCombatFloor() {
    InstallAIAutoHunt();
    InstallAIPlayer();
    InstallAutoPlayLink();
    InstallCoolTime();
    InstallDOTControl();
    InstallNetMsgHitDecision();
    InstallNetMsgSkill();
    InstallShortcut();
}
