/*
 * Loads the achievements into a list indexed by id, groups their ids by sub key, then loads the
 * level rows into a second list. Both sections come from one stream, so the first must be read to
 * its end before the second head.
 */
#include "features/PropAchievement.h"

#include "core/Ar.h"
#include "data/ProjectTables.h"

IMPLEMENT_PROP_INSTANCE(CPropAchievement)

namespace {
constexpr const char* kName = "propachievement";
} // namespace

void CPropAchievement::Load(CAr& ar) {
    Clear();
    // The smallest row: the fixed fields plus one byte for each of the 24 strings.
    TableHead head = ReadHead(ar, 4 + 3 + 8 + 1 + 12 + 1 + 24 + 24, kName);
    m_vecAchievement.assign(head.size, PropAchievement());
    for (unsigned i = 0; i < head.count; ++i) {
        PropAchievement a;
        a.id = static_cast<unsigned short>(ar.GetInt());
        a.inUse = ar.GetByte();
        a.flag1 = ar.GetBool();
        a.value1 = ar.GetByte();
        a.group = static_cast<unsigned char>(ar.GetInt());
        a.subKey = static_cast<unsigned short>(ar.GetInt());
        a.chain = ar.GetBool();
        a.value2 = static_cast<unsigned char>(ar.GetInt());
        a.goal = ar.GetInt();
        a.gold = ar.GetInt();
        a.flag2 = ar.GetBool();
        a.item1 = ar.GetInt();
        a.count1 = static_cast<short>(ar.GetInt());
        a.item2 = ar.GetInt();
        a.count2 = static_cast<short>(ar.GetInt());
        a.value3 = ar.GetInt();
        a.points = static_cast<short>(ar.GetInt());
        a.name = ReadLangText(ar);
        a.description = ReadLangText(ar);
        // The whole row is read by now, so skipping it leaves the stream at the next one. Testing
        // before the sub key map is filled keeps out ids that have no entry in the list.
        if (!SlotInside(a.id, m_vecAchievement.size(), kName)) continue;
        m_mapSubkey[a.subKey].ids.push_back(a.id);
        m_vecAchievement[a.id] = std::move(a);
    }
    head = ReadHead(ar, 8, kName);
    m_vecLevel.assign(head.size, PropAchievementLevel());
    for (unsigned i = 0; i < head.count; ++i) {
        PropAchievementLevel level;
        level.level = ar.GetInt();
        level.value = ar.GetInt();
        PlaceAt(m_vecLevel, level.level, level, kName);
    }
}

const PropAchievementLevel* CPropAchievement::GetPropAchievementLevel(int level) const {
    // Comparing the row's own level makes a gap in the list give null for a level other than 0,
    // since an unfilled entry holds level 0.
    return FindFirst(m_vecLevel, [level](const PropAchievementLevel& row) { return row.level == level; });
}

// ---- Installed by the floor list.
void InstallPropAchievement() {
    AddProjectTable<CPropAchievement>("configure/propachievement.dat");
}
