#pragma once
#include <memory>
#include <string>
#include <vector>

#include "data/PropBase.h"
#include "data/TableRows.h"

// One monster-collection group: the monsters of one zone.
struct PropCollectionGroup {
    int zoneId = 0;
    std::vector<int> monsters; // the ids above 0
    int rewardGold = 0;
    int value1 = 0, value2 = 0;
    bool operator==(const PropCollectionGroup&) const = default;
};

// One collectable monster with its collection levels.
struct PropCollectionMonster {
    static constexpr int kMaxLevels = 5;
    int monsterId = 0;
    int value1 = 0, value2 = 0;
    int collectionItem = 0;
    std::string text;
    int value3 = 0, value4 = 0;
    std::vector<ItemAttrModif> bonuses; // the entries whose attribute id is above 0
    int levelCount = 0;
    int levelAmounts[kMaxLevels] = {};
    bool operator==(const PropCollectionMonster&) const = default;
};

// configure/propcollection.dat:
//   u32 group count | {i32 zone | 10 x i32 monsters | i32 gold | 2 x i32}
//   u32 monster count | {4 x i32 (id, value, value, item) | string | 2 x i32 |
//                        2 x (i32 attribute, i32 kind, f32 value) | u8 levels L | L x i32}
// A monster asking more than five levels is read in step and refused (logged).
class CPropCollection : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropCollection)
public:
    using CPropBase::Load;
    void Load(CAr& ar) override;
    void Init() override {}
    void Clear() override {
        m_vecGroup.clear();
        m_vecMonster.clear();
    }
    int GetRecordCount() const override { return static_cast<int>(m_vecGroup.size() + m_vecMonster.size()); }

    const std::vector<PropCollectionGroup>& GetGroup() const { return m_vecGroup; }
    const std::vector<PropCollectionMonster>& GetMonster() const { return m_vecMonster; }
    // The first monster whose collection item or monster id equals a non-zero argument.
    const PropCollectionMonster* GetPropCollectionMonster(int collectionItem, int monsterId) const;
    int GetRewardGold(int zoneId) const;

private:
    CPropCollection() = default;

    std::vector<PropCollectionGroup> m_vecGroup;
    std::vector<PropCollectionMonster> m_vecMonster;
};
DECLARE_PROP_GLOBAL(CPropCollection)
