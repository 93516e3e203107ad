#include "quest/Quest.h"

#include "combat/AIAutoCollect.h"
#include "data/PropQuest.h"

PROPQUEST* CQuest::GetPropQuest() const {
    CPropQuest* table = CPropQuest::GetInstance();
    return table ? table->GetQuest(m_id) : nullptr;
}

bool CQuest::IsEmptyEndCondition(bool deliverCounts) const {
    const PROPQUEST* record = GetPropQuest();
    return record && record->IsEmptyEndCondition(deliverCounts);
}

namespace {

// The auto collecting for a quest stops once the quest is complete.
const struct CQuestCompleteRegistrar {
    CQuestCompleteRegistrar() {
        CAIAutoCollect::SetQuestCompleteHook([](const CQuest* quest) { return quest->IsComplete(); });
    }
} g_questCompleteRegistrar;

} // namespace
