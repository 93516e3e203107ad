/*
 * Loads relics, altars and slot levels from one stream and answers lookups by id or position. The
 * sections follow each other without markers, so each must be read to its end before the next
 * begins. Relics and altars go into lists sized by their heads, with the id as the index, while
 * slot levels are simply appended in file order.
 */
#include "features/PropRelics.h"

#include "core/Ar.h"
#include "data/ProjectTables.h"

IMPLEMENT_PROP_INSTANCE(CPropRelics)

namespace {
constexpr const char* kName = "proprelics";
} // namespace

void CPropRelics::Clear() {
    m_vecRelics.clear();
    m_vecAltar.clear();
    m_vecSlotLevel.clear();
    m_nSetting1 = m_nSetting2 = m_nInvenMax = 0;
}

void CPropRelics::Load(CAr& ar) {
    Clear();
    TableHead head = ReadHead(ar, 8 + 3 + 12 + 24 + 2 + 24, kName);
    // The list gets its full length of default records first, so an id nobody fills reads as a
    // zeroed relic, and GetRecordCount includes such gaps.
    m_vecRelics.assign(head.size, PropRelics());
    for (unsigned i = 0; i < head.count; ++i) {
        PropRelics relic;
        relic.relicId = static_cast<unsigned>(ar.GetDWord());
        relic.nextRelicId = static_cast<unsigned>(ar.GetDWord());
        relic.word1 = ar.GetWord();
        relic.byte1 = ar.GetByte();
        relic.kind = static_cast<unsigned>(ar.GetDWord());
        relic.expToNext = static_cast<unsigned>(ar.GetDWord());
        relic.value1 = static_cast<unsigned>(ar.GetDWord());
        for (PropRelics::Effect& effect : relic.effects) {
            effect.attribute = ar.GetWord();
            effect.applyKind = ar.GetWord();
            effect.value = ar.GetFloat();
        }
        relic.word2 = ar.GetWord();
        relic.name = ReadLangText(ar);
        relic.description = ReadLangText(ar);
        // The id is copied out before the relic is moved, so the slot does not depend on a
        // moved-from object.
        const unsigned at = relic.relicId;
        PlaceAt(m_vecRelics, at, std::move(relic), kName);
    }
    head = ReadHead(ar, 9, kName);
    m_vecAltar.assign(head.size, PropRelicsAltar());
    for (unsigned i = 0; i < head.count; ++i) {
        PropRelicsAltar altar;
        altar.altarId = static_cast<unsigned>(ar.GetDWord());
        altar.value = static_cast<unsigned>(ar.GetDWord());
        altar.value2 = ar.GetByte();
        PlaceAt(m_vecAltar, altar.altarId, altar, kName);
    }
    const int slots = ar.GetInt();
    // A zero or negative count gives no levels; a positive one goes through BoundedCount at 4
    // bytes a level. The three settings start right after the last level.
    const unsigned count = slots > 0 ? BoundedCount(ar, static_cast<unsigned>(slots), 4, kName) : 0;
    for (unsigned i = 0; i < count; ++i) m_vecSlotLevel.push_back(ar.GetInt());
    m_nSetting1 = ar.GetInt();
    m_nSetting2 = ar.GetInt();
    m_nInvenMax = ar.GetInt();
}

int CPropRelics::GetRelicsSlotOpenLevel(int slot) const {
    const int* level = EntryAt(m_vecSlotLevel, slot);
    return level ? *level : 0;
}

// ---- Installed by the floor list.
void InstallPropRelics() {
    AddProjectTable<CPropRelics>("configure/proprelics.dat");
}
