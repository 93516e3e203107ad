#include "item/Item.h"

#include "core/Ar.h"
#include "core/LogText.h"
#include "data/PropItem.h"
#include "edition/PrefixPath.h"
#include "render/ModelManager2D.h"
#include "resource/ResourcePath.h"

void CItem::SetIndex(int index) {
    if (index == m_nIndex) return;
    m_nIndex = index;
    m_pProp = nullptr;
    m_bPropLooked = false;
    for (ItemAttrModif& modif : m_aAttrModif) modif = ItemAttrModif{};
    PropItem* prop = GetProp();
    if (!prop) return;
    for (int i = 0; i < kBaseAttributes; ++i) m_aAttrModif[i] = prop->attrModif[i];
}

PropItem* CItem::GetProp() {
    if (m_nIndex == 0) return nullptr;
    if (!m_bPropLooked) {
        CPropItem* table = CPropItem::GetInstance();
        m_pProp = table ? table->GetPropItem(m_nIndex) : nullptr;
        m_bPropLooked = true;
    }
    return m_pProp;
}

bool CItem::IsSpiritItem() {
    constexpr int kKindSpirit = 24;
    const PropItem* prop = GetProp();
    return prop && prop->itemKind == kKindSpirit && m_nSpirit != 0;
}

CItem* CItem::GetItemAt(int slot) const {
    if (slot < 0 || static_cast<size_t>(slot) >= m_vecSlots.size()) return nullptr;
    return m_vecSlots[static_cast<size_t>(slot)].get();
}

void CItem::SetSlotCount(int slots) {
    m_vecSlots.resize(slots > 0 ? static_cast<size_t>(slots) : 0);
}

bool CItem::SetItemAt(int slot, std::unique_ptr<CItem> item) {
    if (slot < 0 || static_cast<size_t>(slot) >= m_vecSlots.size()) return false;
    m_vecSlots[static_cast<size_t>(slot)] = std::move(item);
    return true;
}

int CItem::GetCountAttrModifEx() const {
    int count = 0;
    while (count < kOptionAttributes && m_aAttrModifEx[count].nAttribute != 0) ++count;
    return count;
}

bool CItem::IsQuestItem() {
    if (m_dwFlag & kQuestItemFlag) return true;
    const PropItem* prop = GetProp();
    return prop && (prop->flags & kQuestItemFlag) != 0;
}

std::string CItem::GetAvatarPartsFileNamePngEx(int) const {
    constexpr int kAvatarModelType = 4;
    const CModelManager2D* models = CModelManager2D::GetInstance();
    const std::string model = models ? models->GetLabelName(kAvatarModelType, m_nIndex) : std::string();
    return MakePathWithDir(PrefixPath::gui, "equipped_mover/avatar/") + model + "_stop.bin";
}

bool CItem::ReadHead(CAr& ar) {
    m_dwId = ar.GetUnsigned();
    SetIndex(ar.GetWord());
    m_nItemNum = ar.GetWord();
    const unsigned flags = ar.GetWord();
    m_dwFlag = flags & 0xFF;
    m_nBelonging = static_cast<int>((flags >> 8) & 0xFF);
    m_nExpireTime = ar.GetInt64();
    m_nExtraInt = ar.GetInt();
    m_bLock = ar.GetBool();
    if (!ReadTail(ar)) return false;
    const PropItem* prop = GetProp();
    if (prop && prop->stackMax > 0 && m_nItemNum > prop->stackMax) m_nItemNum = prop->stackMax;
    return true;
}

bool CItem::ReadRecord(CAr& ar, int depth) {
    if (!ReadHead(ar)) return false;
    return ReadPack(ar, depth, false);
}

bool CItem::ReadTail(CAr& ar) {
    const PropItem* prop = GetProp();
    if (!prop) return !ar.IsShortRead();
    const int kind = prop->itemKind;
    if (prop->itemKind2 == 75 || kind == 37 || kind == 42) {
        m_nSpecialLevel = ar.GetByte();
    } else if (kind == 7) {
        m_dwColour = ar.GetUnsigned();
    } else if (kind == 10) {
        m_strOwnName = ar.GetString();
        m_dwColour = ar.GetUnsigned();
    } else if (kind == 31) {
        m_nSpecialLevel = ar.GetByte();
        m_strOwnName = ar.GetString();
        m_aAttrModif[0].nAttribute = ar.GetByte();
        m_aAttrModif[0].dValue = ar.GetFloat();
        m_aAttrModif[0].nValueType = 3;
    } else if (kind == 8 || kind == 9 || kind == 39 || kind == 54 || kind == 58 || kind == 68) {
        m_strOwnName = ar.GetString();
        m_dwColour = ar.GetUnsigned();
        m_nSpecialLevel = ar.GetByte();
        for (ItemAttrModif& modif : m_aAttrModif) {
            modif.nAttribute = ar.GetByte();
            modif.dValue = ar.GetFloat();
            modif.nValueType = 3;
        }
        for (ItemAttrModif& modif : m_aAttrModifEx) {
            modif.nAttribute = ar.GetByte();
            modif.nValueType = ar.GetByte();
            modif.byFlag = ar.GetByte();
            modif.dValue = ar.GetFloat();
        }
        m_nSlateExp = ar.GetUInt64();
        m_nExtraValue1 = ar.GetUInt64();
        m_nExtraValue2 = ar.GetUInt64();
    }
    return !ar.IsShortRead();
}

bool CItem::ReadPack(CAr& ar, int depth, bool bag) {
    const int size = ar.GetByte();
    if (bag) m_nOpenCount = ar.GetByte();
    if (size == 0 || ar.IsShortRead()) return !ar.IsShortRead();
    if (depth >= kMaxPackDepth) {
        CLogText::LogMobile(4, "item %u: packs nested deeper than %d are not read", m_dwId, kMaxPackDepth);
        return false;
    }
    m_vecSlots.clear();
    SetSlotCount(size);
    const int filled = ar.GetByte();
    for (int i = 0; i < filled && !ar.IsShortRead(); ++i) {
        const int slot = ar.GetByte();
        auto child = std::make_unique<CItem>();
        if (!child->ReadRecord(ar, depth + 1)) return false;
        if (!SetItemAt(slot, std::move(child)))
            CLogText::LogMobile(4, "item %u: a record for slot %d of a pack of %d is dropped", m_dwId, slot, size);
    }
    return !ar.IsShortRead();
}

bool CItem::SerializeBag(CAr& ar) {
    m_bBagFlag = ar.GetBool();
    if (!ReadHead(ar)) return false;
    return ReadPack(ar, 0, true);
}
