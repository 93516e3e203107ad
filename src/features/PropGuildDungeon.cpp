/*
 * Loads the guild boss dungeons into a map keyed by dungeon id and finds a dungeon from its boss.
 */
#include "features/PropGuildDungeon.h"

#include "core/Ar.h"
#include "data/ProjectTables.h"

IMPLEMENT_PROP_INSTANCE(CPropGuildDungeon)

void CPropGuildDungeon::Load(CAr& ar) {
    Clear();
    // Fourteen dwords and one byte for an empty image name: 14 x 4 + 1 = 57.
    const TableHead head = ReadHead(ar, 57, "propguilddungeon");
    for (unsigned i = 0; i < head.count; ++i) {
        PropGuildDungeon d;
        // The order of this list is the file order; moving an entry would put values into the
        // wrong fields.
        for (int* value : {&d.rowNumber, &d.spare1, &d.guildLevel, &d.bossIndex, &d.dungeonId, &d.summonLimit,
                           &d.summonCost, &d.spare2, &d.spare3})
            *value = static_cast<int>(ar.GetDWord());
        for (int& value : d.rewardItems) value = static_cast<int>(ar.GetDWord());
        d.image = CPropLanguage::ReadString(ar);
        m_mapDungeon[d.dungeonId] = std::move(d);
    }
}

int CPropGuildDungeon::GetBossIndex(int bossIndex) const {
    // Returns the map key, not the boss index passed in. The scan is linear because the map is
    // sorted by dungeon id.
    for (const auto& [id, dungeon] : m_mapDungeon)
        if (dungeon.bossIndex == bossIndex) return id;
    return -1;
}

// ---- Installed by the floor list.
void InstallPropGuildDungeon() {
    AddProjectTable<CPropGuildDungeon>("configure/propguilddungeon.dat");
}
