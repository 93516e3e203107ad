/*
 * Reads connection rewards and keeps those of the language configured at load time, so a later
 * language change shows only after another load.
 */
#include "features/PropHookConnectReward.h"

#include "core/Ar.h"
#include "data/ProjectTables.h"

IMPLEMENT_PROP_INSTANCE(CPropHookConnectReward)

void CPropHookConnectReward::Load(CAr& ar) {
    Clear();
    const int language = ConfiguredLanguage();
    // Two bytes, two ints and five pairs of 6 bytes: 2 + 8 + 30 = 40.
    const TableHead head = ReadHead(ar, 40, "prophookconnectreward");
    for (unsigned i = 0; i < head.count; ++i) {
        PropHookConnectReward reward;
        const int recordLanguage = ar.GetByte();
        reward.step = ar.GetByte();
        reward.value1 = ar.GetInt();
        reward.value2 = ar.GetInt();
        // Filled together, so the same index in both lists names one item and its count.
        CFieldList<int, 5> items;
        CFieldList<short, 5> counts;
        for (int p = 0; p < 5; ++p) {
            const int item = ar.GetInt();
            const short count = static_cast<short>(ar.GetWord());
            // A pair is dropped whole, which closes gaps: with only pairs 1 and 3 valid, they end
            // up at 0 and 1. A count word above 32767 turns negative in the cast, 40000 becoming
            // -25536, and is dropped too.
            if (item <= 0 || count <= 0) continue;
            items.Add(item);
            counts.Add(count);
        }
        if (recordLanguage != language) continue; // another language's record, read in step
        reward.itemIds = items.Vector();
        reward.itemCounts = counts.Vector();
        m_vecReward.push_back(std::move(reward));
    }
}

// ---- Installed by the floor list.
void InstallPropHookConnectReward() {
    AddProjectTable<CPropHookConnectReward>("configure/prophookconnectreward.dat");
}
