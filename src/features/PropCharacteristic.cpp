/*
 * Loads the characteristics, one record per id and level, and groups them by id for lookup. The
 * records own the data, while the map holds plain pointers to them, so the two must be cleared and
 * rebuilt together.
 */
#include "features/PropCharacteristic.h"

#include "core/Ar.h"
#include "data/ProjectTables.h"

IMPLEMENT_PROP_INSTANCE(CPropCharacteristic)

void CPropCharacteristic::Clear() {
    m_nHeader1 = m_nHeader2 = m_nResetCoin = 0;
    m_records.Clear();
    m_mapKey.clear();
}

void CPropCharacteristic::Load(CAr& ar) {
    Clear();
    m_nHeader1 = ar.GetInt();
    m_nHeader2 = ar.GetInt();
    m_nResetCoin = ar.GetInt();
    const unsigned count = ReadCount(ar, 16 + 24 + 60, "propcharacteristic");
    // This file has no separate size word, so the count serves as both list size and record count.
    ReadByPosition(ar, m_records, count, count, "propcharacteristic", [](CAr& in, PropCharacteristic& c) {
        c.id = in.GetWord();
        c.requiredLevel = in.GetWord();
        c.level = in.GetWord();
        c.pointCost = static_cast<unsigned>(in.GetDWord());
        c.goldCost = static_cast<unsigned>(in.GetDWord());
        c.icon = in.GetWord();
        c.name = ReadLangText(in);
        c.description = ReadLangText(in);
        c.effects = ReadAttrModifList(in, 5);
    });
    // Grouping waits until every record is read. Pushing in list order keeps each id's levels in
    // file order.
    for (PropCharacteristic* record : m_records.Index())
        if (record) m_mapKey[record->id].levels.push_back(record);
}

const PropCharacteristic* CPropCharacteristic::GetPropCharacteristic(int id, int level) const {
    const KeyCharacteristic* key = MapFind(m_mapKey, id);
    // An unknown id ends here; a known id without that level gives null from the search below.
    if (!key) return nullptr;
    return FindFirst(key->levels, [level](const PropCharacteristic& c) { return c.level == level; });
}

// ---- Installed by the floor list.
void InstallPropCharacteristic() {
    AddProjectTable<CPropCharacteristic>("configure/propcharacteristic.dat");
}
