/*
 * Loads the notices into a block indexed by each record's own id, so a later record with the same
 * id takes over the index entry.
 */
#include "data/features/PropGameNotice.h"

#include "core/Ar.h"
#include "data/ProjectTables.h"

IMPLEMENT_PROP_INSTANCE(CPropGameNotice)
REGISTER_PROJECT_TABLE("configure/propgamenotice.dat", CPropGameNotice)

void CPropGameNotice::Load(CAr& ar) {
    Clear();
    const TableHead head = ReadHead(ar, 20 + 2 + 12 + 1, "propgamenotice");
    ReadIdIndex(ar, m_records, head, "propgamenotice", [](CAr& in, PropGameNotice& n) {
        // The pointer list is in file order; reordering it would put values in the wrong fields.
        for (int* value : {&n.id, &n.shortcutFrame, &n.shortcutTab, &n.spare, &n.contentId}) *value = in.GetInt();
        n.icon = CPropLanguage::ReadString(in);
        n.optionLabel = CPropLanguage::ReadString(in);
        n.text = ReadLangText(in);
        n.timeDependent = in.GetBool();
    }, [](const PropGameNotice& n) { return n.id; });
}
