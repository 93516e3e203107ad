#pragma once
#include <cstdint>
#include <vector>

#include "data/PropBase.h"
#include "data/TableRows.h"

// One character level.
struct PropLevelTable {
    int level = 0;
    uint64_t value = 0;
    int valueA = 0, valueB = 0, valueC = 0;
    int decompositionCost = 0; // gold to dismantle an item of this level
    bool operator==(const PropLevelTable&) const = default;
};

// The quest rewards of one level: 13 ints; [0] the level, [9] the experience base that quests and
// missions multiply by their factor, [12] the guild-quest experience.
struct PropQuestReward {
    static constexpr int kLevel = 0;
    static constexpr int kExpBase = 9;
    static constexpr int kGuildQuestExp = 12;
    int values[13] = {};
    bool operator==(const PropQuestReward&) const = default;
};

// configure/propleveltable.dat:
//   i16 level-row count N | N x {i32 level | u64 value | 3 x i32 | i32 decomposition cost}
//   u32 size word S | u32 record count K | K x 13 x i32
// Level rows go to entry [level] of a list of N, quest-reward rows to entry [their level] of a list of
// S; a later row of a level replaces the earlier one, a row outside its list is dropped.
class CPropLevelTable : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropLevelTable)
public:
    using CPropBase::Load;
    void Load(CAr& ar) override;
    void Clear() override {
        m_vecLevel.clear();
        m_vecQuestReward.clear();
    }
    int GetRecordCount() const override { return static_cast<int>(m_vecLevel.size() + m_vecQuestReward.size()); }

    // A level without its own row gives the zeroed row of its slot; null outside the list.
    const PropLevelTable* GetPropLevelTable(int level) const { return EntryAt(m_vecLevel, level); }
    const PropQuestReward* GetPropQuestReward(int level) const { return EntryAt(m_vecQuestReward, level); }
    // 0 without a row; the value passes a float on its way out, as the cost always has.
    int GetCostDecomposing(int level) const;

private:
    CPropLevelTable() = default;

    std::vector<PropLevelTable> m_vecLevel;
    std::vector<PropQuestReward> m_vecQuestReward;
};
DECLARE_PROP_GLOBAL(CPropLevelTable)
