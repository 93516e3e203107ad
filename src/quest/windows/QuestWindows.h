#pragma once
#include "quest/windows/AchievementTab.h"
#include "quest/windows/RaceMissionTab.h"
#include "quest/windows/WndChallenge.h"
#include "quest/windows/WndCharacterDialog.h"
#include "quest/windows/WndContentsRemoteTalk.h"
#include "quest/windows/WndMainQuestPromoPopup.h"
#include "quest/windows/WndQuestPopup.h"
#include "quest/windows/WndNoticeQuestSystem.h"
#include "quest/windows/WndQuestRemoteTalk.h"
#include "ui/FrameLayer.h"

// The quest, mission and guide windows still to come: each so far its runtime class, single instance and
// frame id, so that every frame id opens a window of its own class. Each grows into its own files with its
// feature.
FRAME_WINDOW_DECLARE(CWndGuideBox)
