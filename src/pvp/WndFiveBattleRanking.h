#pragma once
#include <string>

#include "platform/core/geometry.h"
#include "ui/FrameLayer.h"

class CAr;
class CEvent;
class CPanelControl;
struct FiveBattleRankInfo;
struct PropFiveBattleMatchReward;

// The five-battle ranking (1555), inside the lobby: race tabs (all, slayer, vampire) and period tabs
// (weekly, monthly); each changed tab asks for the page again (3249). The list and the player's own
// row are its sub-window's.
class CWndFiveBattleRanking : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndFiveBattleRanking)
public:
    static constexpr int kFrameId = 1555;
    enum { kAll = 1686, kSlayer = 1690, kVampire = 1691, kWeekly = 1692, kMonthly = 1693, kInfoPlace = 1018 };

    ~CWndFiveBattleRanking() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    plat::scene::Node* MakeCustomControl(CPropWndCtrl* record) override;
    bool OnControlEventHandler(CEvent* event) override;

    int GetCurRace() const { return m_nRace; }
    bool GetweekOrMonRank() const { return m_bMonthly; }

private:
    void OnButton_All();
    void OnButton_Slayer();
    void OnButton_Vampire();
    void OnButton_Weekly();
    void OnButton_Monthly();
    // The ranking of that race and period is asked for, when it is not the one shown.
    void SelectRanking(int race, bool monthly);

    int m_nRace = 0;
    bool m_bMonthly = false;
    plat::core::Vec2 m_ptInfo;
};

// The ranking page (1556): the player's own row on top (or, on the other race's tab, the line that says
// the player is not ranked there) and the list of ranked rows.
class CWndFiveBattleRankingInfo : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndFiveBattleRankingInfo)
public:
    static constexpr int kFrameId = 1556;
    enum { kList = 1423, kNotRanked = 1407, kOwnShown = 1408 };

    ~CWndFiveBattleRankingInfo() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent*) override { return true; }

    // 3249's body: u8 n | n rows, bounded by the bytes left (a count past them, or a row cut short,
    // lists nothing; one log line). The own row is drawn in every case.
    void InitInfo(CAr& ar);
    // The own row from the player and the own record, for the period and the race of the tab.
    void InitInfo(FiveBattleRankInfo* info, bool monthly, int race);
    void SetVisibleInfo(bool visible);
};

// One ranking row (1557), also the own row's controls: place marks for 1-3, the rank above 3, level,
// name, points and the class mark.
class CWndFiveBattleRankingList : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndFiveBattleRankingList)
public:
    static constexpr int kFrameId = 1557;
    enum {
        kFirst = 1518,
        kSecond = 1529,
        kThird = 1540,
        kRank = 1404,
        kLevel = 1371,
        kName = 1382,
        kPoint = 1393,
        kClass1 = 1043,
        kClass2 = 1054,
        kClass3 = 1057,
        kClass6 = 1055,
        kClass7 = 1056,
        kClass8 = 1058
    };

    static CWndFiveBattleRankingList* create();
    ~CWndFiveBattleRankingList() override;
    int GetFrameId() const override { return kFrameId; }
    bool OnControlEventHandler(CEvent*) override { return true; }

    void InitInfo(FiveBattleRankInfo* info, bool monthly);
    // The row's controls of `entry` (a row or the ranking page's own row).
    static void ShowEntry(CFrameLayer* entry, const FiveBattleRankInfo& info, bool monthly);
};

// The ranking rewards (1559), inside the lobby: the weekly (kind 2) or monthly (kind 1) reward tiers of
// the five-battle table, one row each, and the receive button, enabled while that period's reward flag
// of the own record is 1. There is no claim request: the button only disables itself (and says the
// reward cannot be received when the flag is not 1).
class CWndFiveBattleRankingReward : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndFiveBattleRankingReward)
public:
    static constexpr int kFrameId = 1559;
    enum { kWeeklyTab = 1686, kMonthlyTab = 1690, kTitle = 1371, kList = 1423, kReceive = 1055 };
    enum { kMonthly = 1, kWeekly = 2 };

    ~CWndFiveBattleRankingReward() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent* event) override;

    // Rebuilds the list for the selected kind, unless it already shows it.
    void InitInfo();
    int GetShownKind() const { return m_nShownKind; }

private:
    void OnButton_WeeklyTab();
    void OnButton_MonthlyTab();
    void OnButton_Receive();

    int m_nSelectedKind = kWeekly;
    int m_nShownKind = -1;
};

// One reward tier (1575): the tier icon, the bound ("%d위" of the rank for tiers by rank, else the
// percentage), the reward item with its count and its name in the item's colour.
class CWndFiveBattleRankingRewardPanel : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndFiveBattleRankingRewardPanel)
public:
    static constexpr int kFrameId = 1575;
    enum { kIcon = 1518, kBound = 1371, kItem = 1320, kItemName = 1382, kHidden = 1393 };

    static CWndFiveBattleRankingRewardPanel* create();
    ~CWndFiveBattleRankingRewardPanel() override;
    int GetFrameId() const override { return kFrameId; }
    bool OnControlEventHandler(CEvent*) override { return true; }

    void InitInfo(const PropFiveBattleMatchReward* reward, CPanelControl* panel);
    // "%d위" of the truncated rank bound for a tier by rank (type 1), else "%.2f%%" of the percentage.
    static std::string BoundText(const PropFiveBattleMatchReward& reward);
};
