#pragma once
#include <vector>

#include "data/PropBase.h"
#include "data/TableRows.h"

struct TreasureMapRewardItem {
    int value1 = 0, value2 = 0;
    void Init() { value1 = value2 = 0; }
    bool operator==(const TreasureMapRewardItem&) const = default;
};

struct PropTreasureMap {
    int id = 0;
    std::vector<TreasureMapRewardItem> rewards;
    bool operator==(const PropTreasureMap&) const = default;
};

// configure/proptreasuremap.dat: u32 size word S | u32 count | {u32 id | u8 n | n x (u32, u32)}, record i
// in entry i of a list of S.
class CPropTreasureMap : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropTreasureMap)
public:
    using CPropBase::Load;
    void Load(CAr& ar) override;
    void Clear() override { m_vecMap.clear(); }
    int GetRecordCount() const override { return static_cast<int>(m_vecMap.size()); }

    const PropTreasureMap* GetPropTreasureMap(int id) const {
        return FindFirst(m_vecMap, [id](const PropTreasureMap& m) { return m.id == id; });
    }
    const std::vector<PropTreasureMap>& GetData() const { return m_vecMap; }

private:
    CPropTreasureMap() = default;

    std::vector<PropTreasureMap> m_vecMap;
};
DECLARE_PROP_GLOBAL(CPropTreasureMap)
