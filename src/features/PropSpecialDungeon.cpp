/*
 * Loads the special dungeons and their reward counts, and answers entry and reward questions by
 * zone. Dungeons stay in file order because the window picks them by position, while rewards are
 * keyed by zone. Load reads the two limits, then the dungeons, then the rewards.
 */
#include "features/PropSpecialDungeon.h"

#include "core/Ar.h"
#include "data/ProjectTables.h"

IMPLEMENT_PROP_INSTANCE(CPropSpecialDungeon)

void CPropSpecialDungeon::Load(CAr& ar) {
    Clear();
    m_nClearMax = static_cast<int>(ar.GetDWord());
    m_nInviteMax = static_cast<int>(ar.GetDWord());
    // Fifteen 4-byte numbers make the 60, and the image string adds at least one byte.
    const unsigned count = ReadCount(ar, 60 + 1, "propspecialdungeon");
    AppendRows(ar, count, m_vecDungeon, [](CAr& in, PropSpecialDungeon& d) {
        for (int* value : {&d.recordNumber, &d.entryLevel, &d.zoneId, &d.entryItem, &d.shown1, &d.spare, &d.partySize,
                           &d.battlePower, &d.rewardItems[0], &d.rewardItems[1], &d.rewardItems[2], &d.spares[0],
                           &d.spares[1], &d.shown2, &d.shown3})
            *value = static_cast<int>(in.GetDWord());
        d.image = CPropLanguage::ReadString(in);
    });
    const unsigned rewards = ReadCount(ar, 12, "propspecialdungeon");
    for (unsigned i = 0; i < rewards; ++i) {
        PropSpecialDungeonReward row;
        row.zoneId = static_cast<int>(ar.GetDWord());
        row.itemIndex = static_cast<int>(ar.GetDWord());
        row.count = static_cast<int>(ar.GetDWord());
        m_mapReward[row.zoneId] = row;
    }
}

bool CPropSpecialDungeon::IsEnterLevel(int zoneId, int level) const {
    const PropSpecialDungeon* d =
        FindFirst(m_vecDungeon, [zoneId](const PropSpecialDungeon& r) { return r.zoneId == zoneId; });
    // The first row of the zone decides, and an unknown zone refuses entry at any level.
    return d && level >= d->entryLevel;
}

int CPropSpecialDungeon::GetRewardNum(int zoneId, int itemIndex) const {
    const PropSpecialDungeonReward* row = MapFind(m_mapReward, zoneId);
    // With a row of zone 7, item 100, count 5, item 100 gives 5 and item 101 gives 1, as does any
    // item of a zone without a row.
    return row && row->itemIndex == itemIndex ? row->count : 1;
}

// ---- Installed by the floor list.
void InstallPropSpecialDungeon() {
    AddProjectTable<CPropSpecialDungeon>("configure/propspecialdungeon.dat");
}
