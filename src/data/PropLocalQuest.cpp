/*
 * Loads the regional quests and finds them by id, and group headings by number. One vector owns
 * the quests and a second holds plain pointers to them by id, so both must be filled and cleared
 * together. Headings are stored in order of appearance, so looking one up by a quest's group
 * relies on the file numbering its groups 0, 1, 2 in sequence.
 */
#include "data/PropLocalQuest.h"

#include "core/Ar.h"
#include "core/LogText.h"
#include "data/Project.h"

IMPLEMENT_PROP_INSTANCE(CPropLocalQuest)

void CPropLocalQuest::Clear() {
    m_vecRecords.clear();
    m_vecQuests.clear();
    m_vecGroupNames.clear();
    m_nLocalMaxNum = 0;
}

void CPropLocalQuest::Load(CAr& ar) {
    Clear();
    m_nLocalMaxNum = ar.GetWord();
    m_vecQuests.assign(ar.GetWord(), nullptr);
    const unsigned count = BoundedCount(ar, ar.GetWord(), kMinRecordBytes, "proplocalquest");
    // A group read from a byte is never -1, so the first record always reads a heading.
    int previousGroup = -1;
    for (unsigned r = 0; r < count; ++r) {
        auto q = std::make_unique<PropLocalQuest>();
        q->nId = ar.GetWord();
        q->nLevel = ar.GetWord();
        q->nRace = ar.GetByte();
        q->nGroup = ar.GetByte();
        q->fExpRate = ar.GetFloat();
        q->nZone = ar.GetWord();
        q->nTarget = ar.GetWord();
        q->nGoal = ar.GetWord();
        q->nGold = static_cast<int>(ar.GetUnsigned());
        q->nRewardItem = ar.GetWord();
        q->nRewardCount = ar.GetWord();
        q->strName = CProject::ReadLangString(ar);
        q->strDescription = CProject::ReadLangString(ar);
        // This must come before the id check: a dropped record's heading is still in the stream
        // and still takes its place in the list.
        if (q->nGroup != previousGroup) m_vecGroupNames.push_back(CProject::ReadLangString(ar));
        previousGroup = q->nGroup;
        if (static_cast<size_t>(q->nId) >= m_vecQuests.size()) {
            CLogText::LogMobile(plat::core::kWarn, "proplocalquest: quest id %d outside the %zu slots, dropped", q->nId,
                                m_vecQuests.size());
            continue;
        }
        // The pointer stays good after the move below, since only ownership changes hands.
        m_vecQuests[static_cast<size_t>(q->nId)] = q.get();
        m_vecRecords.push_back(std::move(q));
    }
}

const PropLocalQuest* CPropLocalQuest::GetLocalQuest(int id) const {
    if (id < 0 || static_cast<size_t>(id) >= m_vecQuests.size()) return nullptr;
    return m_vecQuests[static_cast<size_t>(id)];
}

std::string CPropLocalQuest::GetGroupName(int group) const {
    if (group < 0 || static_cast<size_t>(group) >= m_vecGroupNames.size()) return {};
    return m_vecGroupNames[static_cast<size_t>(group)];
}
