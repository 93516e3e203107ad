#pragma once
#include <string>
#include <vector>

#include "data/PropBase.h"
#include "data/TableRows.h"

// One agit, a guild hall fought over in the agit war.
struct PropAgit {
    int agitId = 0; // position in the file + 1
    int group = 0;
    int zoneId = 0;
    int value3 = 0;
    int minLevel = 0, maxLevel = 0;
    int values[4] = {};
    std::string text;
    int value10 = 0;
    std::string name;
    bool operator==(const PropAgit&) const = default;
};

// configure/propagitwar.dat:
//   u32 size word (not used) | u32 count N | N x {9 x i32 (group, zone, value, min level, max level,
//   4 values) | string | i32 | name (12 strings)} | i32 siege points to apply | i32 guild level | i32
class CPropAgitWar : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropAgitWar)
public:
    using CPropBase::Load;
    void Load(CAr& ar) override;
    void Clear() override {
        m_vecAgit.clear();
        m_nMinSiegePoint = m_nMinGuildLevel = m_nThird = 0;
    }
    int GetRecordCount() const override { return static_cast<int>(m_vecAgit.size()); }

    const std::vector<PropAgit>& GetData() const { return m_vecAgit; }
    const PropAgit* GetPropAgitFromZoneId(int zoneId) const;
    const PropAgit* GetPropAgitFromAgitId(int agitId) const;

    int m_nMinSiegePoint = 0;
    int m_nMinGuildLevel = 0;
    int m_nThird = 0;

private:
    CPropAgitWar() = default;

    std::vector<PropAgit> m_vecAgit;
};
DECLARE_PROP_GLOBAL(CPropAgitWar)
