#pragma once
#include <string>
#include <vector>

#include "core/Timer.h"

#include "pvp/BattleFieldManager.h"
#include "ui/FrameLayer.h"

class CLabel;

// The battlefield's result window (frame 1089): who won, both sides ranked by score (the list tab, frame
// 1059) and the player's own page (frame 1087), switched by button 1054. Closing it leaves the
// battlefield (2749).
class CWndBattleFieldResult : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndBattleFieldResult)
public:
    enum { kBtnHidden = 1043, kBtnSwitch = 1054, kTabPlace = 1087 };

    ~CWndBattleFieldResult() override;
    int GetFrameId() const override;
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    plat::scene::Node* MakeCustomControl(CPropWndCtrl* record) override;
    void OnButtonClick(plat::core::Ref* sender, int id) override;
    void OnTouchClose(plat::core::Ref* sender) override;

    // The players by side (1 red, 2 blue; others in neither), the winning side and the player's two
    // reward values.
    void SetInfo(const std::vector<BattleFieldUser>& rows, int result, int reward1, int reward2);
    const std::vector<BattleFieldUser>& GetRedList() const { return m_vecRed; }
    const std::vector<BattleFieldUser>& GetBlueList() const { return m_vecBlue; }
    int GetResult() const { return m_nResult; }
    int GetReward1() const { return m_nReward1; }
    int GetReward2() const { return m_nReward2; }
    bool IsListShown() const { return m_bListShown; }

private:
    int m_nResult = 0;
    bool m_bListShown = false;
    CFrameLayer* m_pListTab = nullptr;
    CFrameLayer* m_pUserTab = nullptr;
    plat::core::Vec2 m_tabPos;
    std::vector<BattleFieldUser> m_vecRed;
    std::vector<BattleFieldUser> m_vecBlue;
    int m_nReward1 = 0;
    int m_nReward2 = 0;
};

// The result's list tab: the red list (1423) and the blue list (1424), highest score first, and the
// winner's images.
class CTabBattleFieldResultInfo : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CTabBattleFieldResultInfo)
public:
    enum { kRedList = 1423, kBlueList = 1424 };
    ~CTabBattleFieldResultInfo() override;
    int GetFrameId() const override;
    void SetWinTeamSprite(int winSide);
    void SetRedList(std::vector<BattleFieldUser>& list);
    void SetBlueList(std::vector<BattleFieldUser>& list);
    // Highest score first; equal scores keep the order received.
    static void SortListForScore(std::vector<BattleFieldUser>& list);
    int GetUserRank() const { return m_nUserRank; }

private:
    void FillList(int listId, std::vector<BattleFieldUser>& list);
    int m_nUserRank = 0;
};

// The result's page of the player: name, level, war values, ranks, rewards and the outcome's amount.
class CTabBattleFieldResultUser : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CTabBattleFieldResultUser)
public:
    enum {
        kName = 1371,
        kLevel = 1382,
        kSideRank = 1373,
        kWeekRank = 1404,
        kValue1 = 1374,
        kValue3 = 1375,
        kValue2 = 1376,
        kScore = 1377,
        kReward1 = 1385,
        kReward2 = 1383,
        kAmount = 1379,
        kWin = 1518,
        kLoss = 1549,
        kDraw = 1550,
        kPortrait = 1540,
    };
    // The controls that fly in, in the order they are collected.
    static constexpr int kAnimated[12] = {1540, 1548, 1371, 1382, 1393, 1404, 1373, 1374, 1375, 1376, 1377, 1379};
    static constexpr float kFlyInOffset = 2000; // beyond the HUD's right edge
    static constexpr float kFlyInSeconds = 1;
    ~CTabBattleFieldResultUser() override;
    int GetFrameId() const override;
    // Collects the animated controls and hides them; asks for the player's weekly rank (2748).
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    void SetWinTeamSprite(int winSide);
    // With an active player: his circular portrait, name, level, the entry's values and the two numbers,
    // then the page flies in.
    void SetInfo(const BattleFieldUser& own, int first, int second);
    void SetUserRank(int rank);
    void SetUsertotalRank(int rank);
    // Each animated control shows, stands 2000 right of the HUD's right edge and moves back to its
    // layout place over a second.
    void SetAction();
    const std::vector<plat::scene::Node*>& GetAnimatedControls() const { return m_vecAniNode; }
    int GetFirst() const { return m_nFirst; }
    int GetSecond() const { return m_nSecond; }

private:
    void SetNumber(int id, int value);

    std::vector<plat::scene::Node*> m_vecAniNode; // children of the page
    std::vector<plat::core::Vec2> m_vecAniPos;    // their layout places
    int m_nFirst = 0;
    int m_nSecond = 0;
};

// The countdown to the entry of a battlefield game the server found (frame 1132): "%d초 후 전장에 입장이
// 됩니다. ..." over the whole popup, the seconds counting down; it closes itself once less than a second
// is left, or on its button (1043). The move itself is the server's.
class CWndBattleFieldGameJoinPopUp : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndBattleFieldGameJoinPopUp)
public:
    enum { kBtnClose = 1043 };
    CWndBattleFieldGameJoinPopUp();
    ~CWndBattleFieldGameJoinPopUp() override;
    int GetFrameId() const override;
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    void OnButtonClick(plat::core::Ref* sender, int id) override;
    void OnUpdate(float dt) override;
    // Starts (or restarts) the count at whole seconds.
    void SetJoinCountDown(int seconds);
    int GetJoinCountDown() const { return m_nSeconds; }
    static std::string CountText(int seconds);
    CLabel* GetTextLabel() const { return m_pLabel; }

private:
    void CloseLater();

    int m_nSeconds = 0;
    CTimer<double> m_countDown;
    CLabel* m_pLabel = nullptr;
    bool m_bClosing = false;
};
