/*
 * Keeps a timed buff whose item record is looked up anew by index when needed, while the record's
 * parameter is copied once at construction, so a later index change leaves that copy as it was.
 */
#include "world/BuffElem.h"

#include "data/PropItem.h"

CBuffElem::CBuffElem(int propIndex, float seconds, unsigned position, uint64_t key, int overlap, bool bible)
    : CTimer<double>(seconds, false), m_nPropIndex(propIndex), m_fDuration(seconds), m_dwPosition(position),
      m_nKey(key), m_nOverlap(overlap), m_bBible(bible) {
    if (const PropItem* prop = GetProp()) m_nRecordValue = prop->buffParam;
}

PropItem* CBuffElem::GetProp() const {
    CPropItem* table = CPropItem::GetInstance();
    return table ? table->GetPropItem(m_nPropIndex) : nullptr;
}

void CBuffElem::Restart(float seconds) {
    m_fDuration = seconds;
    Set(seconds, false);
}

int CBuffElem::GetGoodDeed() const {
    const PropItem* prop = GetProp();
    return prop ? prop->goodDeed : 0;
}
