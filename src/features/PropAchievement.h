#pragma once
#include <map>
#include <string>
#include <vector>

#include "data/PropBase.h"
#include "data/TableRows.h"

// One achievement. The file gives most numbers as i32; they are held in the narrower fields below,
// which keep their low bits.
struct PropAchievement {
    static constexpr int kSubKeyAttackPower = 3;
    unsigned short id = 0; // 0: an empty entry
    unsigned char inUse = 0;
    bool flag1 = false;
    unsigned char value1 = 0;
    unsigned char group = 0;
    unsigned short subKey = 0; // the condition kind
    bool chain = false;
    unsigned char value2 = 0;
    int goal = 0;
    int gold = 0;
    bool flag2 = false;
    int item1 = 0;
    short count1 = 0;
    int item2 = 0;
    short count2 = 0;
    int value3 = 0;
    short points = 0; // achievement points (item 18531)
    std::string name, description;
    bool operator==(const PropAchievement&) const = default;
};

// The achievement ids of one sub key, in file order.
struct PropAchievementSubkey {
    std::vector<int> ids;
};

struct PropAchievementLevel {
    int level = 0;
    int value = 0;
    bool operator==(const PropAchievementLevel&) const = default;
};

// configure/propachievement.dat:
//   u32 size word S1 | u32 count | {i32 id | u8 in use | bool | u8 | i32 group | i32 sub key | bool chain |
//     i32 | i32 goal | i32 gold | bool | i32 item 1 | i32 count 1 | i32 item 2 | i32 count 2 | i32 |
//     i32 points | name, description (12 strings each)}, each in entry [id]
//   u32 size word S2 | u32 count | {i32 level | i32 value}, each in entry [level]
class CPropAchievement : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropAchievement)
public:
    using CPropBase::Load;
    void Load(CAr& ar) override;
    void Clear() override {
        m_vecAchievement.clear();
        m_mapSubkey.clear();
        m_vecLevel.clear();
    }
    int GetRecordCount() const override { return static_cast<int>(m_vecAchievement.size()); }

    // An entry no achievement fills is a zeroed record (id 0); null outside the list.
    const PropAchievement* GetPropAchievement(int id) const { return EntryAt(m_vecAchievement, id); }
    int GetSize() const { return static_cast<int>(m_vecAchievement.size()); }
    const PropAchievementSubkey* GetPropAchievementSubkey(int subKey) const { return MapFind(m_mapSubkey, subKey); }
    const PropAchievementLevel* GetPropAchievementLevel(int level) const;

private:
    CPropAchievement() = default;

    std::vector<PropAchievement> m_vecAchievement;
    std::map<int, PropAchievementSubkey> m_mapSubkey;
    std::vector<PropAchievementLevel> m_vecLevel;
};
DECLARE_PROP_GLOBAL(CPropAchievement)
