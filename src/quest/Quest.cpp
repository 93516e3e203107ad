#include "quest/Quest.h"

#include "data/PropQuest.h"

PROPQUEST* CQuest::GetPropQuest() const {
    CPropQuest* table = CPropQuest::GetInstance();
    return table ? table->GetQuest(m_id) : nullptr;
}

bool CQuest::IsEmptyEndCondition(bool deliverCounts) const {
    const PROPQUEST* record = GetPropQuest();
    return record && record->IsEmptyEndCondition(deliverCounts);
}
