/*
 * Reads and writes a control's hit points over an attribute map in which an absent attribute
 * counts as 0.
 */
#include "combat/AttrCtrl.h"

#include "combat/AttrMask.h"
#include "core/Ar.h"

double CAttrCtrl::GetValue(int attribute) const {
    auto found = m_mapValues.find(attribute);
    return found == m_mapValues.end() ? 0.0 : found->second;
}

void CAttrCtrl::SerializeAround(CAr& ar) {
    if (ar.IsStoring()) {
        ar.PutUnsigned(MaskAttrValue(static_cast<float>(GetValue(kHP))));
        ar.PutUnsigned(MaskAttrValue(static_cast<float>(GetValue(kMaxHP))));
        return;
    }
    // The order must match the storing branch: hit points first, then the maximum.
    SetCurValue(kHP, UnmaskAttrValue(ar.GetUnsigned()));
    SetCurValue(kMaxHP, UnmaskAttrValue(ar.GetUnsigned()));
}

void CAttrStructure::Serialize(CAr& ar) {
    if (ar.IsLoading()) SetCurValue(kHP, ar.GetFloat());
}
