/*
 * Loads the PvP tiers with the buff and help-call settings, then builds two more views of the same
 * rows: by race, and by race and group. Tiers live in m_records, and the other lists hold pointers
 * to them, so all three are cleared and rebuilt together. Lookups by level go through the group,
 * and the buff times are worked out in seconds of the day.
 */
#include "features/PropTier.h"

#include "core/Ar.h"
#include "core/LocalTime.h"
#include "core/LogText.h"
#include "data/ProjectTables.h"

IMPLEMENT_PROP_INSTANCE(CPropTier)

namespace {
constexpr const char* kName = "proptier";
// The smallest tier is 96 bytes; 48 covers four 12-byte bonuses, 24 the three reward pairs, and
// the single 1 and the final 12 are strings at one byte each.
constexpr unsigned kTierSize = 3 + 4 + 1 + 48 + 4 + 24 + 12;
} // namespace

void CPropTier::Clear() {
    m_records.Clear();
    m_mapGroup.clear();
    for (auto& list : m_avecRace) list.clear();
    m_nWantedGold = m_nLimitPoint = m_nTierLimitExp = m_nBuffMinutes = 0;
    for (int& value : m_anBuffStart) value = 0;
    m_nHelpCallItem = m_nHelpCallCount = m_nHelpCallTime = 0;
}

void CPropTier::Load(CAr& ar) {
    Clear();
    for (int* value : {&m_nWantedGold, &m_nLimitPoint, &m_nTierLimitExp, &m_nBuffMinutes}) *value = ar.GetInt();
    for (int& value : m_anBuffStart) value = ar.GetInt();
    for (int* value : {&m_nHelpCallItem, &m_nHelpCallCount, &m_nHelpCallTime}) *value = ar.GetInt();
    const unsigned count = ReadCount(ar, kTierSize, kName);
    // The file has no size word here, so the count serves as both list size and row count.
    ReadByPosition(ar, m_records, count, count, kName, [](CAr& in, PropTier& tier) {
        tier.race = in.GetByte();
        tier.group = in.GetByte();
        tier.level = in.GetByte();
        tier.expGoal = static_cast<unsigned>(in.GetDWord());
        tier.icon = CPropLanguage::ReadString(in);
        tier.bonuses = ReadAttrModifList(in, 4);
        tier.gold = static_cast<unsigned>(in.GetDWord());
        CFieldList<int, 3> items, numbers;
        for (int p = 0; p < 3; ++p) {
            const int item = static_cast<int>(in.GetDWord());
            const int number = static_cast<int>(in.GetDWord());
            // Both numbers are read before the test, so a skipped pair still leaves the stream at
            // the next one. Pairs (101, 5), (0, 3), (102, 1) give items 101, 102 and counts 5, 1,
            // still matched by index.
            if (item == 0 || number == 0) continue;
            items.Add(item);
            numbers.Add(number);
        }
        tier.rewardItems = items.Vector();
        tier.rewardCounts = numbers.Vector();
        tier.title = ReadLangText(in);
    });
    for (PropTier* tier : m_records.Index()) {
        if (!tier) continue;
        // The race is a byte from the file and indexes an array of three lists, so values from 3
        // up must stop here.
        if (tier->race < 0 || tier->race >= kRaces) {
            CLogText::LogMobile(plat::core::kWarn, "table %s: a tier of race %d is listed by position only", kName,
                                tier->race);
            continue;
        }
        m_avecRace[tier->race].push_back(tier);
        // The group is a byte, at most 255, so keys of different races cannot meet: race 2, group
        // 5 is 2005. The first tier of a key creates its group.
        PropTierGroup& group = m_mapGroup[1000 * tier->race + tier->group];
        group.group = tier->group;
        group.tiers.push_back(tier);
    }
}

const PropTier* CPropTier::GetPropTier(int race, int group, int level) const {
    const PropTierGroup* tiers = GetPropTierGroup(race, group);
    if (!tiers) return nullptr;
    return FindFirst(tiers->tiers, [level](const PropTier& tier) { return tier.level == level; });
}

std::string CPropTier::GetPropTierTitle(int race, int group, int level) const {
    const PropTier* tier = GetPropTier(race, group, level);
    return tier ? tier->title : std::string();
}

const std::vector<PropTier*>& CPropTier::GetVecTier(int race) const {
    // Static, so that the returned reference outlives the call.
    static const std::vector<PropTier*> none;
    return race >= 0 && race < kRaces ? m_avecRace[race] : none;
}

int CPropTier::GetRemainTierBuffTime(int& soon) const {
    const tm now = local_t();
    return GetRemainTierBuffTimeAt(now.tm_hour * 3600 + now.tm_min * 60 + now.tm_sec, soon);
}

int CPropTier::GetRemainTierBuffTimeAt(int now, int& soon) const {
    soon = 0;
    // In 64 bits: the settings come from the file and may be anything.
    const long long duration = m_nBuffMinutes * 60LL;
    for (int b = 0; b < 2; ++b) {
        const long long start = m_anBuffStart[2 * b] * 3600LL + m_anBuffStart[2 * b + 1] * 60LL;
        if (start - now > 0 && start - now <= 600) soon = static_cast<int>(start - now);
        // The start counts as running and the end does not. With a start at 12:00 (43200) and 30
        // minutes, 43000 sets soon to 200 and returns 0 unless the other window runs, while 43500
        // returns 1500.
        if (start <= now && now < start + duration) return static_cast<int>(start + duration - now);
    }
    return 0;
}

// ---- Installed by the floor list.
void InstallPropTier() {
    AddProjectTable<CPropTier>("configure/proptier.dat");
}
