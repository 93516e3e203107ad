#include "hud/menus/WndReadyToFitEquip.h"

#include <algorithm>

#include "app/shell/Resolution.h"
#include "ui/RootLayer.h"
#include "data/PropItem.h"
#include "item/Container.h"
#include "item/use/ItemControl.h"
#include "item/use/ItemExecuter.h"
#include "item/use/NetMsgItem.h"
#include "ui/FactoryControl.h"
#include "ui/Label.h"
#include "world/Mover2D.h"

// The layout tables' frame id of the window.
FRAME_WINDOW_IMPLEMENT(CWndReadyToFitEquip, 1470)

CWndReadyToFitEquip* CWndReadyToFitEquip::OpenWindow(const std::string& title, int, CItem* item) {
    if (!item) return nullptr;
    CWndReadyToFitEquip* window = GetInstance();
    if (!window) {
        CRootLayer::GetInstance()->OpenUIFrame("CWndReadyToFitEquip", 0, true, true);
        window = GetInstance();
    }
    if (!window) return nullptr;
    // At the bottom right, clear of the movement pad and the skill buttons' column.
    window->setPosition(static_cast<float>(g_uiResolution.GetRight()) - window->getContentSize().width - kRightGap,
                        static_cast<float>(g_uiResolution.GetBottom()) + kBottomGap);
    window->m_strTitle = title;
    window->m_vecItem.clear();
    window->AddEquipItem(item);
    return window;
}

void CWndReadyToFitEquip::AddEquipItem(CItem* item) {
    if (!item) return;
    const unsigned id = item->GetId();
    if (CMover2D* player = CMover2D::GetActMover()) {
        CBag* worn = player->GetContainer()->GetEquipment();
        for (int slot = 0; slot < worn->GetPackSize(); ++slot)
            if (const CItem* piece = worn->GetItemAt(slot); piece && piece->GetId() == id) return;
    }
    if (std::any_of(m_vecItem.begin(), m_vecItem.end(), [id](const auto& offered) { return offered->GetId() == id; }))
        return;
    auto copy = std::make_unique<CItem>();
    copy->Copy(item);
    m_vecItem.push_back(std::move(copy));
    ShowNewest();
}

void CWndReadyToFitEquip::ShowNewest() {
    if (!m_pSlot) {
        // The layout's slot; a layout without one gets a slot of the prompt's own.
        m_pSlot = dynamic_cast<CItemControl*>(GetNodeAt(kSlotId));
        if (!m_pSlot) {
            m_pSlot = CFactoryControl::MakeItemControl(this, plat::core::Vec2(20, 20), kSlotId, nullptr,
                                                       plat::core::Vec2(0, 0), "ui_item_default_slot.png", 0);
            if (!m_pSlot) return;
            addChild(m_pSlot);
        }
        m_pSlot->SetTooltip(false); // the prompt's own buttons act on the offer
    }
    CItem* shown = m_vecItem.empty() ? nullptr : m_vecItem.back().get();
    m_pSlot->SetItem(shown, true, true, false, false, false);
    if (CLabel* caption = GetCaption()) caption->setString(shown ? shown->GetName(true) : std::string());
}

void CWndReadyToFitEquip::OnButtonClick(plat::core::Ref*, int id) {
    if (id == kEquipId || id == kCancelId) Answer(id == kEquipId);
}

void CWndReadyToFitEquip::Answer(bool equip) {
    if (!m_vecItem.empty()) {
        // The player's own item of the offer's id: it may have gone since it was offered.
        CMover2D* player = CMover2D::GetActMover();
        CItem* own = equip && player ? player->GetItem(m_vecItem.back()->GetId()) : nullptr;
        m_vecItem.pop_back();
        if (own)
            if (CItemExecuter* executer = CItemExecuter::GetInstance())
                executer->UseItem(own, true, false, EquipPosition(own));
    }
    if (m_vecItem.empty()) {
        // Deleting the prompt ends this object: nothing of it is touched after.
        CRootLayer::GetInstance()->DeleteFrame("CWndReadyToFitEquip");
        return;
    }
    ShowNewest();
}

int CWndReadyToFitEquip::EquipPosition(CItem* item) {
    const PropItem* prop = item ? item->GetProp() : nullptr;
    CMover2D* player = CMover2D::GetActMover();
    CBag* worn = player ? player->GetEquipment() : nullptr;
    if (!prop || !worn || prop->equipPart < 0 || prop->equipPart >= worn->GetPackSize()) return 0;
    if (!worn->GetItemAt(prop->equipPart)) return prop->equipPart;
    if (prop->equipPart2 >= 0 && prop->equipPart2 < worn->GetPackSize() && !worn->GetItemAt(prop->equipPart2))
        return prop->equipPart2;
    return prop->equipPart;
}

namespace {

// A better item than the one worn is offered in the window.
const struct CEquipOfferRegistrar {
    CEquipOfferRegistrar() {
        CNetMsgItem::GetHooks().pfnOfferEquip = [](CItem* item) {
            if (CWndReadyToFitEquip* prompt = CWndReadyToFitEquip::GetInstance())
                prompt->AddEquipItem(item);
            else
                CWndReadyToFitEquip::OpenWindow("", 1, item);
        };
    }
} g_equipOfferRegistrar;

} // namespace
