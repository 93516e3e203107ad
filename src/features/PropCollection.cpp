/*
 * Reads zone groups and collectable monsters from one archive and answers lookups over both. Load
 * empties the two lists and then reads groups before monsters, an order fixed by the shared
 * stream. Both lookups scan in file order, so the earliest matching row wins when keys repeat.
 */
#include "features/PropCollection.h"

#include <vector>

#include "core/Ar.h"
#include "core/LogText.h"
#include "data/ProjectTables.h"

IMPLEMENT_PROP_INSTANCE(CPropCollection)

namespace {
constexpr const char* kName = "propcollection";
constexpr int kRefused = -1;
} // namespace

void CPropCollection::Load(CAr& ar) {
    Clear();
    AppendRows(ar, ReadCount(ar, 56, kName), m_vecGroup, [](CAr& in, PropCollectionGroup& group) {
        group.zoneId = in.GetInt();
        CFieldList<int, 10> monsters;
        // All ten slots are read whatever they hold, which keeps the gold field after them
        // aligned. Slots 5, 0, 7 become {5, 7}, so slot positions are not kept.
        for (int m = 0; m < 10; ++m) {
            const int monster = in.GetInt();
            if (monster > 0) monsters.Add(monster);
        }
        group.monsters = monsters.Vector();
        group.rewardGold = in.GetInt();
        group.value1 = in.GetInt();
        group.value2 = in.GetInt();
    });
    AppendRows(ar, ReadCount(ar, 16 + 1 + 8 + 24 + 1, kName), m_vecMonster, [](CAr& in, PropCollectionMonster& m) {
        m.monsterId = in.GetInt();
        m.value1 = in.GetInt();
        m.value2 = in.GetInt();
        m.collectionItem = in.GetInt();
        m.text = CPropLanguage::ReadString(in);
        m.value3 = in.GetInt();
        m.value4 = in.GetInt();
        m.bonuses = ReadAttrModifList(in, 2);
        const int levels = in.GetByte();
        for (int l = 0; l < levels; ++l) {
            const int amount = in.GetInt();
            if (l < PropCollectionMonster::kMaxLevels) m.levelAmounts[l] = amount;
        }
        // A level indexes the record's needed counts, of which it holds five: a row asking more levels is
        // read in step and refused.
        if (levels > PropCollectionMonster::kMaxLevels)
            CLogText::LogMobile(plat::core::kWarn, "table %s: monster %d asks %d levels, more than %d: refused", kName,
                                m.monsterId, levels, PropCollectionMonster::kMaxLevels);
        m.levelCount = levels > PropCollectionMonster::kMaxLevels ? kRefused : levels;
    });
    // The row callback can only fill a row, not drop it, so refused rows are appended first and
    // swept out here.
    std::erase_if(m_vecMonster, [](const PropCollectionMonster& m) { return m.levelCount == kRefused; });
}

const PropCollectionMonster* CPropCollection::GetPropCollectionMonster(int collectionItem, int monsterId) const {
    return FindFirst(m_vecMonster, [=](const PropCollectionMonster& m) {
        // A zero argument switches its half off, and either half is enough: (7, 20) returns the
        // first row with item 7 or monster 20.
        return (collectionItem != 0 && m.collectionItem == collectionItem) ||
               (monsterId != 0 && m.monsterId == monsterId);
    });
}

int CPropCollection::GetRewardGold(int zoneId) const {
    const PropCollectionGroup* group =
        FindFirst(m_vecGroup, [zoneId](const PropCollectionGroup& g) { return g.zoneId == zoneId; });
    // An unknown zone and a zone with no gold both give 0.
    return group ? group->rewardGold : 0;
}

// ---- Installed by the floor list.
void InstallPropCollection() {
    AddProjectTable<CPropCollection>("configure/propcollection.dat");
}
