/*
 * Queues better gear for the player and shows it one piece at a time. Each offer is copied to the
 * back of the queue, the front copy fills the slot and caption, and an answer removes it and moves
 * on to the next. Offers come from two hooks set at install, one for a single item and one that
 * scans the inventory; both add to an open prompt or go through OpenWindow, which may turn the
 * item down. Because the queue holds copies, equipping first finds the player's own item again by
 * id.
 */
#include "menus/WndReadyToFitEquip.h"

#include <algorithm>
#include <map>

#include "core/Registered.h"
#include "data/PropBlockWnd.h"
#include "data/PropItem.h"
#include "hud/ComingManager.h"
#include "item/Container.h"
#include "itemuse/ItemControl.h"
#include "itemuse/ItemExecuter.h"
#include "itemuse/NetMsgItem.h"
#include "shell/Resolution.h"
#include "ui/FactoryControl.h"
#include "ui/Label.h"
#include "ui/RootLayer.h"
#include "world/Mover2D.h"
#include "world/User2D.h"
#include "world/UserAddInfo.h"

// The layout tables' frame id of the window.
FRAME_WINDOW_IMPLEMENT(CWndReadyToFitEquip, 1470)

namespace {

// The battle power the offers compare (0 without its floor).
int ItemPower(CItem* item) {
    // The hook is read anew on each call. Without it every power is 0, so ties decide:
    // LevelUpBetterItem then offers items for empty parts only.
    auto power = CNetMsgItem::GetHooks().pfnItemPower;
    return power && item ? power(item) : 0;
}

} // namespace

IMPLEMENT_REGISTERED_SLOT(CWndReadyToFitEquip::MakingCheck, s_pfnMaking, CWndReadyToFitEquip::SetMakingCheck)

CWndReadyToFitEquip* CWndReadyToFitEquip::OpenWindow(const std::string& title, int, CItem* item) {
    if (!item) return nullptr;
    if (s_pfnMaking && s_pfnMaking(item->GetIndex())) return nullptr;
    if (CPropBlockWnd* blocks = CPropBlockWnd::GetInstance(); blocks && blocks->IsBlockHud(23)) return nullptr;
    CMover2D* player = CMover2D::GetActMover();
    // An item that needs exactly the player's level passes; without a player the test is skipped.
    if (player && item->GetCalcTotalReqLevel() > player->GetLevel()) return nullptr;
    // The mark works once: it is cleared as it refuses, so the next offer of the same id goes
    // through. An item refused by a test above leaves the mark set.
    if (CUserAddInfo* info = CUserAddInfo::GetInstance(); info && info->GetUnEquipItemId() == item->GetId()) {
        info->SetUnEquipItemId(0);
        return nullptr;
    }
    CWndReadyToFitEquip* window = GetInstance();
    if (!window) {
        CRootLayer::GetInstance()->OpenUIFrame("CWndReadyToFitEquip", 0, true, true);
        window = GetInstance();
    }
    if (!window) return nullptr;
    // At the bottom right, clear of the movement pad and the skill buttons' column.
    window->setPosition(static_cast<float>(g_uiResolution.GetRight()) - window->getContentSize().width - kRightGap,
                        static_cast<float>(g_uiResolution.GetBottom()) + kBottomGap);
    // The title is kept for GetTitle; the visible caption is the item's name, set in ShowFront.
    window->m_strTitle = title;
    window->Queue(item);
    return window;
}

void CWndReadyToFitEquip::AddEquipItem(CItem* item) {
    if (!item) return;
    // This test and Answer both read ids from the copies, so they depend on Copy carrying the id
    // over.
    const unsigned id = item->GetId();
    if (std::any_of(m_vecItem.begin(), m_vecItem.end(), [id](const auto& offered) { return offered->GetId() == id; }))
        return;
    Queue(item);
}

