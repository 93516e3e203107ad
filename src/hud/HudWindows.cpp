#include "hud/HudWindows.h"
#include "ui/controls/KeyReleasedManager.h"

// Frame ids of the layout tables.
FRAME_WINDOW_IMPLEMENT(CWndSubMenu, 12)
FRAME_WINDOW_IMPLEMENT(CWndTooltipEquip, 21)
FRAME_WINDOW_IMPLEMENT(CWndAlramField, 29)
FRAME_WINDOW_IMPLEMENT(CWndBuffDisplay, 44)
FRAME_WINDOW_IMPLEMENT(CWndMainMenu, 1060)
FRAME_WINDOW_IMPLEMENT(CWndRightPotionPane, 1062)
FRAME_WINDOW_IMPLEMENT(CWndNoticeAttackpower, 1186)
FRAME_WINDOW_IMPLEMENT(CWndMinimapAddinfo01, 1271)
FRAME_WINDOW_IMPLEMENT(CWndRightPotionSetting, 1349)
FRAME_WINDOW_IMPLEMENT(CWndAutoHunting, 1434)
FRAME_WINDOW_IMPLEMENT(CWndMinimap, 1744)
FRAME_WINDOW_IMPLEMENT(CWndHudBuffPopup, 1859)
FRAME_WINDOW_IMPLEMENT(CWndHudBuffPopupList, 1861)

namespace {
// The back key closes the main menu when it is on top.
const struct CMainMenuBackKey {
    CMainMenuBackKey() {
        CKeyReleasedManager::SetBackKeyAction("CWndMainMenu", [] {
            if (CWndMainMenu* menu = CWndMainMenu::GetInstance()) menu->Delete();
        });
    }
} s_mainMenuBackKey;
} // namespace
