/*
 * Reads the labyrinth table into three area summaries, a list of labyrinths and a list of rewards.
 * Load empties both lists and then takes every part strictly in file order, because only that
 * order tells the fields apart. The word lists inside the records go through ReadWords.
 */
#include "features/PropLabyrinth.h"

#include "core/Ar.h"
#include "core/LogText.h"
#include "data/ProjectTables.h"

IMPLEMENT_PROP_INSTANCE(CPropLabyrinth)

namespace {

constexpr const char* kName = "proplabyrinth";

// u8 n and n words; the first `room` kept.
template <class Store> void ReadWords(CAr& ar, int room, Store store) {
    const int n = ar.GetByte();
    for (int i = 0; i < n; ++i) {
        const int word = ar.GetWord();
        // A word without room is still read, so that the next field starts at the right byte. With
        // n = 12 and room = 10, words 0 to 9 are stored, 10 and 11 are dropped and one warning is
        // logged.
        if (i < room) store(i, word);
    }
    if (n > room)
        CLogText::LogMobile(plat::core::kWarn, "table %s: a list of %d words has room for %d", kName, n, room);
}

} // namespace

void CPropLabyrinth::Load(CAr& ar) {
    Refresh();
    for (int a = 0; a < 3; ++a) {
        PropLabyrinthSummary& area = m_aSummary[a];
        area = PropLabyrinthSummary();
        area.weeklyHours = ar.GetWord();
        area.chargeItem = ar.GetWord();
        area.third = ar.GetWord();
        // Area 1 has two more words and the table value follows it, ahead of area 2: 3 + 3 + 2 + 1
        // + 3 = 12 words.
        if (a == 1) {
            area.further[0] = ar.GetWord();
            area.further[1] = ar.GetWord();
            m_nTableValue = ar.GetWord();
        }
    }
    // The 25 bytes are eight words, the type byte and two double words: 16 + 1 + 8.
    const unsigned count = ReadCount(ar, 25 + 1 + 1, kName); // no drops, an empty image name
    ReadByPosition(ar, m_labyrinths, count, count, kName, [](CAr& in, PropLabyrinth& l) {
        l.id = in.GetWord();
        l.instanceType = in.GetByte();
        l.shown1 = in.GetWord();
        l.spare1 = in.GetWord();
        l.spare2 = in.GetWord();
        l.zoneId = in.GetWord();
        l.entryItem = in.GetWord();
        l.entryItemCount = in.GetWord();
        l.goldCost = static_cast<int>(in.GetDWord());
        l.shown2 = static_cast<int>(in.GetDWord());
        l.rewardId = in.GetWord();
        ReadWords(in, PropLabyrinth::kMaxDrops, [&l](int i, int word) { l.drops[i] = word; });
        l.image = CPropLanguage::ReadString(in);
    });
    // The smallest reward takes 5 bytes: the id word and three list counts of 0.
    const unsigned rewards = ReadCount(ar, 5, kName);
    ReadByPosition(ar, m_rewards, rewards, rewards, kName, [](CAr& in, PropLabyrinthReward& r) {
        r.id = in.GetWord();
        CFieldList<int, PropLabyrinthReward::kMaxCommon> common;
        ReadWords(in, PropLabyrinthReward::kMaxCommon, [&common](int, int word) { common.Add(word); });
        r.common = common.Vector();
        // The race number is the index, so entry 0 stays empty.
        for (int race = 1; race <= 2; ++race) {
            CFieldList<int, PropLabyrinthReward::kMaxRaceItems> items;
            ReadWords(in, PropLabyrinthReward::kMaxRaceItems, [&items](int, int word) { items.Add(word); });
            r.raceItems[race] = items.Vector();
        }
    });
}

// Rewards are stored by file position, so an id has to be searched for; an unknown one gives null.
const PropLabyrinthReward* CPropLabyrinth::GetReward(int rewardId) const {
    return FindFirst(m_rewards.Index(), [rewardId](const PropLabyrinthReward& r) { return r.id == rewardId; });
}

// ---- Installed by the floor list.
void InstallPropLabyrinth() {
    AddProjectTable<CPropLabyrinth>("configure/proplabyrinth.dat");
}
