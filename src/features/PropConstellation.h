#pragma once
#include <map>
#include <string>

#include "data/PropBase.h"
#include "data/TableRows.h"

// One constellation step, keyed by main number, sub number and level.
struct PropConstellation {
    int mainNumber = 0;
    int subNumber = 0;
    int level = 0;
    ItemAttrModif effects[6];
    int values[6] = {};
    std::string name;
    int effectCount = 0; // the effects whose attribute id is not 0
    bool operator==(const PropConstellation&) const = default;
};

// configure/propconstellation.dat:
//   u32 count N | N x {u8 main | u8 sub | u8 level | 6 x (i32 attribute, i32 kind, f32 value) |
//                      6 x i32 | name (12 strings)}
// The step map is keyed main x 10000 + sub x 100 + level; a later step of a key replaces the earlier.
class CPropConstellation : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropConstellation)
public:
    using CPropBase::Load;
    void Load(CAr& ar) override;
    void Clear() override;
    int GetRecordCount() const override { return static_cast<int>(m_records.GetRecordCount()); }

    // Null outside the largest numbers read (the level from 1), else a map lookup.
    const PropConstellation* GetPropConstellation(int main, int sub, int level) const;
    // The step exists and has more than one effect.
    bool IsRandomModifValue(int main, int sub, int level) const;
    int GetMaxMain() const { return m_nMaxMain; }
    int GetMaxSub() const { return m_nMaxSub; }
    int GetMaxLevel() const { return m_nMaxLevel; }

private:
    CPropConstellation() = default;

    CRecordBlock<PropConstellation> m_records;
    std::map<int, PropConstellation*> m_mapStep;
    int m_nMaxMain = 0, m_nMaxSub = 0, m_nMaxLevel = 0;
};
DECLARE_PROP_GLOBAL(CPropConstellation)
