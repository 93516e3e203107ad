/*
 * Loads the bible-war data and answers lookups on it. One file holds a summary, four record tables
 * and a single buff id back to back, so Load must read them in exactly the file's order. After the
 * tables are in, a second pass numbers the ratings within each race, and GetBibleFindAttrIndex
 * depends on those numbers. The lookups walk the id indexes, whose entries can be null.
 */
#include "features/PropBibleWar.h"

#include "core/Ar.h"
#include "data/ActivePlayer.h"
#include "data/ProjectTables.h"

IMPLEMENT_PROP_INSTANCE(CPropBibleWar)

namespace {
constexpr const char* kName = "propbiblewar";
} // namespace

void CPropBibleWar::Clear() {
    m_summary = PropBibleWarSummary();
    m_wars.Clear();
    m_settings.Clear();
    m_ratings.Clear();
    m_regens.Clear();
    m_nBalanceBuff = 0;
}

void CPropBibleWar::Load(CAr& ar) {
    Clear();
    for (unsigned& value : m_summary.values) value = static_cast<unsigned>(ar.GetDWord());
    ReadIdIndex(
        ar, m_wars, ReadHead(ar, 18, kName), kName,
        [](CAr& in, PropBibleWar& war) {
            war.id = in.GetWord();
            for (unsigned& value : war.values) value = static_cast<unsigned>(in.GetDWord());
        },
        [](const PropBibleWar& war) { return war.id; });
    // The size is a 2-byte id, four u32 (16), seven floats (28) and three pairs of ints (24), 70
    // bytes a record.
    ReadIdIndex(
        ar, m_settings, ReadHead(ar, 2 + 16 + 28 + 24, kName), kName,
        [](CAr& in, PropBibleSetting& s) {
            s.id = in.GetWord();
            s.group = static_cast<unsigned>(in.GetDWord());
            s.bibleId = static_cast<unsigned>(in.GetDWord());
            s.optionKind = static_cast<unsigned>(in.GetDWord());
            s.optionParam = static_cast<unsigned>(in.GetDWord());
            for (double& value : s.optionValues) value = in.GetFloat();
            for (auto& position : s.positions) {
                // The file stores coordinates as integers; they are converted here, not
                // reinterpreted as float bits.
                position[0] = static_cast<float>(in.GetInt());
                position[1] = static_cast<float>(in.GetInt());
            }
        },
        [](const PropBibleSetting& s) { return s.id; });
    ReadIdIndex(
        ar, m_ratings, ReadHead(ar, 12 + 12, kName), kName,
        [](CAr& in, PropBibleRating& r) {
            r.id = in.GetWord();
            r.race = in.GetByte();
            r.grade = in.GetByte();
            r.minimum = static_cast<unsigned>(in.GetDWord());
            r.maximum = static_cast<unsigned>(in.GetDWord());
            r.name = ReadLangText(in);
        },
        [](const PropBibleRating& r) { return r.id; });
    m_nBalanceBuff = static_cast<unsigned>(ar.GetDWord());
    const TableHead regens = ReadHead(ar, 10, kName);
    ReadByPosition(ar, m_regens, regens.size, regens.count, kName, [](CAr& in, PropBibleRegen& r) {
        r.id = in.GetWord();
        r.x = static_cast<unsigned>(in.GetDWord());
        r.y = static_cast<unsigned>(in.GetDWord());
    });
    // Ordinals count within a race, restarting when the race changes along the ids.
    int counter = 0, race = 0;
    // The index runs by id, so numbering follows ids and not file order. Races 1, 1, 2, 2 get
    // ordinals 0, 1, 0, 1. A race must hold one unbroken run of ids: if it came back after another
    // race, its count would start at 0 again.
    for (PropBibleRating* rating : m_ratings.Index()) {
        if (!rating) continue;
        if (rating->race != race) {
            counter = 0;
            race = rating->race;
        }
        rating->ordinal = counter++;
    }
}

const PropBibleSetting* CPropBibleWar::GetPropBibleSetting(unsigned bibleId) const {
    return FindFirst(m_settings.Index(), [bibleId](const PropBibleSetting& s) { return s.bibleId == bibleId; });
}

const PropBibleRating* CPropBibleWar::GetPropBibleRating(int race, unsigned value) const {
    const PropBibleRating* candidate = nullptr;
    for (const PropBibleRating* rating : m_ratings.Index()) {
        if (!rating || rating->race != race) continue;
        // Remembers the latest bracket of the race, so a value outside them all still gets one.
        // With brackets 0-99 and 100-199, 50 stops at the first, while 250 runs to the end and
        // returns the second.
        candidate = rating;
        if (rating->minimum <= value && value <= rating->maximum) break;
    }
    return candidate;
}

int CPropBibleWar::GetBibleFindAttrIndex(int race, unsigned value) const {
    const PropBibleRating* rating = GetPropBibleRating(race, value);
    // 0 is also the ordinal of a race's first rating, so callers can't tell that apart from a race
    // without ratings.
    return rating ? rating->ordinal : 0;
}

bool CPropBibleWar::IsDebuff() const {
    const IActivePlayer* player = GetActivePlayer();
    // Without an active player, or outside the zone, the answer is false before any buff is looked
    // up.
    if (!player || !player->IsInBibleWarZone()) return false;
    return player->HasBuffOfGroup(static_cast<int>(m_summary.Get(PropBibleWarSummary::kDebuffItem)));
}

// ---- Installed by the floor list.
void InstallPropBibleWar() {
    AddProjectTable<CPropBibleWar>("configure/propbiblewar.dat");
}
