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

// The quest and mission windows in one include, for the start-up's wiring and its tests.
