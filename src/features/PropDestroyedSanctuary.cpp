/*
 * Loads dungeon zones and two reward lists, then answers which zone matches an id, text id or
 * level and kind, and what an entry costs at a given hour. The three lists follow one another in
 * the stream, so each must be read completely before the next header. Language overrides are
 * merged into the zone while it loads, which leaves the cost functions with a single base soul and
 * rule to look at. The zone lookups return the first match in list order, or null.
 */
#include "features/PropDestroyedSanctuary.h"

#include "core/Ar.h"
#include "core/LocalTime.h"
#include "data/ProjectTables.h"

IMPLEMENT_PROP_INSTANCE(CPropDestroyedSanctuary)

namespace {
constexpr const char* kName = "propintegrationreward";
// The terms follow the read order of a zone; the 1 stands for the name, and each of the 12
// language pairs takes 6 bytes, a word and an int. The total is 141.
constexpr unsigned kZoneSize = 4 + 2 + 8 + 8 + 2 + 4 + 8 + 32 + 1 + 12 * 6;
} // namespace

void CPropDestroyedSanctuary::Load(CAr& ar) {
    Clear();
    const int language = ConfiguredLanguage();
    TableHead head = ReadHead(ar, kZoneSize, kName);
    // The list takes its length from the size word, not the record count, so entries no row fills
    // keep their default values and still count in GetSize.
    m_vecZone.assign(head.size, PropDestroyedSanctuary());
    for (unsigned i = 0; i < head.count; ++i) {
        PropDestroyedSanctuary zone;
        zone.zoneId = ar.GetInt();
        zone.firstByte = ar.GetByte();
        zone.dungeonKind = ar.GetByte();
        for (int& value : zone.values) value = ar.GetInt();
        zone.requiredLevel = ar.GetInt();
        zone.thirdValue = ar.GetInt();
        zone.baseSoul = ar.GetWord();
        zone.costRule = ar.GetInt();
        zone.band1Start = ar.GetByte();
        zone.band1End = ar.GetByte();
        zone.band1Cost = ar.GetWord();
        zone.band2Start = ar.GetByte();
        zone.band2End = ar.GetByte();
        zone.band2Cost = ar.GetWord();
        for (int& value : zone.eightValues) value = ar.GetInt();
        zone.name = CPropLanguage::ReadString(ar);
        // Every pair is read to stay aligned, but only the configured language's is applied. With
        // a base soul of 10 and rule 1, a pair of 0 and 2 keeps the soul at 10 and sets the rule
        // to 2. The band costs are not touched.
        for (int l = 0; l < CPropLanguage::kLanguageColumns; ++l) {
            const int soul = ar.GetWord();
            const int rule = ar.GetInt();
            if (l != language || language == 0) continue;
            if (soul != 0) zone.baseSoul = soul;
            if (rule > 0) zone.costRule = rule;
        }
        PlaceAt(m_vecZone, i, std::move(zone), kName);
    }

    head = ReadHead(ar, 6, kName);
    m_vecRewardOpen.assign(head.size, PropRewardOpen());
    for (unsigned i = 0; i < head.count; ++i) {
        PropRewardOpen open;
        open.id = ar.GetByte();
        // The cast makes the byte signed whatever type GetChar returns, so 0xFF reads as -1.
        for (int& value : open.values) value = static_cast<int8_t>(ar.GetChar());
        // Placed by the id in the row, unlike the zones and the reward list, which go by row
        // number.
        PlaceAt(m_vecRewardOpen, open.id, open, kName);
    }

    head = ReadHead(ar, 51, kName);
    m_vecRewardList.assign(head.size, PropRewardList());
    for (unsigned i = 0; i < head.count; ++i) {
        PropRewardList list;
        // The third key comes first in the stream, so these three reads must not be reordered to
        // match the struct.
        list.thirdKey = ar.GetByte();
        list.firstKey = ar.GetByte();
        list.secondKey = ar.GetByte();
        for (unsigned& value : list.values) value = static_cast<unsigned>(ar.GetDWord());
        PlaceAt(m_vecRewardList, i, list, kName);
    }
}

const PropDestroyedSanctuary* CPropDestroyedSanctuary::GetDestroyedSanctuaryZone(unsigned zoneId) const {
    return FindFirst(m_vecZone,
                     [zoneId](const PropDestroyedSanctuary& z) { return static_cast<unsigned>(z.zoneId) == zoneId; });
}

const PropDestroyedSanctuary* CPropDestroyedSanctuary::GetDestroyedSanctuaryZoneTextId(int textId) const {
    return FindFirst(m_vecZone, [textId](const PropDestroyedSanctuary& z) { return z.GetZoneTextId() == textId; });
}

const PropDestroyedSanctuary* CPropDestroyedSanctuary::GetDestroyedSanctuary(int level, int kind) const {
    return FindFirst(m_vecZone, [level, kind](const PropDestroyedSanctuary& z) {
        return z.requiredLevel == level && z.dungeonKind == kind;
    });
}

bool CPropDestroyedSanctuary::IsFingerDestroyedSanctuaryZone(unsigned zoneId) const {
    const PropDestroyedSanctuary* zone = GetDestroyedSanctuaryZone(zoneId);
    // Level 25 passes and 26 does not; an unknown zone gives false.
    return zone && zone->requiredLevel < 26;
}

bool CPropDestroyedSanctuary::IsInfinityTowerZone(int textId) const {
    const PropDestroyedSanctuary* zone = GetDestroyedSanctuaryZoneTextId(textId);
    return zone && zone->dungeonKind == PropDestroyedSanctuary::kInfinityTower;
}

int CPropDestroyedSanctuary::GetUseSoul(const PropDestroyedSanctuary* record) const {
    return record ? GetUseSoulAt(record, local_t().tm_hour) : 0;
}

int CPropDestroyedSanctuary::GetUseSoulAt(const PropDestroyedSanctuary* record, int hour) {
    if (!record) return 0;
    if (record->costRule == PropDestroyedSanctuary::kBaseCostAlways) return record->baseSoul;
    // Bands include the start hour and exclude the end: 9 to 12 covers 9, 10 and 11, and 0 to 0
    // covers nothing. Band 1 wins where the two overlap.
    if (record->band1Start <= hour && hour < record->band1End) return record->band1Cost;
    if (record->band2Start <= hour && hour < record->band2End) return record->band2Cost;
    return record->baseSoul;
}

const PropRewardList* CPropDestroyedSanctuary::GetRewardList(int first, int second, int third) const {
    return FindFirst(m_vecRewardList, [=](const PropRewardList& l) {
        return l.firstKey == first && l.secondKey == second && l.thirdKey == third;
    });
}

// ---- Installed by the floor list.
void InstallPropDestroyedSanctuary() {
    AddProjectTable<CPropDestroyedSanctuary>("configure/propintegrationreward.dat");
}
