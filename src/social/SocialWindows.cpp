#include "social/SocialWindows.h"

#include "hud/TargetStatusBar.h"

namespace {

// The target bar closes an open chat-interaction popup before it opens its own.
const struct CChatPopupRegistrar {
    CChatPopupRegistrar() {
        CTargetStatusBar::SetClosePopupHook([] {
            if (CWndChatInterAction* open = CWndChatInterAction::GetInstance()) open->Delete();
        });
    }
} g_chatPopupRegistrar;

} // namespace
