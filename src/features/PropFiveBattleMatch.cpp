/*
 * Reads a short summary and then three lists, for match kinds, rewards and buffs, into blocks
 * indexed by position. The summary has no head of its own and must be read first. Each list passes
 * both its size and its count on, because the block can have more records than the file supplies.
 */
#include "features/PropFiveBattleMatch.h"

#include "core/Ar.h"
#include "data/ProjectTables.h"

IMPLEMENT_PROP_INSTANCE(CPropFiveBattleMatch)

namespace {
constexpr const char* kName = "propfivebattlematch";
} // namespace

void CPropFiveBattleMatch::Load(CAr& ar) {
    Clear();
    m_summary.value1 = ar.GetWord();
    m_summary.dailyLimit = ar.GetWord();
    m_summary.value3 = ar.GetInt();
    // Two bytes, three dwords, the players byte, a word and two more dwords: 2 + 12 + 1 + 2 + 8 =
    // 25.
    TableHead head = ReadHead(ar, 25, kName);
    // Records carry no key here; the file order is the index, so the first one read is match kind
    // 1 for GetMatchInfo.
    ReadByPosition(ar, m_infos, head.size, head.count, kName, [](CAr& in, PropFiveBattleMatchInfo& info) {
        info.bytes[0] = in.GetByte();
        info.bytes[1] = in.GetByte();
        for (unsigned& value : info.dwords) value = static_cast<unsigned>(in.GetDWord());
        info.players = in.GetByte();
        info.word = in.GetWord();
        for (unsigned& value : info.more) value = static_cast<unsigned>(in.GetDWord());
    });
    // The 21 fixed bytes are five single bytes, two floats and two dwords.
    head = ReadHead(ar, 21 + CPropLanguage::kLanguageColumns, kName); // twelve empty texts at least
    ReadByPosition(ar, m_rewards, head.size, head.count, kName, [](CAr& in, PropFiveBattleMatchReward& r) {
        r.id = in.GetByte();
        r.period = in.GetByte();
        r.rank = in.GetFloat();
        r.value4 = in.GetByte();
        r.percent = in.GetFloat();
        r.rewardKind = in.GetByte();
        r.itemIndex = static_cast<unsigned>(in.GetDWord());
        r.itemCount = static_cast<unsigned>(in.GetDWord());
        r.icon = in.GetByte();
        r.text = ReadLangText(in);
    });
    // Three bytes, three modifiers of 12 bytes and the closing dword: 43 in all.
    head = ReadHead(ar, 3 + 36 + 4, kName);
    ReadByPosition(ar, m_buffs, head.size, head.count, kName, [](CAr& in, PropAdvantageBuff& b) {
        for (int& value : b.bytes) value = in.GetByte();
        for (ItemAttrModif& modif : b.modifs) modif = ReadAttrModif(in);
        b.closing = static_cast<unsigned>(in.GetDWord());
    });
}

// ---- Installed by the floor list.
void InstallPropFiveBattleMatch() {
    AddProjectTable<CPropFiveBattleMatch>("configure/propfivebattlematch.dat");
}
