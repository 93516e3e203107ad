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

bool CBag::SerializePack(CAr& ar) {
    return CItem::SerializePack(ar);
}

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

bool CBag::ReadLoginPack(CAr& ar, bool botMode, int loginSize) {
    // Bytes enough for the id and the two sizes: the pack form empties the pack before anything can
    // fail. Fewer: it is emptied now, before the reads that fail.
    if (ar.GetBytesLeft() < 6) SetPackSize(loginSize, true);
    const unsigned id = ar.GetUnsigned();
    if (ar.IsShortRead()) {
        SetPackSize(loginSize, true);
        return false;
    }
    if (!botMode) SetId(id);
    // The slots read are registered however the read ends (a failure or the archive's exception).
    struct Register {
        CBag* bag;
        ~Register() { bag->RegisterSlotIds(); }
    } reg{this};
    return ReadPackForm(ar, GetNestingLevel(), true, botMode, loginSize);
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
