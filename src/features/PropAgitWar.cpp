/*
 * Loads the agits in file order, then the three war-wide numbers that follow the last row. The
 * lookups scan the rows and return the first match, or null; the pointer leads into m_vecAgit, so
 * it does not outlive the next Load or Clear.
 */
#include "features/PropAgitWar.h"

#include "core/Ar.h"
#include "data/ProjectTables.h"

IMPLEMENT_PROP_INSTANCE(CPropAgitWar)

void CPropAgitWar::Load(CAr& ar) {
    Clear();
    const TableHead head = ReadHead(ar, 36 + 1 + 4 + 12, "propagitwar");
    int position = 0;
    AppendRows(ar, head.count, m_vecAgit, [&position](CAr& in, PropAgit& agit) {
        // The file holds no agit id: the first row becomes 1, the second 2.
        agit.agitId = ++position;
        // The order of this list is the order of the fields in the file.
        for (int* value : {&agit.group, &agit.zoneId, &agit.value3, &agit.minLevel, &agit.maxLevel})
            *value = in.GetInt();
        for (int& value : agit.values) value = in.GetInt();
        agit.text = CPropLanguage::ReadString(in);
        agit.value10 = in.GetInt();
        agit.name = ReadLangText(in);
    });
    m_nMinSiegePoint = ar.GetInt();
    m_nMinGuildLevel = ar.GetInt();
    m_nThird = ar.GetInt();
}

const PropAgit* CPropAgitWar::GetPropAgitFromZoneId(int zoneId) const {
    return FindFirst(m_vecAgit, [zoneId](const PropAgit& a) { return a.zoneId == zoneId; });
}

const PropAgit* CPropAgitWar::GetPropAgitFromAgitId(int agitId) const {
    return FindFirst(m_vecAgit, [agitId](const PropAgit& a) { return a.agitId == agitId; });
}

// ---- Installed by the floor list.
void InstallPropAgitWar() {
    AddProjectTable<CPropAgitWar>("configure/propagitwar.dat");
}
