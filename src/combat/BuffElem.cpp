/*
 * Looks the prop record up by index at every call, so a changed index takes effect at once.
 */
#include "combat/BuffElem.h"

#include "data/PropItem.h"

PropItem* CBuffElem::GetProp() const {
    CPropItem* table = CPropItem::GetInstance();
    return table ? table->GetPropItem(m_nPropIndex) : nullptr;
}

int CBuffElem::GetGoodDeed() const {
    const PropItem* prop = GetProp();
    return prop ? prop->goodDeed : 0;
}
