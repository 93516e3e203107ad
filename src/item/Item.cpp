#include "item/Item.h"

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
