/*
 * Loads two tables from one file, character titles and then title colours, each placed in the
 * entry its own id or index names. Ids missing from the file leave default entries, so a lookup
 * can return a zeroed row and not null.
 */
#include "features/PropCharacterTitle.h"

#include "core/Ar.h"
#include "data/ProjectTables.h"

IMPLEMENT_PROP_INSTANCE(CPropCharacterTitle)

namespace {
constexpr const char* kName = "propcharactertitle";
} // namespace

void CPropCharacterTitle::Load(CAr& ar) {
    Clear();
    TableHead head = ReadHead(ar, 12 + 84 + 9 + 24, kName);
    m_vecTitle.assign(head.size, PropCharacterTitle());
    for (unsigned i = 0; i < head.count; ++i) {
        PropCharacterTitle title;
        // The full int is kept for placing the row, because titleId narrows it to 16 bits.
        const int id = ar.GetInt();
        title.titleId = static_cast<short>(id);
        // The file spends four bytes on this value; the low 16 bits are kept.
        title.value1 = static_cast<unsigned short>(ar.GetDWord());
        title.value2 = ar.GetInt();
        for (int b = 0; b < 7; ++b) {
            title.attributes[b] = ar.GetInt();
            title.applyKinds[b] = ar.GetInt();
            title.values[b] = ar.GetFloat();
        }
        title.value3 = ar.GetByte();
        title.value4 = ar.GetInt();
        title.value5 = ar.GetInt();
        title.name = ReadLangText(ar);
        title.description = ReadLangText(ar);
        PlaceAt(m_vecTitle, id, std::move(title), kName);
    }
    // The second header directly follows the last title. A colour takes 7 bytes: a one-byte index,
    // a u32 and a u16.
    head = ReadHead(ar, 7, kName);
    m_vecColor.assign(head.size, PropTitleColor());
    for (unsigned i = 0; i < head.count; ++i) {
        PropTitleColor color;
        color.colorIndex = ar.GetByte();
        color.color = static_cast<unsigned>(ar.GetDWord());
        color.value = ar.GetWord();
        PlaceAt(m_vecColor, color.colorIndex, color, kName);
    }
}

// ---- Installed by the floor list.
void InstallPropCharacterTitle() {
    AddProjectTable<CPropCharacterTitle>("configure/propcharactertitle.dat");
}
