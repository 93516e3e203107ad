#pragma once
#include <string>

#include "platform/core/geometry.h"
#include "ui/FrameLayer.h"

class CEvent;
namespace plat::scene {
class Sprite;
}

// The five-battle lobby (1562): the player's figure, name and class icon, the weekly record of the main
// page (rank, points, wins and losses, count) and the entries left of the table's limit, with buttons for
// the ranking, the ranking rewards and the normal and expert applications. It asks for the main page
// when it opens; the answer fills it (InitRankInfo). It hosts the matching window while a party gathers.
class CWndFiveBattleWindow : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndFiveBattleWindow)
public:
    static constexpr int kFrameId = 1562;
    enum {
        kFigure = 1018,
        kSubPlace = 1006,
        kRanking = 1043,
        kReward = 1054,
        kApplyNormal = 1055,
        kApplyExpert = 1056,
        kName = 1371,
        kClassIcon = 1548,
        kRankPanel = 1382,
        kRank = 1393,
        kPoint = 1409,
        kWinLose = 1410,
        kCount = 1411,
        kEntries = 1379
    };

    ~CWndFiveBattleWindow() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    plat::scene::Node* MakeCustomControl(CPropWndCtrl* record) override;
    bool OnControlEventHandler(CEvent* event) override;

    // The rank panel from the own record and the entries left ("%d/%d").
    void InitRankInfo();
    // Opens the matching window inside this one at the sub-window place (once) and refreshes it.
    void CreateWndFiveBattleMatching();

    const plat::core::Vec2& GetCharPosition() const { return m_ptChar; }
    const plat::core::Vec2& GetSubPosition() const { return m_ptSub; }

private:
    void OnButton_Ranking();
    void OnButton_Reward();
    void OnButton_ApplyNormal();
    void OnButton_ApplyExpert();

    plat::core::Vec2 m_ptChar;
    plat::core::Vec2 m_ptSub;
    plat::core::Vec2 m_ptRanking; // nothing sets it: the ranking opens at the window's corner
};

// What the full matching window and the mini indicator share: the state text with its dots, one more
// dot every half second (1 to 4) on a tenth-of-a-second schedule.
class CWndFiveBattleMatchingBase : public CFrameLayer {
public:
    enum { kShrinkOrRestore = 1043, kCancel = 1054, kTitle = 1371, kStateText = 1382, kOwnIcon = 1518 };
    static constexpr int kMemberIcons[4] = {1529, 1540, 1548, 1549};
    static constexpr float kDotStep = 0.5f;

    ~CWndFiveBattleMatchingBase() override;
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    void OnUpdate(float dt) override;
    int GetDotCount() const { return m_nDotCount; }

protected:
    explicit CWndFiveBattleMatchingBase(const char* updateKey) : m_szUpdateKey(updateKey) {}
    // With the local player: the matching state 1, then 2 once the party is complete. False without one.
    static bool BeginRefresh();
    static void EndRefresh();

private:
    const char* m_szUpdateKey;
    int m_nDotCount = 0;
    float m_fDotTimer = 0;
};

// The party being gathered (1554), inside the lobby: the match type, the player and up to four members
// with class icons and names, the state text. It shrinks into the mini indicator (matching goes on) or
// cancels; its close button cancels too.
class CWndFiveBattleMatching : public CWndFiveBattleMatchingBase {
    FRAME_INSTANCE_DECLARE(CWndFiveBattleMatching)
public:
    static constexpr int kFrameId = 1554;
    enum { kOwnName = 1393 };
    static constexpr int kMemberNames[4] = {1404, 1407, 1408, 1409};

    CWndFiveBattleMatching() : CWndFiveBattleMatchingBase("CWndFiveBattleMatching::OnUpdate") {}
    ~CWndFiveBattleMatching() override;
    int GetFrameId() const override { return kFrameId; }
    bool OnControlEventHandler(CEvent* event) override;
    void OnTouchClose(plat::core::Ref* sender) override;

    void UpdateMatchingPreparingInfo();
    void CancelMatching();

private:
    // The mini indicator opens and the lobby and the PvP menu close.
    void OnButton_Shrink();
    void OnButton_Cancel();
};

// The small matching indicator (1564), a HUD frame that stays over other windows: the contest word and
// match type, the state text, the player's and the members' class icons (an empty circle for a free
// place). Its restore button opens the lobby with the full window again; its close does not cancel.
class CWndFiveBattleMiniMatching : public CWndFiveBattleMatchingBase {
    FRAME_INSTANCE_DECLARE(CWndFiveBattleMiniMatching)
public:
    static constexpr int kFrameId = 1564;
    static constexpr const char* kEmptyCircle = "base/fivebattle/minimatch/ui_mini_match_popup_circle.png";
    // Below the HUD's top-left corner by this much and the indicator's own height.
    static constexpr float kOffsetX = 315, kOffsetY = -75;

    CWndFiveBattleMiniMatching() : CWndFiveBattleMatchingBase("CWndFiveBattleMiniMatching::OnUpdate") {}
    ~CWndFiveBattleMiniMatching() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent* event) override;

    void UpdateMatchingPreparingInfo();
    // A sprite of the class's tier icon at (0, 0); null when it cannot be made.
    static plat::scene::Sprite* GetClassSprite(int cls);

private:
    // The lobby opens again with the full matching window.
    void OnButton_Restore();
    void OnButton_Cancel();
};
