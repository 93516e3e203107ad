#pragma once
#include "ui/FrameLayer.h"

// The arena, battlefield, five-battle, tier and bible-war windows still to come: each so far its runtime
// class, single instance and frame id, so that every frame id opens a window of its own class. Each grows
// into its own files with its feature.
FRAME_WINDOW_DECLARE(CWndBibleWarBibleInfo)
FRAME_WINDOW_DECLARE(CWndBibleWarBibleList)
FRAME_WINDOW_DECLARE(CWndBibleWarInfo)
FRAME_WINDOW_DECLARE(CWndBibleWarRanking)
FRAME_WINDOW_DECLARE(CWndBibleWarRankingList)
FRAME_WINDOW_DECLARE(CWndBibleWarResultInfo)
FRAME_WINDOW_DECLARE(CWndBibleWarResultPopup)
FRAME_WINDOW_DECLARE(CWndBibleWarWindow)
FRAME_WINDOW_DECLARE(CWndRevivalBiblewarMap)
FRAME_WINDOW_DECLARE(CWndBibleHudMap)
FRAME_WINDOW_DECLARE(CWndBibleHudInfo)
FRAME_WINDOW_DECLARE(CWndBibleHudListInfo)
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
