#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/geometry.h"
#include "ui/FrameLayer.h"

class CAr;
class CEvent;

// The arena's ranking: the frame (1922) with its three tabs, one request kind each (0, 1, 2), asked
// for again only when the kind changes; its sub-window (1923) with the player's own entry and the list;
// one row (1924) per ranked character. The ranking answer opens the frame and hands it the body.
//
// Body of the ranking answer (after the code):
//   u8 list race (0 all races) | u8 row count | rows
// Row:
//   u64 character | i32 class | i32 (not used) | i32 rank | i32 level | i32 score | i32 (not used) |
//   str name | i32 tier group | i32 tier level
struct BattleRankRow {
    uint64_t m_idCharacter = 0;
    int m_nClass = 0;
    int m_nExtra1 = 0;
    int m_nRank = 0;
    int m_nLevel = 0;
    int m_nScore = 0;
    int m_nExtra2 = 0;
    std::string m_strName;
    int m_nTierGroup = 0;
    int m_nTierLevel = 0;

    void Read(CAr& ar);
};

// The ranking body's header and rows into `rows` (emptied first). False, with nothing kept and one log
// line, for a row count past the bytes left or a body cut short.
bool ReadBattleRankList(CAr& ar, int& race, std::vector<BattleRankRow>& rows);

class CWndBattle03Ranking : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndBattle03Ranking)
public:
    static constexpr int kFrameId = 1922;
    enum { kInfoPlace = 1035, kTab0 = 1686, kTab1 = 1690, kTab2 = 1691 };

    ~CWndBattle03Ranking() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    plat::scene::Node* MakeCustomControl(CPropWndCtrl* record) override;
    bool OnControlEventHandler(CEvent* event) override;

    // The rest of the ranking answer, read by the sub-window.
    void InitInfo(CAr& ar);
    int GetKind() const { return m_nKind; }

private:
    void OnButton_Tab0();
    void OnButton_Tab1();
    void OnButton_Tab2();
    // The ranking of that kind is asked for, when it is not the one shown.
    void SelectKind(int kind);

    plat::core::Vec2 m_ptInfo;
    int m_nKind = 0;
};

class CWndBattle03RankingInfo : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndBattle03RankingInfo)
public:
    static constexpr int kFrameId = 1923;
    enum { kList = 1423, kOwnShown = 1408, kOtherRace = 1407 };
    // A row's smallest size on the wire: an empty name.
    static constexpr unsigned kRowBytes = 8 + 6 * 4 + 1 + 2 * 4;

    ~CWndBattle03RankingInfo() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent*) override { return true; }

    // Rebuilds the list from the body; a row count past the bytes left lists nothing (logged).
    void InitInfo(CAr& ar);
    // The own entry for a list of that race: shown for 0 and the player's race, else the other-race line.
    void InitMyInfo(int race);
    void SetVisibleInfo(bool visible);
};

class CWndBattle03RankingList : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndBattle03RankingList)
public:
    static constexpr int kFrameId = 1924;
    // The controls of a row, and of the own entry in the sub-window.
    enum {
        kFirst = 1518,
        kSecond = 1529,
        kThird = 1540,
        kRank = 1404,
        kLevel = 1371,
        kName = 1382,
        kScore = 1393,
        kTier = 1548,
        kClass1 = 1043,
        kClass2 = 1054,
        kClass3 = 1057,
        kClass6 = 1055,
        kClass7 = 1056,
        kClass8 = 1058
    };

    static CWndBattle03RankingList* create();
    ~CWndBattle03RankingList() override;
    int GetFrameId() const override { return kFrameId; }
    bool OnControlEventHandler(CEvent* event) override;

    // Reads one row and shows it.
    void InitInfo(CAr& ar);
    void InitInfo(const BattleRankRow& row);
    uint64_t GetCharacterId() const { return m_idCharacter; }
    int GetRace() const { return m_nRace; }

    // The entry's controls: place marks or the rank (shown for rank 0 only with `zeroShown`), level,
    // name, score, the class mark and the tier icon of the race's tier.
    static void ShowEntry(CFrameLayer* entry, int rank, bool zeroShown, int level, const std::string& name, int score,
                          int cls, int race, int tierGroup, int tierLevel);

private:
    // The class mark: the character's information, of the player's own race only.
    void OnButton_Class();

    uint64_t m_idCharacter = 0;
    int m_nRace = 0;
};

// The weekly reward table (1011), centred: its tiers are layout content; the button claims the weekly
// reward (sent only while one is held) and closes the table either way.
class CWndBattleRankingReward : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndBattleRankingReward)
public:
    static constexpr int kFrameId = 1011;
    enum { kClaim = 1043 };

    ~CWndBattleRankingReward() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    void OnButtonClick(plat::core::Ref* sender, int id) override;
};