// Appends at the back, so an offer already on show stays in front. ShowFront still runs each time,
// because the first offer needs its slot set up.
void CWndReadyToFitEquip::Queue(CItem* item) {
    auto copy = std::make_unique<CItem>();
    copy->Copy(item);
    m_vecItem.push_back(std::move(copy));
    ShowFront();
}

void CWndReadyToFitEquip::ShowFront() {
    if (!m_pSlot) {
        // The layout's slot; a layout without one gets a slot of the prompt's own.
        m_pSlot = Control<CItemControl>(kSlotId);
        if (!m_pSlot) {
            m_pSlot = CFactoryControl::MakeItemControl(this, plat::core::Vec2(20, 20), kSlotId, nullptr,
                                                       plat::core::Vec2(0, 0), "ui_item_default_slot.png", 0);
            // Without a slot the caption stays untouched too; m_pSlot is still null, so the next
            // call tries again.
            if (!m_pSlot) return;
            addChild(m_pSlot);
        }
        // A touch on the offer shows its item tooltip as the bag shows an equipment item's.
        m_pSlot->SetTooltip(true);
        m_pSlot->SetTooltipType(kSlotTooltipKind);
    }
    // The slot gets a bare pointer while the queue keeps ownership of the copy.
    CItem* shown = m_vecItem.empty() ? nullptr : m_vecItem.front().get();
    m_pSlot->SetItem(shown, true, true, false, false, false);
    if (CLabel* caption = GetCaption()) caption->setString(shown ? shown->GetName(true) : std::string());
}

void CWndReadyToFitEquip::OnButton_Equip() {
    Answer(true);
}

void CWndReadyToFitEquip::OnButton_Cancel() {
    Answer(false);
}

void CWndReadyToFitEquip::OnButtonClick(plat::core::Ref*, int id) {
    static const TapRow<CWndReadyToFitEquip> kTaps[] = {
        {kEquipId, &CWndReadyToFitEquip::OnButton_Equip},
        {kCancelId, &CWndReadyToFitEquip::OnButton_Cancel},
    };
    CEvent event(id);
    DispatchTap(this, &event, kTaps);
}

void CWndReadyToFitEquip::Answer(bool equip) {
    if (!m_vecItem.empty()) {
        // The player's own item of the offer's id: it may have gone since it was offered.
        CMover2D* player = CMover2D::GetActMover();
        // Looked up before the erase, since the id is read from the front copy. With A and B
        // queued, Equip on A finds the real A, drops its copy, uses the real item and then shows
        // B.
        CItem* own = equip && player ? player->GetItem(m_vecItem.front()->GetId()) : nullptr;
        m_vecItem.erase(m_vecItem.begin());
        if (own)
            if (CItemExecuter* executer = CItemExecuter::GetInstance())
                executer->UseItem(own, true, false, GetEquipPos(own));
    }
    if (m_vecItem.empty()) {
        // Deleting the prompt ends this object: nothing of it is touched after.
        CRootLayer::GetInstance()->DeleteFrame("CWndReadyToFitEquip");
        return;
    }
    ShowFront();
}

int CWndReadyToFitEquip::GetEquipPos(CItem* item) {
    const PropItem* prop = item ? item->GetProp() : nullptr;
    CMover2D* player = CMover2D::GetActMover();
    CBag* worn = player ? player->GetEquipment() : nullptr;
    // 0 also stands for missing data, not just for nothing of the kind being worn.
    if (!prop || !worn) return 0;
    // The weakest worn item of the same kind (the later of equals).
    int weakest = -1, weakestPower = 0;
    for (int slot = 0; slot < worn->GetPackSize(); ++slot) {
        CItem* wornItem = worn->GetItemAt(slot);
        const PropItem* wornProp = wornItem ? wornItem->GetProp() : nullptr;
        if (!wornProp || wornProp->itemKind2 != prop->itemKind2 || !wornItem->IsWeaponAndArmorAndAccAndAssistant())
            continue;
        const int power = ItemPower(wornItem);
        // The first match is taken whatever its power. With 50 worn in slot 5 and 30 in slot 6,
        // weakest ends as 6.
        if (weakest < 0 || power <= weakestPower) weakest = slot, weakestPower = power;
    }
    if (weakest < 0) return 0;
    const PropItem* weak = worn->GetItemAt(weakest)->GetProp();
    // The bounds test comes first, so a part of -1 or one past the pack never reaches GetItemAt.
    const auto free = [worn](int part) { return part >= 0 && part < worn->GetPackSize() && !worn->GetItemAt(part); };
    // The weakest item's main part is free when that item sits in its second part. If it sits in
    // the main part, that part is taken and the second is tried.
    if (free(weak->equipPart)) return weak->equipPart;
    if (weak->equipPart2 != -1 && free(weak->equipPart2)) return weak->equipPart2;
    return weakest;
}

