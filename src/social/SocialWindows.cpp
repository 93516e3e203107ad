#include "social/SocialWindows.h"

#include "hud/TargetStatusBar.h"

// Frame ids of the layout tables.
FRAME_WINDOW_IMPLEMENT(CWndMail, 1036)
FRAME_WINDOW_IMPLEMENT(CWndCommunityWindow, 1043)
FRAME_WINDOW_IMPLEMENT(CWndRanking, 1522)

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
