#pragma once
#include "hud/WndNewSkill.h"
#include "ui/FrameLayer.h"

// The HUD, field-menu, side-pane and map windows still to come: each so far its runtime class, single
// instance and frame id, so that every frame id opens a window of its own class. Each grows into its own
// files with its feature.
FRAME_WINDOW_DECLARE(CWndSubMenu)
FRAME_WINDOW_DECLARE(CWndTooltipEquip)
FRAME_WINDOW_DECLARE(CWndAlramField)
FRAME_WINDOW_DECLARE(CWndBuffDisplay)
FRAME_WINDOW_DECLARE(CWndMainMenu)
FRAME_WINDOW_DECLARE(CWndRightPotionPane)
FRAME_WINDOW_DECLARE(CWndNoticeAttackpower)
FRAME_WINDOW_DECLARE(CWndMinimapAddinfo01)
FRAME_WINDOW_DECLARE(CWndRightPotionSetting)
FRAME_WINDOW_DECLARE(CWndAutoHunting)
FRAME_WINDOW_DECLARE(CWndMinimap)
FRAME_WINDOW_DECLARE(CWndHudBuffPopup)
FRAME_WINDOW_DECLARE(CWndHudBuffPopupList)
