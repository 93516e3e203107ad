#pragma once
#include "ui/FrameLayer.h"

// The arena, battlefield, five-battle, tier and bible-war windows still to come: each so far its runtime
// class, single instance and frame id, so that every frame id opens a window of its own class. Each grows
// into its own files with its feature.
FRAME_WINDOW_DECLARE(CWndTierPvPInfoPopup)
FRAME_WINDOW_DECLARE(CWndPvPWantedInfo)
FRAME_WINDOW_DECLARE(CWndFiveBattleMatching)
FRAME_WINDOW_DECLARE(CWndFiveBattleRanking)
FRAME_WINDOW_DECLARE(CWndFiveBattleRankingInfo)
FRAME_WINDOW_DECLARE(CWndFiveBattleRankingList)
FRAME_WINDOW_DECLARE(CWndFiveBattleRankingReward)
FRAME_WINDOW_DECLARE(CWndFiveBattleVsLoading)
FRAME_WINDOW_DECLARE(CWndFiveBattleWindow)
FRAME_WINDOW_DECLARE(CWndFiveBattleMiniMatching)
FRAME_WINDOW_DECLARE(CWndFiveBattleResultLose)
FRAME_WINDOW_DECLARE(CWndFiveBattleResultWin)
FRAME_WINDOW_DECLARE(CWndFiveBattleIngame)
FRAME_WINDOW_DECLARE(CWndFiveBattleRankingRewardPanel)
FRAME_WINDOW_DECLARE(CWndRaceWarHud)
FRAME_WINDOW_DECLARE(CWndTierWindow)
FRAME_WINDOW_DECLARE(CWndTierPvpHelpPopup)
