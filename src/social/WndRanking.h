#pragma once
#include <array>
#include <vector>

#include "ui/FrameLayer.h"

#include "social/Ranking.h"

class CEvent;
class CListControl;

// The controls of a ranking page's own-rank line, in their order: the first-, second- and third-place
// marks, the rank, value, level, name and guild name labels, the tier icon, the class image button and
// the other-race notice.
struct MyRankUi {
    enum { kFirst, kSecond, kThird, kRank, kValue, kLevel, kName, kGuild, kTier, kClass, kOtherRace, kCount };
    static constexpr std::array<int, kCount> kIds = {1529, 1540, 1548, 1407, 1404, 1371, 1382, 1393, 1549, 1043, 1408};
    std::array<plat::scene::Node*, kCount> nodes{};
};

// A page of the ranking window: radios picking the kind inside its group, the list and the own-rank
// line. The four pages differ in their radios' kinds.
class CTabRanking : public CFrameLayer {
public:
    enum { kList = 1423, kFirstRadio = 1575 };
    ~CTabRanking() override;
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent* event) override;
    void SetList();
    MyRankUi* GetMyRankUi() const { return m_pMyRankUi; }
    // The kinds of the radios 1575, 1576, ... in order.
    virtual std::vector<int> RadioKinds() const = 0;

protected:
    MyRankUi* m_pMyRankUi = nullptr;
};

class CTabRankingChar : public CTabRanking {
    FRAME_INSTANCE_DECLARE(CTabRankingChar)
public:
    static constexpr int kFrameId = 1540;
    ~CTabRankingChar() override;
    int GetFrameId() const override { return kFrameId; }
    std::vector<int> RadioKinds() const override { return {11, 12, 13, 14, 15}; }
};

class CTabRankingItem : public CTabRanking {
    FRAME_INSTANCE_DECLARE(CTabRankingItem)
public:
    static constexpr int kFrameId = 1551;
    ~CTabRankingItem() override;
    int GetFrameId() const override { return kFrameId; }
    std::vector<int> RadioKinds() const override { return {21, 22}; }
};

class CTabRankingPvp : public CTabRanking {
    FRAME_INSTANCE_DECLARE(CTabRankingPvp)
public:
    static constexpr int kFrameId = 1597;
    ~CTabRankingPvp() override;
    int GetFrameId() const override { return kFrameId; }
    std::vector<int> RadioKinds() const override { return {31, 32, 33, 34}; }
};

class CTabRankingGameplay : public CTabRanking {
    FRAME_INSTANCE_DECLARE(CTabRankingGameplay)
public:
    static constexpr int kFrameId = 1622;
    ~CTabRankingGameplay() override;
    int GetFrameId() const override { return kFrameId; }
    std::vector<int> RadioKinds() const override { return {41, 42}; }
};

// The whole-server ranking window: one list at a time under a title naming its race scope, four pages
// (character, item, PvP, gameplay), rows sorted by rank (equal ranks in the answer's order) and the
// player's own place. Each request shows the wait layer until its answer.
class CWndRanking : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndRanking)
public:
    static constexpr int kFrameId = 1522;
    enum { kTitle = 1371, kTabChar = 1306, kTabItem = 1302, kTabPvp = 1303, kTabGameplay = 1304 };
    static constexpr const char* kWaitLayer = "RankingInfo_wait";

    // The rows come from the ranking row of the PvP windows, a floor above: it makes a row frame for
    // the list, and fills an added row with its record.
    struct RowMaker {
        CFrameLayer* (*create)() = nullptr;
        void (*fill)(CFrameLayer* row, CRankingInfo* record) = nullptr;
    };
    static void SetRowMaker(const RowMaker& maker);
    static RowMaker GetRowMaker();

    ~CWndRanking() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent* event) override;

    void SetRankingInfo(int race);
    void SetRankingTabInfo(int kind);
    void SelectTierRank();
    void SetRankingTab(int race, int kind);
    void SetRankList(CListControl* list);
    void SetMyRankData(MyRankUi* ui);
    int GetCurRace() const { return m_nCurRace; }
    int GetCurRankingType() const { return m_nCurRankingType; }
    // Copies of the records last listed, in their shown order (the list's own rows go with its next
    // answer).
    const std::vector<CRankingInfo>& GetListed() const { return m_vecListed; }

private:
    // Each tab shows its first kind of ranking.
    void OnTab_Char();
    void OnTab_Item();
    void OnTab_Pvp();
    void OnTab_Gameplay();
    int m_nCurRace = 0;
    int m_nCurRankingType = 0;
    std::vector<CRankingInfo> m_vecListed;
};
