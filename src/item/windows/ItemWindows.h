#pragma once
#include "ui/FrameLayer.h"

// The item, inventory, enhancement and crafting windows still to come: each so far its runtime class, single
// instance and frame id, so that every frame id opens a window of its own class. Each grows into its own
// files with its feature.
FRAME_WINDOW_DECLARE(CWndInventorySlotOpen)
FRAME_WINDOW_DECLARE(CWndMainMakingDroplistPopup)
FRAME_WINDOW_DECLARE(CWndOptionMergePopup)
FRAME_WINDOW_DECLARE(CPanelMakingSubGroup)
FRAME_WINDOW_DECLARE(CWndSelectBoxPopup)
FRAME_WINDOW_DECLARE(CWndSelectBoxPopupPanel)
FRAME_WINDOW_DECLARE(CWndCharacterWindow)
FRAME_WINDOW_DECLARE(CTabEnhanceSocketEquipPanel)
FRAME_WINDOW_DECLARE(CWndEquipLeveldownPopup)
FRAME_WINDOW_DECLARE(CWndItemSelectResultWindow)
FRAME_WINDOW_DECLARE(CTabEnhanceSocketListPanel)
FRAME_WINDOW_DECLARE(CWndItemBank)
FRAME_WINDOW_DECLARE(CWndSocketExtractPop)
FRAME_WINDOW_DECLARE(CWndItemRestoreWindow)
FRAME_WINDOW_DECLARE(CWndItemRestorePopup)
FRAME_WINDOW_DECLARE(CWndGiftBoxAuto)
FRAME_WINDOW_DECLARE(CWndMainEnhanceResolutionPopup)
FRAME_WINDOW_DECLARE(CWndSocketEnchantPop2)
FRAME_WINDOW_DECLARE(CWndSocketSynthesisResult)
FRAME_WINDOW_DECLARE(CWndMakingList)
FRAME_WINDOW_DECLARE(CWndMainMakingResultPopup)
FRAME_WINDOW_DECLARE(CWndMakingReplacementPopup)
FRAME_WINDOW_DECLARE(CWndOptionChangeResult)