void CWndReadyToFitEquip::LevelUpBetterItem(CUser2D* user) {
    if (!user) return;
    CBag* bag = user->GetContainer()->GetInventory();
    CBag* worn = user->GetContainer()->GetEquipment();
    if (!bag || !worn) return;
    const auto wornAt = [worn](int part) {
        return part >= 0 && part < worn->GetPackSize() ? worn->GetItemAt(part) : nullptr;
    };
    std::map<int, CItem*> candidates; // by equipment part, in part order
    for (int i = 0; i < bag->GetPackSize(); ++i) {
        CItem* item = bag->GetItemAt(i);
        const PropItem* prop = item ? item->GetProp() : nullptr;
        if (!prop || item->IsExpireTimeOver() || !item->IsWeaponAndArmorAndAccAndAssistant()) continue;
        if (!prop->IsReqClass(user->GetClass()) || (prop->reqRace != 0 && prop->reqRace != user->GetRace())) continue;
        if (item->IsUnidentified() || item->GetCalcTotalReqLevel() > user->GetLevel() || prop->equipPart == -1)
            continue;
        // What the item has to beat: null for a free part, else the weaker of two worn items.
        // Against 40 and 25 it must beat 25, so a 30 qualifies.
        CItem* current = wornAt(prop->equipPart);
        if (prop->equipPart2 >= 0) {
            CItem* other = wornAt(prop->equipPart2);
            if (current && !other)
                current = nullptr; // a free slot
            else if (current && other && ItemPower(current) > ItemPower(other))
                current = other;
        }
        const int power = ItemPower(item);
        // An equal power is no improvement and is skipped; a free part accepts any power, even 0.
        if (current && ItemPower(current) >= power) continue;
        // try_emplace keeps an earlier candidate for the part, and only a stronger one replaces
        // it, so the first in bag order wins a tie.
        auto [at, added] = candidates.try_emplace(prop->equipPart, item);
        if (!added && power > ItemPower(at->second)) at->second = item;
    }
    for (const auto& [part, candidate] : candidates) {
        // The instance is read again for each candidate, because the first successful OpenWindow
        // creates the prompt that the later ones join.
        if (CWndReadyToFitEquip* prompt = GetInstance())
            prompt->AddEquipItem(candidate);
        else
            OpenWindow(" ", 1, candidate);
    }
}

// ---- Installed by the floor list.
void InstallWndReadyToFitEquip() {
    // A better item than the one worn is offered in the window.
    CNetMsgItem::GetHooks().pfnOfferEquip = [](CItem* item) {
        if (CWndReadyToFitEquip* prompt = CWndReadyToFitEquip::GetInstance())
            prompt->AddEquipItem(item);
        else
            CWndReadyToFitEquip::OpenWindow("", 1, item);
    };
    // The fly-in manager's deferred level-up ends with the offer for the new level.
    CComingManager::SetBetterItemOffer(&CWndReadyToFitEquip::LevelUpBetterItem);
    INSTALL_FRAME_WINDOW(CWndReadyToFitEquip, 1470);
}
