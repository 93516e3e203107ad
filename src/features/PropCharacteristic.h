#pragma once
#include <map>
#include <string>
#include <vector>

#include "data/PropBase.h"
#include "data/TableRows.h"

// One characteristic (trait) at one level.
struct PropCharacteristic {
    int id = 0;
    int requiredLevel = 0;
    int level = 0; // 1 unlocks the characteristic
    unsigned pointCost = 0;
    unsigned goldCost = 0;
    int icon = 0; // "icon/characteristic/%d.png"
    std::string name, description;
    std::vector<ItemAttrModif> effects; // the entries whose attribute id is above 0
    bool operator==(const PropCharacteristic&) const = default;
};

// The records of one characteristic id, in file order.
struct KeyCharacteristic {
    std::vector<PropCharacteristic*> levels;
};

// configure/propcharacteristic.dat: 2 x i32 | i32 reset coin | u32 count |
//   {u16 id | u16 level needed | u16 level | u32 points | u32 gold | u16 icon | name, description
//    (12 strings each) | 5 x (u32 attribute, u32 kind, f32 value)}
class CPropCharacteristic : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropCharacteristic)
public:
    using CPropBase::Load;
    void Load(CAr& ar) override;
    void Clear() override;
    int GetRecordCount() const override { return static_cast<int>(m_records.GetRecordCount()); }

    const PropCharacteristic* GetPropCharacteristic(int id, int level) const;
    const std::map<int, KeyCharacteristic>& GetMapKey() const { return m_mapKey; }
    const std::vector<PropCharacteristic*>& GetList() const { return m_records.Index(); }
    int GetPageResetCoin() const { return m_nResetCoin; }
    int GetHeader(int n) const { return n == 0 ? m_nHeader1 : m_nHeader2; }

private:
    CPropCharacteristic() = default;

    int m_nHeader1 = 0, m_nHeader2 = 0;
    int m_nResetCoin = 0;
    CRecordBlock<PropCharacteristic> m_records;
    std::map<int, KeyCharacteristic> m_mapKey;
};
DECLARE_PROP_GLOBAL(CPropCharacteristic)
