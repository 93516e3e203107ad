#pragma once
#include <string>
#include <vector>

#include "data/PropBase.h"
#include "data/TableRows.h"

// One relic: a step of an upgrade chain.
struct PropRelics {
    struct Effect {
        unsigned short attribute = 0;
        unsigned short applyKind = 0;
        float value = 0.0f;
        bool operator==(const Effect&) const = default;
    };
    unsigned relicId = 0;
    unsigned nextRelicId = 0; // 0: the last of its chain
    unsigned short word1 = 0;
    unsigned char byte1 = 0;
    unsigned kind = 0; // two equipped relics may not share a kind
    unsigned expToNext = 0;
    unsigned value1 = 0;
    Effect effects[3];
    unsigned short word2 = 0;
    std::string name, description;
    bool operator==(const PropRelics&) const = default;
};

struct PropRelicsAltar {
    unsigned altarId = 0;
    unsigned value = 0;
    unsigned char value2 = 0;
    bool operator==(const PropRelicsAltar&) const = default;
};

// configure/proprelics.dat:
//   u32 size word S1 | u32 count | {u32 id | u32 next id | u16 | u8 | u32 kind | u32 exp to next | u32 |
//     3 x (u16 attribute, u16 kind, f32 value) | u16 | name, description (12 strings each)}, entry [id]
//   u32 size word S2 | u32 count | {u32 altar id | u32 | u8}, entry [altar id]
//   i32 slot-level count M | M x i32 | 2 x i32 settings | i32 relic inventory size
class CPropRelics : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropRelics)
public:
    using CPropBase::Load;
    void Load(CAr& ar) override;
    void Clear() override;
    int GetRecordCount() const override { return static_cast<int>(m_vecRelics.size()); }

    // An entry no relic fills is a zeroed record; null outside the list.
    const PropRelics* GetPropRelics(int id) const { return EntryAt(m_vecRelics, id); }
    const PropRelicsAltar* GetPropRelicsAltar(int id) const { return EntryAt(m_vecAltar, id); }
    // 0 outside the list.
    int GetRelicsSlotOpenLevel(int slot) const;
    int GetRelicsInvenMax() const { return m_nInvenMax; }
    int GetSetting(int n) const { return n == 0 ? m_nSetting1 : n == 1 ? m_nSetting2 : 0; }

private:
    CPropRelics() = default;

    std::vector<PropRelics> m_vecRelics;
    std::vector<PropRelicsAltar> m_vecAltar;
    std::vector<int> m_vecSlotLevel;
    int m_nSetting1 = 0, m_nSetting2 = 0;
    int m_nInvenMax = 0;
};
DECLARE_PROP_GLOBAL(CPropRelics)
