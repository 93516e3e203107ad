#pragma once
#include <map>
#include <string>
#include <vector>

#include "data/PropBase.h"
#include "data/TableRows.h"

// One tier: a PvP rank of a race, a group and a level within it.
struct PropTier {
    int race = 0; // 0-2
    int group = 0;
    int level = 0;
    unsigned expGoal = 0;
    std::string icon;                   // "icon/tier/" + icon + ".png"
    std::vector<ItemAttrModif> bonuses; // the triples whose attribute is not 0
    unsigned gold = 0;
    std::vector<int> rewardItems, rewardCounts; // the pairs with both values non-zero
    std::string title;
    bool operator==(const PropTier&) const = default;
};

// The tiers of one (race, group), in file order.
struct PropTierGroup {
    int group = 0;
    std::vector<PropTier*> tiers;
};

// configure/proptier.dat:
//   4 x i32 (wanted gold, limit point, tier limit exp, buff minutes) |
//   4 x i32 (first buff hour, minute, second buff hour, minute) | 3 x i32 (help-call item, count, time) |
//   u32 count N | N x {u8 race | u8 group | u8 level | u32 exp | string icon |
//                      4 x (i32 attribute, i32 kind, f32 value) | u32 gold | 3 x (u32 item, u32 count) |
//                      title (12 strings)}
// Tiers of a race outside 0-2 are kept in the list by position only.
class CPropTier : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropTier)
public:
    static constexpr int kRaces = 3;

    using CPropBase::Load;
    void Load(CAr& ar) override;
    void Clear() override;
    int GetRecordCount() const override { return static_cast<int>(m_records.GetRecordCount()); }

    const PropTier* GetPropTier(int race, int group, int level) const;
    std::string GetPropTierTitle(int race, int group, int level) const;
    const PropTierGroup* GetPropTierGroup(int race, int group) const {
        return MapFind(m_mapGroup, 1000 * race + group);
    }
    // The tiers of race 0-2 in file order; an empty list for another race.
    const std::vector<PropTier*>& GetVecTier(int race) const;
    const std::vector<PropTier*>& GetTiers() const { return m_records.Index(); }
    int GetWantedGold() const { return m_nWantedGold; }
    int GetLimitPoint() const { return m_nLimitPoint; }
    int GetTierLimitExp() const { return m_nTierLimitExp; }
    int GetTierBuffTime() const { return m_nBuffMinutes; }
    int GetHelpCallRewardId() const { return m_nHelpCallItem; }
    int GetHelpCallRewardNum() const { return m_nHelpCallCount; }
    int GetHelpCallReturnTime() const { return m_nHelpCallTime; }
    // Seconds the running tier buff has left, 0 when none runs; `soon` the seconds until a buff that
    // starts within 10 minutes, else 0. At the game clock's time of day, or at `now` seconds of the day.
    int GetRemainTierBuffTime(int& soon) const;
    int GetRemainTierBuffTimeAt(int now, int& soon) const;

private:
    CPropTier() = default;

    CRecordBlock<PropTier> m_records;
    std::map<int, PropTierGroup> m_mapGroup;
    std::vector<PropTier*> m_avecRace[kRaces];
    int m_nWantedGold = 0, m_nLimitPoint = 0, m_nTierLimitExp = 0, m_nBuffMinutes = 0;
    int m_anBuffStart[4] = {};
    int m_nHelpCallItem = 0, m_nHelpCallCount = 0, m_nHelpCallTime = 0;
};
DECLARE_PROP_GLOBAL(CPropTier)
