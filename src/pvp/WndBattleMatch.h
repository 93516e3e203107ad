#pragma once
#include "platform/core/geometry.h"
#include "ui/FrameLayer.h"

class CEvent;

// The arena lobby (1015), full screen: the player's arena record (level and name, rank, score, wins and
// losses, times, entries left), the reward tier with its icon and, below 5000 points, the score still
// missing to the next tier, and the player's own figure. Its buttons enter a match (from the minimum
// level, not in a party), ask for the ranking, open the reward table and claim the weekly reward. It asks
// for the record when it opens; the answer fills it (InitWindow).
class CWndBattleMatch : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndBattleMatch)
public:
    static constexpr int kFrameId = 1015;
    enum {
        kFigure = 1018,
        kEnter = 1043,
        kRanking = 1054,
        kRewardTable = 1055,
        kClaim = 1056,
        kTierName = 1371,
        kEntries = 1372,
        kNextLeft = 1378,
        kNextScore = 1379,
        kNextRight = 1381,
        kName = 1382,
        kRank = 1393,
        kScore = 1409,
        kWinLose = 1410,
        kTimes = 1411,
        kClassIcon = 1518,
        kTierIcon = 1529
    };
    // The key of the phasing zone's question the enter button may raise; the lobby closes it with itself.
    static constexpr const char* kMoveQuestionKey = "CWndBattleMatch::Enter";

    CWndBattleMatch();
    ~CWndBattleMatch() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    plat::scene::Node* MakeCustomControl(CPropWndCtrl* record) override;
    bool OnControlEventHandler(CEvent* event) override;

    // Fills the window from the player's own arena record and the arena table.
    void InitWindow();
    // The player's figure at the figure's place, z 0; nothing without one.
    void InitCharImg();
    const plat::core::Vec2& GetCharPosition() const { return m_ptChar; }

private:
    void OnButton_Enter();
    void OnButton_Ranking();
    void OnButton_RewardTable();
    void OnButton_Claim();
    // The answer to the move: with a yes (2) the match is asked for and the lobby and the PvP menu close
    // a frame later (outside the touch that is running).
    void OnStart(CEvent* event);

    plat::core::Vec2 m_ptChar;
};

// The PvP menu (1932), full screen: the arena lobby and the five-battle window as its sub-windows, both
// behind the arena's content; two buttons stay disabled.
class CWndMainPvpWindow : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndMainPvpWindow)
public:
    static constexpr int kFrameId = 1932;
    enum { kArena = 1043, kFiveBattle = 1056, kOff1 = 1054, kOff2 = 1055 };

    CWndMainPvpWindow();
    ~CWndMainPvpWindow() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent* event) override;

private:
    void OnButton_Arena();
    void OnButton_FiveBattle();
};

// The ranking menu (1498), full screen: the overall ranking and the ranking of the player's own race
// (the other race's is refused with a message box).
class CWndMainRankingSelect : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndMainRankingSelect)
public:
    static constexpr int kFrameId = 1498;
    enum { kAll = 1043, kRace1 = 1054, kRace2 = 1055 };

    CWndMainRankingSelect();
    ~CWndMainRankingSelect() override;
    int GetFrameId() const override { return kFrameId; }
    bool OnControlEventHandler(CEvent* event) override;

private:
    void OnButton_All();
    void OnButton_Race1();
    void OnButton_Race2();
    // The ranking of that race (0 all), the other race's refused with a message box.
    void OpenRanking(int race);
};
