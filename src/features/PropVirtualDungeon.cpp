/*
 * Reads the virtual dungeon's time limits, extension costs and suggested items from a binary
 * table, and registers that table for loading.
 */
#include "features/PropVirtualDungeon.h"

#include "core/Ar.h"
#include "data/ProjectTables.h"

IMPLEMENT_PROP_INSTANCE(CPropVirtualDungeon)

void CPropVirtualDungeon::Load(CAr& ar) {
    // Items are appended below, so a reload without this would keep the old ones too.
    Clear();
    m_nDailyFreeTime = ar.GetWord();
    m_nExtensionCash = static_cast<int>(ar.GetDWord());
    m_nExtensionTime = ar.GetWord();
    m_nExtensionTimeMax = ar.GetWord();
    const unsigned n = BoundedCount(ar, ar.GetByte(), 4, "propvirtualdungeon");
    for (unsigned i = 0; i < n; ++i) m_vecSuggested.push_back(static_cast<int>(ar.GetDWord()));
}

// ---- Installed by the floor list.
void InstallPropVirtualDungeon() {
    AddProjectTable<CPropVirtualDungeon>("configure/propvirtualdungeon.dat");
}
