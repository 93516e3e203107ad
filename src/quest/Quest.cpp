/*
 * Holds the parts of a quest that reach beyond its own fields: the lookup of its table record, its
 * archive form, and the notice given before the object is destroyed.
 */
#include "quest/Quest.h"

#include "combat/AIAutoCollect.h"
#include "core/Ar.h"
#include "data/PropQuest.h"
#include "world/PlayerBot.h"

PROPQUEST* CQuest::GetPropQuest() const {
    CPropQuest* table = CPropQuest::GetInstance();
    return table ? table->GetQuest(m_id) : nullptr;
}

bool CQuest::IsEmptyEndCondition(bool deliverCounts) const {
    const PROPQUEST* record = GetPropQuest();
    return record && record->IsEmptyEndCondition(deliverCounts);
}

void CQuest::OnQuestGone(const CQuest* quest) {
    if (CAIAutoCollect* collect = CAIAutoCollect::m_pInstance) collect->ForgetQuest(quest);
    if (CPlayerBot* bot = CPlayerBot::m_pInstance) bot->ForgetQuest(quest);
}

void CQuest::SerializeStatus(CAr& ar) {
    if (ar.IsLoading()) {
        m_byStatus = ar.GetByte();
        // A done quest's record ends with the status byte, so the counters keep what they held.
        // The writing branch makes the same test, and the two must match or the reader loses its
        // place. Status 4 does carry counters.
        if (m_byStatus == STATUS_COMPLETE) return;
        for (int& kill : m_anKill) kill = ar.GetWord();
        m_byTrailing = ar.GetByte();
        return;
    }
    ar.PutByte(m_byStatus);
    if (m_byStatus == STATUS_COMPLETE) return;
    // Counters are 16-bit in the archive, so they must stay within 65535. The trace flag and the
    // sub-objective are not part of the record.
    for (int kill : m_anKill) ar.PutWord(static_cast<unsigned short>(kill));
    ar.PutByte(m_byTrailing);
}

void CQuest::Serialize(CAr& ar) {
    m_id.Serialize(ar);
    SerializeStatus(ar);
}

// ---- Installed by the floor list.
void InstallQuest() {
    // The auto collecting for a quest stops once the quest is complete.
    CAIAutoCollect::SetQuestCompleteHook([](const CQuest* quest) { return quest->IsComplete(); });
}
