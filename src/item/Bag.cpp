#include "item/Bag.h"

#include "core/Ar.h"
#include "item/Container.h"

bool CBag::Serialize(CAr& ar) {
    if (ar.IsStoring()) {
        ar.PutBool(m_bBagFlag);
        WriteRecord(ar);
        return true;
    }
    m_bBagFlag = ar.GetBool();
    if (ar.IsShortRead()) return false;
    return ReadKeepingIds(false, [&] { return ReadRecord(ar, GetNestingLevel()); });
}

bool CBag::SerializePack(CAr& ar) { return CItem::SerializePack(ar); }

bool CBag::SerializeClient(CAr& ar) {
    if (ar.IsStoring()) {
        ar.PutUnsigned(GetId());
        WritePackForm(ar, true);
        return true;
    }
    const unsigned id = ar.GetUnsigned();
    if (ar.IsShortRead()) return false;
    SetId(id);
    return SerializePack(ar);
}

bool CBag::SerializeBotClient(CAr& ar) {
    if (ar.IsStoring()) return true;
    ar.GetUnsigned();
    if (ar.IsShortRead()) return false;
    return ReadKeepingIds(false, [&] { return ReadPackForm(ar, GetNestingLevel(), true, true); });
}

bool CBag::SetPackSize(int n, bool link) {
    if (!CItem::SetPackSize(n, link)) return false;
    m_nPackCount = GetPackSize();
    return true;
}

int CBag::GetCountSlotInItem() const {
    int count = 0;
    for (int i = 0; i < m_nPackCount; ++i) count += GetItemAt(i) ? 1 : 0;
    return count;
}

CItem* CBag::FindItemId(unsigned id) const {
    for (int i = 0; i < m_nPackCount; ++i)
        if (CItem* slot = GetItemAt(i); slot && slot->GetId() == id) return slot;
    return nullptr;
}
