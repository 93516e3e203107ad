#pragma once
#include <string>
#include <vector>

#include "data/PropBase.h"
#include "data/TableRows.h"

// One party-dungeon zone: its level, its kind and its soul cost by the hour.
struct PropDestroyedSanctuary {
    static constexpr int kInfinityTower = 4;
    static constexpr int kBaseCostAlways = 2;
    int zoneId = 0;
    int firstByte = 0;
    int dungeonKind = 0; // 4: an infinity-tower zone
    int values[2] = {};
    int requiredLevel = 0;
    int thirdValue = 0;
    int baseSoul = 0;
    int costRule = 0; // 2: the base cost always; else the hour bands apply
    int band1Start = 0, band1End = 0, band1Cost = 0;
    int band2Start = 0, band2End = 0, band2Cost = 0;
    int eightValues[8] = {}; // [2]: the zone text id (CPropText)
    std::string name;
    int GetZoneTextId() const { return eightValues[2]; }
    bool operator==(const PropDestroyedSanctuary&) const = default;
};

struct PropRewardOpen {
    int id = 0;
    int values[5] = {};
    bool operator==(const PropRewardOpen&) const = default;
};

struct PropRewardList {
    int firstKey = 0, secondKey = 0, thirdKey = 0;
    unsigned values[12] = {};
    bool operator==(const PropRewardList&) const = default;
};

// The party dungeons, one record per zone, with two reward lists nothing reads.
//
// configure/propintegrationreward.dat, three lists:
//   u32 size word | u32 record count | zones, record i in entry i of a list of the size word:
//     i32 zone | u8 | u8 kind | 2 x i32 | i32 level | i32 | u16 base soul | i32 cost rule |
//     u8 start, u8 end, u16 cost (band 1) | the same (band 2) | 8 x i32 | string name |
//     12 x {u16 soul, i32 rule} per language: for the configured language (not 0) a soul other
//     than 0 and a rule above 0 replace the base ones
//   u32 size word | u32 record count | {u8 id | 5 x i8}, each in entry [id]
//   u32 size word | u32 record count | {u8 third key | u8 first key | u8 second key | 12 x u32}, entry i
class CPropDestroyedSanctuary : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropDestroyedSanctuary)
public:
    using CPropBase::Load;
    void Load(CAr& ar) override;
    void Clear() override {
        m_vecZone.clear();
        m_vecRewardOpen.clear();
        m_vecRewardList.clear();
    }
    int GetRecordCount() const override { return static_cast<int>(m_vecZone.size()); }

    int GetSize() const { return static_cast<int>(m_vecZone.size()); }
    const PropDestroyedSanctuary* GetPropDestroyedSanctuary(int index) const { return EntryAt(m_vecZone, index); }
    const PropDestroyedSanctuary* GetDestroyedSanctuaryZone(unsigned zoneId) const;
    const PropDestroyedSanctuary* GetDestroyedSanctuaryZoneTextId(int textId) const;
    const PropDestroyedSanctuary* GetDestroyedSanctuary(int level, int kind) const;
    // The first record of the zone asks a level below 26.
    bool IsFingerDestroyedSanctuaryZone(unsigned zoneId) const;
    bool IsInfinityTowerZone(int textId) const;
    // The soul an entry costs at the game clock's hour; 0 for null.
    int GetUseSoul(const PropDestroyedSanctuary* record) const;
    // The same at a given hour 0-23.
    static int GetUseSoulAt(const PropDestroyedSanctuary* record, int hour);
    const PropRewardOpen* GetRewardOpen(int index) const { return EntryAt(m_vecRewardOpen, index); }
    const PropRewardList* GetRewardList(int first, int second, int third) const;

private:
    CPropDestroyedSanctuary() = default;

    std::vector<PropDestroyedSanctuary> m_vecZone;
    std::vector<PropRewardOpen> m_vecRewardOpen;
    std::vector<PropRewardList> m_vecRewardList;
};
DECLARE_PROP_GLOBAL(CPropDestroyedSanctuary)
