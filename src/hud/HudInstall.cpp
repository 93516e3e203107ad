/*
 * Starts the HUD's registrations from one entry point by calling the install functions one after
 * another. The functions are declared by hand above the calls, so a new one needs both its
 * declaration and its call here to take effect.
 */
#include "hud/HudInstall.h"

// Each file's own install function (written by scripts/house/explicit_registration.py).
void InstallCharacterStatusBar();
void InstallCombatUI();
void InstallHudWindows();
void InstallNetGameHudLink();
void InstallSkillShortcut();
void InstallSpeechBallonManager();
void InstallTargetStatusBar();
void InstallUIItemHotkeySet();
void InstallUIJoystick();
void InstallUiWindowsAnswer();
void InstallWndNewSkill();
void InstallWndRightPotionPane();
void InstallWndRightPotionSetting();

void InstallHudFloor() {
    InstallCharacterStatusBar();
    InstallCombatUI();
    InstallHudWindows();
    InstallNetGameHudLink();
    InstallSkillShortcut();
    InstallSpeechBallonManager();
    InstallTargetStatusBar();
    InstallUIItemHotkeySet();
    InstallUIJoystick();
    InstallUiWindowsAnswer();
    InstallWndNewSkill();
    InstallWndRightPotionPane();
    InstallWndRightPotionSetting();
}
