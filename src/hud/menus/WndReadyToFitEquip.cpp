#include "hud/menus/WndReadyToFitEquip.h"

#include <algorithm>

#include "ui/RootLayer.h"
#include "item/Container.h"
#include "item/use/ItemControl.h"
#include "item/use/NetMsgItem.h"
#include "ui/FactoryControl.h"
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
        m_pSlot = CFactoryControl::MakeItemControl(this, plat::core::Vec2(20, 20), kSlotId, nullptr,
                                                   plat::core::Vec2(0, 0), "ui_item_default_slot.png", 0);
        if (!m_pSlot) return;
        m_pSlot->SetTooltip(false); // the prompt's own buttons act on the offer
        addChild(m_pSlot);
    }
    m_pSlot->SetItem(m_vecItem.empty() ? nullptr : m_vecItem.back().get(), true, true, false, false, false);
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
