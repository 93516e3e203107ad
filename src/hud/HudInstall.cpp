#include "hud/HudInstall.h"

// Each file's own install function (written by scripts/house/explicit_registration.py).
void InstallCharacterStatusBar();
void InstallCombatUI();
void InstallNetGameHudLink();
void InstallSkillShortcut();
void InstallSpeechBallonManager();
void InstallTargetStatusBar();
void InstallUIJoystick();
void InstallUiWindowsAnswer();
void InstallWndRightPotionPane();

void InstallHudFloor() {
    InstallCharacterStatusBar();
    InstallCombatUI();
    InstallNetGameHudLink();
    InstallSkillShortcut();
    InstallSpeechBallonManager();
    InstallTargetStatusBar();
    InstallUIJoystick();
    InstallUiWindowsAnswer();
    InstallWndRightPotionPane();
}
