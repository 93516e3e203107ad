#pragma once
#include <string>
#include <vector>

#include "data/PropBase.h"
#include "data/TableRows.h"

struct PropFiveBattleMatchSummary {
    int value1 = 0;
    int dailyLimit = 0; // matches a player may apply for a day
    int value3 = 0;
    bool operator==(const PropFiveBattleMatchSummary&) const = default;
};

// One match kind.
struct PropFiveBattleMatchInfo {
    int bytes[2] = {};
    unsigned dwords[3] = {};
    int players = 0; // the matching is complete when the members and the player reach it
    int word = 0;
    unsigned more[2] = {};
    bool operator==(const PropFiveBattleMatchInfo&) const = default;
};

struct PropFiveBattleMatchReward {
    int id = 0;
    int period = 0;
    float rank = 0.0f;
    int value4 = 0;
    float percent = 0.0f;
    int rewardKind = 0; // 1: by rank ("%d위"); else by percentage ("%.2f%%")
    unsigned itemIndex = 0, itemCount = 0;
    int icon = 0; // "battle/icon/%d.png"
    std::string text;
    bool operator==(const PropFiveBattleMatchReward&) const = default;
};

struct PropAdvantageBuff {
    int bytes[3] = {};
    ItemAttrModif modifs[3];
    unsigned closing = 0;
    bool operator==(const PropAdvantageBuff&) const = default;
};

// configure/propfivebattlematch.dat: u16 value | u16 daily limit | i32 value |
//   u32 size | u32 count | {u8 | u8 | 3 x u32 | u8 players | u16 | 2 x u32}
//   u32 size | u32 count | {u8 id | u8 period | f32 rank | u8 | f32 percent | u8 kind | u32 item |
//                           u32 count | u8 icon | text (12 strings)}
//   u32 size | u32 count | {3 x u8 | 3 x (u32 attribute, u32 kind, f32 value) | u32}
// Each list has size-word records by position; those past the count stay zeroed.
class CPropFiveBattleMatch : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropFiveBattleMatch)
public:
    using CPropBase::Load;
    void Load(CAr& ar) override;
    void Clear() override {
        m_summary = PropFiveBattleMatchSummary();
        m_infos.Clear();
        m_rewards.Clear();
        m_buffs.Clear();
    }
    int GetRecordCount() const override { return static_cast<int>(m_infos.GetRecordCount()); }

    const PropFiveBattleMatchSummary& GetSummary() const { return m_summary; }
    // 1-based: null outside 1..size.
    PropFiveBattleMatchInfo* GetMatchInfo(int n) const { return n >= 1 ? m_infos.At(n - 1) : nullptr; }
    const std::vector<PropFiveBattleMatchReward*>& GetRewardInfo() const { return m_rewards.Index(); }
    const std::vector<PropAdvantageBuff*>& GetAdvantageBuffs() const { return m_buffs.Index(); }

private:
    CPropFiveBattleMatch() = default;

    PropFiveBattleMatchSummary m_summary;
    CRecordBlock<PropFiveBattleMatchInfo> m_infos;
    CRecordBlock<PropFiveBattleMatchReward> m_rewards;
    CRecordBlock<PropAdvantageBuff> m_buffs;
};
DECLARE_PROP_GLOBAL(CPropFiveBattleMatch)
