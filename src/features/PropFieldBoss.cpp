/*
 * Loads the field bosses into an id-indexed block and the reward bands into a vector, then
 * searches both. The two lists follow each other in one stream, so the boss reader must take its
 * fields in exact file order for the band head to be found. Lookups are linear scans that stop at
 * the first match.
 */
#include "features/PropFieldBoss.h"

#include "core/Ar.h"
#include "data/ProjectTables.h"

IMPLEMENT_PROP_INSTANCE(CPropFieldBoss)

namespace {
constexpr const char* kName = "propfieldboss";
} // namespace

void CPropFieldBoss::Load(CAr& ar) {
    Clear();
    // The 19 bytes run from id to spare, then come 1 for the image, 2 for the zone and 24 for
    // twelve reward words: 46 at least.
    const TableHead head = ReadHead16(ar, 19 + 1 + 2 + 24, kName); // an empty image name
    ReadIdIndex(
        ar, m_records, head, kName,
        [](CAr& in, PropFieldBoss& boss) {
            boss.id = in.GetWord();
            boss.monsterId = in.GetWord();
            boss.flag = in.GetBool();
            boss.firstSpawnHour = in.GetWord();
            boss.spawnInterval = in.GetWord();
            boss.shownNumber = in.GetInt();
            boss.moveCost = in.GetWord();
            boss.rewardItem = in.GetWord();
            boss.spare = in.GetWord();
            boss.image = CPropLanguage::ReadString(in);
            boss.zoneId = in.GetWord();
            for (int& reward : boss.rewards) reward = in.GetWord();
        },
        [](const PropFieldBoss& boss) { return boss.id; });
    const TableHead bands = ReadHead16(ar, 8, kName);
    AppendRows(ar, bands.count, m_vecBand, [](CAr& in, PropBossRewardNum& band) {
        band.lowRank = in.GetWord();
        band.highRank = in.GetWord();
        band.count = in.GetWord();
        band.bonus = in.GetWord();
    });
}

const PropFieldBoss* CPropFieldBoss::FindPropFieldBoss(int monsterId) const {
    return FindFirst(m_records.Index(), [monsterId](const PropFieldBoss& b) { return b.monsterId == monsterId; });
}

int CPropFieldBoss::GetBossItemNum(int rank, bool bonus) const {
    // Rank 0 is turned away before the search, since a band whose low rank is 0 would otherwise
    // hold it.
    if (rank == 0) return 0;
    // Both ends belong to the band: with bands 1-1 and 2-5, rank 5 falls in the second. Where
    // bands overlap, the one earlier in the file wins.
    const PropBossRewardNum* band =
        FindFirst(m_vecBand, [rank](const PropBossRewardNum& b) { return b.lowRank <= rank && rank <= b.highRank; });
    if (!band) return 0;
    // A band with count 3 and bonus 2 gives 5 with the bonus and 3 without.
    return band->count + (bonus ? band->bonus : 0);
}

// ---- Installed by the floor list.
void InstallPropFieldBoss() {
    AddProjectTable<CPropFieldBoss>("configure/propfieldboss.dat");
}
