#include "features/PropGameNotice.h"

#include "core/Ar.h"
#include "data/ProjectTables.h"

IMPLEMENT_PROP_INSTANCE(CPropGameNotice)

void CPropGameNotice::Load(CAr& ar) {
    Clear();
    const TableHead head = ReadHead(ar, 20 + 2 + 12 + 1, "propgamenotice");
    ReadIdIndex(
        ar, m_records, head, "propgamenotice",
        [](CAr& in, PropGameNotice& n) {
            for (int* value : {&n.id, &n.shortcutFrame, &n.shortcutTab, &n.spare, &n.contentId}) *value = in.GetInt();
            n.icon = CPropLanguage::ReadString(in);
            n.optionLabel = CPropLanguage::ReadString(in);
            n.text = ReadLangText(in);
            n.timeDependent = in.GetBool();
        },
        [](const PropGameNotice& n) { return n.id; });
    // The clock tests these each half hour; the flags are the file's, so they are gathered once.
    for (int type = 1; type < 32; ++type) {
        const PropGameNotice* record = m_records.At(type);
        if (record && record->timeDependent) m_uTimeDependent |= uint32_t{1} << type;
    }
}

// ---- Installed by the floor list.
void InstallPropGameNotice() {
    AddProjectTable<CPropGameNotice>("configure/propgamenotice.dat");
}
