/*
 * Reads the world map's zones and their names and answers lookups on them. Zones stay in file
 * order and are searched from the front, while names sit in slots indexed directly by id. Load
 * empties both before reading, so pointers handed out by earlier lookups do not survive it.
 */
#include "data/PropWorldMap.h"

#include "core/Ar.h"
#include "core/LogText.h"
#include "data/Project.h"

IMPLEMENT_PROP_INSTANCE(CPropWorldMap)

// "PropWorldMap 데이터 수정이 필요함." in code page 949.
const char* const CPropWorldMap::kMissingName =
    "PropWorldMap \xb5\xa5\xc0\xcc\xc5\xcd \xbc\xf6\xc1\xa4\xc0\xcc \xc7\xca\xbf\xe4\xc7\xd4.";

void CPropWorldMap::Clear() {
    m_vecGroups.clear();
    m_vecFieldBosses.clear();
    m_vecNames.clear();
}

void CPropWorldMap::Load(CAr& ar) {
    Clear();
    const unsigned zones = BoundedCount(ar, ar.GetUnsigned(), kZoneBytes, "propworldmap zones");
    ar.GetWord();
    for (unsigned i = 0; i < zones; ++i) {
        auto zone = std::make_unique<PropWorldMapGroup>();
        zone->nValue0 = ar.GetInt();
        zone->nId = ar.GetInt();
        zone->nReplaceGold = ar.GetInt();
        zone->nMarkKind = ar.GetByte();
        zone->nMapGroup = ar.GetByte();
        zone->nLeader = ar.GetByte();
        zone->bListMark = ar.GetBool();
        // Tested only after the whole entry is read, so a skipped entry leaves the reader at the
        // next one.
        if (zone->nValue0 > 0) m_vecGroups.push_back(std::move(zone));
    }
    const unsigned names = BoundedCount(ar, ar.GetUnsigned(), kMinNameBytes, "propworldmap names");
    // Sizes the slots before any name arrives; all start null, and a slot no record fills stays
    // null.
    m_vecNames.resize(ar.GetWord());
    for (unsigned i = 0; i < names; ++i) {
        auto name = std::make_unique<PropWorldMapGroupName>();
        name->nId = ar.GetInt();
        name->strName = CProject::ReadLangString(ar);
        name->strDescription = CProject::ReadLangString(ar);
        // Both texts are already read here, so dropping a record keeps the reader aligned. With 10
        // slots, ids 0 to 9 fit and id 10 is dropped.
        if (name->nId < 0 || static_cast<size_t>(name->nId) >= m_vecNames.size()) {
            CLogText::LogMobile(plat::core::kWarn, "propworldmap: name id %d outside the %zu slots, dropped", name->nId,
                                m_vecNames.size());
            continue;
        }
        // A later record with the same id replaces the earlier one and frees it.
        m_vecNames[static_cast<size_t>(name->nId)] = std::move(name);
    }
}

const PropWorldMapGroup* CPropWorldMap::GetWorldMapInfo(int id) const {
    if (id < 0) return nullptr;
    for (const auto& zone : m_vecGroups)
        if (zone->nId == id) return zone.get();
    return nullptr;
}

const PropWorldMapGroup* CPropWorldMap::GetWorldMapInfoGroup(int mapGroup) const {
    if (mapGroup < 0) return nullptr;
    for (const auto& zone : m_vecGroups)
        if (zone->nMapGroup == mapGroup && zone->nLeader == 1) return zone.get();
    return nullptr;
}

const PropWorldMapGroupName* CPropWorldMap::GetWorldMapName(int id) const {
    if (id < 0 || static_cast<size_t>(id) >= m_vecNames.size()) return nullptr;
    return m_vecNames[static_cast<size_t>(id)].get();
}

std::string CPropWorldMap::GetWorldMapString(int id) const {
    if (id < 0 || static_cast<size_t>(id) >= m_vecNames.size()) return {};
    const PropWorldMapGroupName* name = m_vecNames[static_cast<size_t>(id)].get();
    return name ? name->strName : std::string(kMissingName);
}

// A result of 0 can also come from a listed zone whose price is 0, so it does not prove the zone
// is missing.
int CPropWorldMap::GetQuestReplaceGold(int zoneId) const {
    const PropWorldMapGroup* zone = GetWorldMapInfo(zoneId);
    return zone ? zone->nReplaceGold : 0;
}
