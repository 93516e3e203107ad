/*
 * Keeps the infinity tower's top skills and its five tower values in memory. Clear resets both
 * parts, and the getters answer from them without changing anything.
 */
#pragma once
#include <string>
#include <vector>

#include "data/PropBase.h"
#include "data/TableRows.h"

// One top skill of the infinity tower.
struct SkillData {
    int key = 0;
    int value1 = 0, value2 = 0;
    std::string name;
    bool operator==(const SkillData&) const = default;
};
using PropInfiniteTopSkill = std::vector<SkillData>;

// configure/propinfinitytower.dat:
//   u32 skill count | {u8 key | i32 | i32 | name (12 strings)} | 5 x i32 tower values
class CPropInfinityTower : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropInfinityTower)
public:
    using CPropBase::Load;
    void Load(CAr& ar) override;
    void Clear() override {
        m_vecSkill.clear();
        for (int& value : m_anTowerValue) value = 0;
    }
    int GetRecordCount() const override { return static_cast<int>(m_vecSkill.size()); }

    // The key is compared with each record's own key and is not a position. The result points into
    // m_vecSkill, so it is invalid after Clear.
    const SkillData* GetPropInfiniteTopSkill(int key) const {
        return FindFirst(m_vecSkill, [key](const SkillData& s) { return s.key == key; });
    }
    const PropInfiniteTopSkill& GetSkills() const { return m_vecSkill; }
    // Counts from 0: 4 gives the last value, while -1 and 5 give 0.
    int GetTowerValue(int n) const { return n >= 0 && n < 5 ? m_anTowerValue[n] : 0; }

private:
    CPropInfinityTower() = default;

    PropInfiniteTopSkill m_vecSkill;
    int m_anTowerValue[5] = {};
};
DECLARE_PROP_GLOBAL(CPropInfinityTower)
