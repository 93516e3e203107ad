/*
 * Loads the punitive-force raids, keeping them in file order because a raid's position is its
 * difficulty.
 */
#include "features/PropPunitiveForce.h"

#include "core/Ar.h"
#include "data/ProjectTables.h"

IMPLEMENT_PROP_INSTANCE(CPropPunitiveForce)

void CPropPunitiveForce::Load(CAr& ar) {
    Clear();
    // The smallest record takes 109 bytes: 18 double words, an empty name and nine ints.
    const unsigned count = ReadCount(ar, 72 + 1 + 36, "proppunitiveforce");
    ReadByPosition(ar, m_records, count, count, "proppunitiveforce", [](CAr& in, PropPunitiveForce& r) {
        // The order of the pointers is the file order, not the order of the members' names or
        // uses. These 8 values and the two groups of 5 make up the 18.
        for (int* value : {&r.recordNumber, &r.minLevel, &r.maxLevel, &r.zoneId, &r.clearRewardCount, &r.spare1[0],
                           &r.spare1[1], &r.recommendedPower})
            *value = static_cast<int>(in.GetDWord());
        for (int& value : r.rewardItems) value = static_cast<int>(in.GetDWord());
        for (int& value : r.spare2) value = static_cast<int>(in.GetDWord());
        r.name = CPropLanguage::ReadString(in);
        for (PropClearReward& reward : r.clearRewards) {
            reward.clears = in.GetInt();
            reward.itemIndex = in.GetInt();
            reward.itemCount = in.GetInt();
        }
    });
}

// ---- Installed by the floor list.
void InstallPropPunitiveForce() {
    AddProjectTable<CPropPunitiveForce>("configure/proppunitiveforce.dat");
}
