#pragma once
#include "questwindows/AchievementTab.h"
#include "questwindows/RaceMissionTab.h"
#include "questwindows/WndChallenge.h"
#include "questwindows/WndCharacterDialog.h"
#include "questwindows/WndContentsRemoteTalk.h"
#include "questwindows/WndMainQuestPromoPopup.h"
#include "questwindows/WndNoticeQuestSystem.h"
#include "questwindows/WndQuestPopup.h"
#include "questwindows/WndQuestRemoteTalk.h"
#include "ui/FrameLayer.h"

// The quest and mission windows in one include, for the start-up's wiring and its tests.
