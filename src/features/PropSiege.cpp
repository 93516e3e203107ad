/*
 * Reads one siege record, not a list of them: a summary, an info block with four item rewards, and
 * a run of reward brackets at the end. There is no head, so the fixed fields are read strictly in
 * file order. The lookups then pick a bracket for a value or build a view item from a reward pair.
 */
#include "features/PropSiege.h"

#include "core/Ar.h"
#include "data/ProjectTables.h"

IMPLEMENT_PROP_INSTANCE(CPropSiege)

void CPropSiege::Load(CAr& ar) {
    Clear();
    for (int& value : m_summary.values) value = ar.GetInt();
    m_summary.rate = ar.GetFloat();
    m_summary.value = ar.GetInt();
    m_summary.word = ar.GetWord();
    for (unsigned& value : m_info.values) value = static_cast<unsigned>(ar.GetDWord());
    for (int r = 0; r < 4; ++r) {
        m_info.rewardItems[r] = static_cast<unsigned>(ar.GetDWord());
        m_info.rewardCounts[r] = static_cast<unsigned>(ar.GetDWord());
    }
    m_info.text1 = ReadLangText(ar);
    m_info.text2 = ReadLangText(ar);
    // A bracket takes at least 21 bytes: five 4-byte numbers and one byte for the string.
    const unsigned brackets = ReadCount(ar, 21, "propsiege");
    AppendRows(ar, brackets, m_info.rewards, [](CAr& in, PropSiegeReward& reward) {
        reward.threshold = static_cast<unsigned>(in.GetDWord());
        for (unsigned& value : reward.values) value = static_cast<unsigned>(in.GetDWord());
        reward.text = CPropLanguage::ReadString(in);
    });
}

const PropSiegeReward* CPropSiege::GetSiegeReward(unsigned value) const {
    // The file order decides: with thresholds 100, 50, 0 a value of 70 gets the 50 bracket, but
    // with 0 listed first every value would get that one.
    return FindFirst(m_info.rewards, [value](const PropSiegeReward& r) { return r.threshold <= value; });
}

ItemViewPtr CPropSiege::GetSiegeRewardItem(int index) const {
    ItemViewPtr item = NewViewItem();
    if (!item || index < 0 || index >= 4) return item;
    IItemView& view = ItemView();
    view.SetIndex(*item, static_cast<int>(m_info.rewardItems[index]));
    view.SetItemNum(*item, static_cast<int>(m_info.rewardCounts[index]));
    return item;
}

// ---- Installed by the floor list.
void InstallPropSiege() {
    AddProjectTable<CPropSiege>("configure/propsiege.dat");
}
