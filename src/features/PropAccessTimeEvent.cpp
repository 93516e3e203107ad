/*
 * Loads the play-time rewards and, while reading them, finds the largest minutes value for
 * GetMaxRewardTime.
 */
#include "features/PropAccessTimeEvent.h"

#include "core/Ar.h"
#include "data/ProjectTables.h"

IMPLEMENT_PROP_INSTANCE(CPropAccessTimeEvent)

void CPropAccessTimeEvent::Load(CAr& ar) {
    Clear();
    // A row takes 22 bytes: three u16 and four u32.
    const unsigned count = ReadCount(ar, 22, "propaccesstimeevent");
    ReadByPosition(ar, m_records, count, count, "propaccesstimeevent", [this](CAr& in, PropAccessTimeEvent& r) {
        r.id = in.GetWord();
        r.minutes = in.GetWord();
        r.rewardKind = in.GetWord();
        for (int race = 1; race <= 2; ++race) {
            r.itemIds[race] = static_cast<int>(in.GetDWord());
            r.amounts[race] = static_cast<int>(in.GetDWord());
        }
        // Starts from the 0 that Clear sets, so a reload keeps no maximum from the former rows.
        if (r.minutes > m_nMaxMinutes) m_nMaxMinutes = r.minutes;
    });
}

// ---- Installed by the floor list.
void InstallPropAccessTimeEvent() {
    AddProjectTable<CPropAccessTimeEvent>("configure/propaccesstimeevent.dat");
}
