/*
 * Fills a map by key from records of four integers and looks them up; each load empties it first,
 * which ends pointers from earlier lookups.
 */
#include "data/PropSubQuestSummary.h"

#include "core/Ar.h"

IMPLEMENT_PROP_INSTANCE(CPropSubQuestSummary)

void CPropSubQuestSummary::Load(CAr& ar) {
    Clear();
    // Read only to move past it to the record count.
    ar.GetUnsigned();
    const unsigned count = BoundedCount(ar, ar.GetUnsigned(), kRecordBytes, "propsubquestsummary");
    for (unsigned r = 0; r < count; ++r) {
        PropSubQuestSummary s;
        s.nValue0 = ar.GetInt();
        s.nKey = ar.GetInt();
        s.wFrameId = static_cast<uint16_t>(ar.GetInt());
        s.nTabId = ar.GetInt();
        m_mapSummaries[s.nKey] = s;
    }
}

const PropSubQuestSummary* CPropSubQuestSummary::GetPropSubQuestSummary(int key) const {
    auto it = m_mapSummaries.find(key);
    return it != m_mapSummaries.end() ? &it->second : nullptr;
}
