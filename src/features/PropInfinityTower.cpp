/*
 * Reads the tower's skill rows and then a fixed run of ints from one stream.
 */
#include "features/PropInfinityTower.h"

#include "core/Ar.h"
#include "data/ProjectTables.h"

IMPLEMENT_PROP_INSTANCE(CPropInfinityTower)

void CPropInfinityTower::Load(CAr& ar) {
    Clear();
    // One byte, two ints and twelve empty strings: 21 bytes at least.
    const unsigned count = ReadCount(ar, 9 + 12, "propinfinitytower");
    AppendRows(ar, count, m_vecSkill, [](CAr& in, SkillData& skill) {
        skill.key = in.GetByte();
        skill.value1 = in.GetInt();
        skill.value2 = in.GetInt();
        skill.name = ReadLangText(in);
    });
    // No count precedes these; the array's length sets how many ints are read.
    for (int& value : m_anTowerValue) value = ar.GetInt();
}

// ---- Installed by the floor list.
void InstallPropInfinityTower() {
    AddProjectTable<CPropInfinityTower>("configure/propinfinitytower.dat");
}
