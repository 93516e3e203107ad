/*
 * Loads treasure maps, each an id with a variable number of reward pairs, into a list sized by the
 * head. Rows are placed by position and not by id, which is why GetPropTreasureMap searches.
 */
#include "features/PropTreasureMap.h"

#include <algorithm>

#include "core/Ar.h"
#include "data/ProjectTables.h"

IMPLEMENT_PROP_INSTANCE(CPropTreasureMap)

void CPropTreasureMap::Load(CAr& ar) {
    Clear();
    const TableHead head = ReadHead(ar, 5, "proptreasuremap");
    m_vecMap.assign(head.size, PropTreasureMap());
    for (unsigned i = 0; i < head.count; ++i) {
        PropTreasureMap map;
        map.id = static_cast<int>(ar.GetDWord());
        const int n = ar.GetByte();
        // The reservation is capped by the pairs that can still follow: a count of 200 with 80
        // bytes left reserves 10.
        map.rewards.reserve(std::min<size_t>(static_cast<size_t>(n), RemainingBytes(ar) / 8));
        for (int r = 0; r < n; ++r) {
            TreasureMapRewardItem item;
            item.value1 = static_cast<int>(ar.GetDWord());
            item.value2 = static_cast<int>(ar.GetDWord());
            map.rewards.push_back(item);
        }
        PlaceAt(m_vecMap, i, std::move(map), "proptreasuremap");
    }
}

// ---- Installed by the floor list.
void InstallPropTreasureMap() {
    AddProjectTable<CPropTreasureMap>("configure/proptreasuremap.dat");
}
