#include "social/SocialWindows.h"

#include "hud/TargetStatusBar.h"

// ---- Installed by the floor list.
void InstallSocialWindows() {
    // The target bar closes an open chat-interaction popup before it opens its own.
    CTargetStatusBar::SetClosePopupHook([] {
        if (CWndChatInterAction* open = CWndChatInterAction::GetInstance()) open->Delete();
    });
}
