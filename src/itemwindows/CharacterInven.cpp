/*
 * Runs the inventory screen: an outer window that hosts the item grid tab, the equipment slots
 * with the character's figure, and a sell tab that starts hidden. Taps in the slot windows climb
 * to the host, which hands them to the first visible tab, and that tab opens a tooltip or passes
 * the item to the sell list. Changes come back through the hooks installed at the end, which
 * refill the grid and slots from the active player. The windows find each other through
 * GetInstance, which gives null for one that is not open, so those pointers are tested before use.
 */
#include "itemwindows/CharacterInven.h"

#include <algorithm>

#include "controls/LabelControl.h"
#include "controls/ScrollControl.h"
#include "core/LogText.h"
#include "core/PrefixPath.h"
#include "core/Registered.h"
#include "core/ResourcePath.h"
#include "core/StringUtil.h"
#include "data/LocalText.h"
#include "data/PropItem.h"
#include "data/Script.h"
#include "hud/HudWindows.h"
#include "item/Bag.h"
#include "item/Container.h"
#include "item/Item.h"
#include "item/ItemWorld.h"
#include "itemuse/ItemControl.h"
#include "itemuse/NetMsgItem.h"
#include "itemwindows/CharacterFigure.h"
#include "itemwindows/CharacterWindow.h"
#include "itemwindows/ItemTooltip.h"
#include "itemwindows/ItemWindowHooks.h"
#include "platform/files/file_utils.h"
#include "platform/gfx/texture_cache.h"
#include "platform/scene/layer.h"
#include "platform/scene/sprite.h"
#include "platform/spine/skeleton_animation.h"
#include "shell/GuideService.h"
#include "ui/ButtonControl.h"
#include "ui/CashShopTabs.h"
#include "ui/FactoryControl.h"
#include "ui/RootLayer.h"
#include "world/User2D.h"
#include "world/Wallet.h"

using plat::core::Vec2;
using plat::scene::Node;

FRAME_INSTANCE_IMPLEMENT(CWndCharacterInven, CMainMenuFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CTabCharacterEquip, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CWndCharacterEquipSlot, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CWndCharacterEquipSlotEx, CFrameLayer)

namespace {

CRootLayer* Root() {
    return CRootLayer::PeekInstance();
}

// A placeholder's bottom-left corner in the window's bottom-up space.
Vec2 Corner(const CFrameLayer* window, const CPropWndCtrl* record) {
    // Layout records measure from the top, the scene from the bottom. In a window 640 high, a
    // record with top 100 and height 50 gets y = 640 - 100 - 50 = 490.
    return Vec2(static_cast<float>(record->m_rect.left), window->getContentSize().height -
                                                             static_cast<float>(record->m_rect.top) -
                                                             static_cast<float>(record->m_rect.Height()));
}

// Whether an equipment slot index has a control in either slot window.
bool IsSlotOfTable(int slot) {
    // The equipment indices have gaps: 9 to 12 and 16 are refused, as is anything below 0 or above
    // 21.
    return (slot >= 0 && slot <= 8) || (slot >= 13 && slot <= 15) || (slot >= 17 && slot <= 21);
}

// An item shown in a slot control, or the control emptied and hidden.
void ShowInSlot(CItemControl* control, CItem* item, bool visible) {
    // An item without a property record is treated like an empty slot. With `visible` false the
    // control is filled but its visibility is left alone, which lets a hidden page be refreshed
    // without appearing; an empty slot is hidden in either case.
    if (item && item->GetProp()) {
        control->SetItem(item, true, true, false, false, false);
        if (visible) control->setVisible(true);
    } else {
        control->SetEmpty();
        control->setVisible(false);
    }
}

} // namespace

// ---- the inventory window ------------------------------------------------------------------------------

CWndCharacterInven::~CWndCharacterInven() {
    // The status tab goes with the inventory; the name is looked up first because the tab may not
    // be open.
    if (CRootLayer* root = Root(); root && root->FindFrame("CTabCharacterStatus"))
        root->DeleteFrame("CTabCharacterStatus");
    // Cleared only while it still points here, so a window created in the meantime keeps its
    // registration.
    if (m_pInstance == this) m_pInstance = nullptr;
}

bool CWndCharacterInven::Initialize(Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    m_bCloseMainMenu = false;
    // The sub frames are placed at m_vTab and m_vSlot, which MakeCustomControl takes from the
    // layout, so the base Initialize has to come before them.
    CFrameLayer::CreateSubFrame("CTabCharacterEquip", this, m_vTab, false);
    auto* slots = dynamic_cast<CWndCharacterEquipSlot*>(
        CFrameLayer::CreateSubFrame("CWndCharacterEquipSlot", this, m_vSlot, false));
    // The sell tab shares the place of the slot window and waits hidden until TabShopSellVisible
    // shows it.
    if (CFrameLayer* sell = CFrameLayer::CreateSubFrame("CTabShopSell", this, m_vSlot, false)) sell->setVisible(false);
    if (slots) slots->VisibleCharacteristic(false);
    CUser2D* player = CUser2D::GetActiveUser();
    ShowControl(kTransformMark, player && player->GetTransFormId() > 0);
    return built;
}

// Creates no control and so returns null for every record; it notes where three placeholders lie.
// The tab and slot corners are used by Initialize, the status corner later, when the status tab is
// opened.
Node* CWndCharacterInven::MakeCustomControl(CPropWndCtrl* record) {
    if (!record) return nullptr;
    if (record->m_nId == kTabPlace) m_vTab = Corner(this, record);
    if (record->m_nId == kSlotPlace) m_vSlot = Corner(this, record);
    if (record->m_nId == kStatusPlace) m_vStatus = Corner(this, record);
    return nullptr;
}

void CWndCharacterInven::OnButtonClick(plat::core::Ref*, int id) {
    static const TapRow<CWndCharacterInven> kTaps[] = {
        {kPage0, &CWndCharacterInven::OnButton_Page0},         {kPage1, &CWndCharacterInven::OnButton_Page1},
        {kRuby, &CWndCharacterInven::OnButton_Ruby},           {kGold, &CWndCharacterInven::OnButton_Gold},
        {kCharacter, &CWndCharacterInven::OnButton_Character},
    };
    DispatchTap(this, id, kTaps);
}

void CWndCharacterInven::OnButton_Page0() {
    if (CWndCharacterEquipSlot* slots = CWndCharacterEquipSlot::GetInstance()) slots->SlotChange(0);
}

void CWndCharacterInven::OnButton_Page1() {
    if (CWndCharacterEquipSlot* slots = CWndCharacterEquipSlot::GetInstance()) slots->SlotChange(1);
}

void CWndCharacterInven::OnButton_Ruby() {
    if (ICashShopTabs* shop = CRegistered<ICashShopTabs>::Find()) shop->ChangeTabRuby(true);
}

void CWndCharacterInven::OnButton_Gold() {
    if (ICashShopTabs* shop = CRegistered<ICashShopTabs>::Find()) shop->ChangeTabGold();
}

void CWndCharacterInven::OnButton_Character() {
    if (CRootLayer* root = Root()) {
        // Deleting the frame may end this object, so nothing but the local `root` is used
        // afterwards.
        root->DeleteFrame("CWndCharacterInven");
        root->OpenUIFrame("CWndCharacterWindow", 0, true, true);
    }
}

void CWndCharacterInven::OnShortcutClick(plat::core::Ref* sender, int id, int bag) {
    // The first of the equipment tab, the traits window and the status tab that shows takes the touch.
    CFrameLayer* takers[] = {CTabCharacterEquip::GetInstance(), CItemWindowHooks::TraitsWindow(),
                             CTabCharacterStatus::GetInstance()};
    for (CFrameLayer* taker : takers)
        if (taker && taker->isVisible()) return taker->OnShortcutClick(sender, id, bag);
}

// Switches selling on or off. Selling removes the status tab and disables the arrange button, and
// leaving it enables the button again.
void CWndCharacterInven::TabShopSellVisible(bool show) {
    if (CFrameLayer* sell = CItemWindowHooks::ShopSellTab()) {
        // Each showing after a hidden time starts from an empty sell list.
        if (show && !sell->isVisible())
            if (auto hook = CItemWindowHooks::Get().pfnShopSellSetUp) hook();
        // Set after the visibility test above, which needs the earlier state: showing a tab that
        // is already open keeps its list.
        sell->setVisible(show);
    }
    if (show)
        if (CRootLayer* root = Root(); root && root->FindFrame("CTabCharacterStatus"))
            root->DeleteFrame("CTabCharacterStatus");
    if (CTabCharacterEquip* tab = CTabCharacterEquip::GetInstance(); tab && tab->isVisible())
        tab->SetEnableItemArrange(!show);
}

void CWndCharacterInven::UpdateWallet() {
    for (int id : kCurrencies)
        if (auto* currency = Control<CLabelControl>(id)) currency->Update(0);
}

void CWndCharacterInven::OnTouchClose(plat::core::Ref* sender) {
    // The flag is read and the main menu removed before the base close, which may end this window.
    if (m_bCloseMainMenu)
        if (CRootLayer* root = Root(); root && root->FindFrame("CWndMainMenu")) root->DeleteFrame("CWndMainMenu");
    CFrameLayer::OnTouchClose(sender);
}

// ---- the equipment tab --------------------------------------------------------------------------------

CTabCharacterEquip::~CTabCharacterEquip() {
    // The ids of newly gained items are handed to the grid at each refresh; closing the tab
    // forgets them, so the next opening starts without those marks.
    g_vecNewItemId.clear();
    if (m_pInstance == this) m_pInstance = nullptr;
}

bool CTabCharacterEquip::Initialize(Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    m_pGrid = Control<CInventoryControl>(kGrid);
    CUser2D* player = CUser2D::GetActiveUser();
    if (m_pGrid && player) {
        m_pGrid->SetBag(player->GetContainer()->GetInventory());
        // Six columns by four rows make 24 cells a page, and six pages make 144 cells. The bag is
        // set beforehand and the cells are filled after they exist.
        m_pGrid->MakeBagItem(CScrollControl::kDirectionHorizontal, 6, 4, 6, false, true);
        m_pGrid->SetBagID(CContainer::kInventory);
        m_pGrid->ItemAllSetting(&g_vecNewItemId);
        m_pGrid->SetSlotBarVisible(false);
        // A running guide keeps the grid on the tab it points into.
        if (GetGuideService().IsRunning()) m_pGrid->SetBlockTabs(true);
    }
    FrameTouchBtnRemove();
    UpdateInvenCnt();
    return built;
}

void CTabCharacterEquip::OnButtonClick(plat::core::Ref*, int id) {
    static const TapRow<CTabCharacterEquip> kTaps[] = {
        {kArrange, &CTabCharacterEquip::OnButton_Arrange},
        {kBank, &CTabCharacterEquip::OnButton_Bank},
        {kSell, &CTabCharacterEquip::OnButton_Sell},
        {kExpand, &CTabCharacterEquip::OnButton_Expand},
    };
    DispatchTap(this, id, kTaps);
}

void CTabCharacterEquip::OnButton_Arrange() {
    CNetMsgItem::GetInstance()->SendItemArrange(CContainer::kInventory);
}

void CTabCharacterEquip::OnButton_Bank() {
    // The bank takes over the inventory's draw order, so a raised inventory does not leave it at a
    // different level.
    if (CFrameLayer* bank = CFrameLayer::OpenUIFrame("CWndItemBank", 0, true, true))
        if (CWndCharacterInven* inven = CWndCharacterInven::GetInstance())
            bank->setLocalZOrder(inven->getLocalZOrder());
}

void CTabCharacterEquip::OnButton_Sell() {
    if (CWndCharacterInven* inven = CWndCharacterInven::GetInstance()) inven->TabShopSellVisible(true);
}

void CTabCharacterEquip::OnButton_Expand() {
    if (m_pGrid) m_pGrid->OnInventorySlotOpen();
}

// Chooses the kind of tooltip, and the first matching test wins. An open auction gives 17 whatever
// the item is; equipment comes next, then usable items, quest items and kind 34. An item without a
// property record has both kinds at 0 and ends as a quest item or as 11, unless an earlier item
// test takes it.
int CTabCharacterEquip::OpenKindFor(CItem* item) {
    const PropItem* prop = item->GetProp();
    CRootLayer* root = Root();
    if (root && root->FindFrame("CWndAuction")) return 17;
    if (item->IsWeaponAndArmorAndAccAndAssistant()) return 4;
    const int k = prop ? prop->itemKind : 0, k2 = prop ? prop->itemKind2 : 0;
    // Within kind 15, the second kind 843 is the exception: it is not in the list below either, so
    // such an item goes on to the quest test.
    if (k == 15 && k2 != 843) return 3;
    for (int usable : {605, 606, 615, 629, 630, 631, 632, 634, 636, 748, 802, 803, 804, 819, 844, 900})
        if (k2 == usable) return 3;
    // Quest items split on whether the active user can use them now: 15 if so, 12 if not.
    if (item->IsQuestItem()) return item->CanUseItem(CUser2D::GetActiveUser()) ? 15 : 12;
    if (k2 == 34) return 21;
    return 11;
}

// Handles taps from both the equipment slots and the grid; `bag` tells which, and with it how `id`
// is to be read. Equipment taps return early, so they need no grid and do not reach the sell list.
void CTabCharacterEquip::OnShortcutClick(plat::core::Ref*, int id, int bag) {
    CWndCharacterInven* inven = CWndCharacterInven::GetInstance();
    // An order of 898 marks an inventory lifted above its usual level. Tooltips opened from it are
    // lifted as well, since one with a lower order would be drawn beneath it.
    const bool raised = inven && inven->getLocalZOrder() == 898;
    CUser2D* player = CUser2D::GetActiveUser();
    if (bag == CContainer::kEquipment) {
        // Undoes the numbering of CreateEquip, where a control's id is the base plus its slot. The
        // slot window forwards its other buttons too, so the result need not be a slot and is
        // tested next.
        const int slot = id - CWndCharacterEquipSlot::kSlotControlBase;
        if (!IsSlotOfTable(slot)) {
            CLogText::LogMobile(plat::core::kInfo,
                                "equipment tab: a tap on slot control %d names no equipment slot; dropped", id);
            return;
        }
        CItem* worn = player ? player->GetEquipment()->GetItemAt(slot) : nullptr;
        if (!worn) return;
        CWndItemTooltip* tooltip = CWndItemTooltip::OpenWindow(6, worn, this, nullptr, nullptr);
        if (tooltip && raised) tooltip->setLocalZOrder(898);
        return;
    }
    if (!m_pGrid) return;
    CFrameLayer* sell = CItemWindowHooks::ShopSellTab();
    const bool selling = sell && sell->isVisible();
    // The grid's filter tabs send their own ids, which name no cell, so they are caught before the
    // id is used to look up an item.
    if (bag == CContainer::kInventory && id >= CInventoryControl::kTabAll && id <= CInventoryControl::kTabUnlocked) {
        // The re-filtered grid marks the sell list's items again.
        if (selling)
            if (auto hook = CItemWindowHooks::Get().pfnShopSellChangeTab) hook();
        return;
    }
    // The item comes from the grid, not from a bag slot, because a filtered grid may show it in
    // another cell.
    CItem* item = m_pGrid->GetItem(id);
    if (!item || !item->GetProp()) return;
    if (selling) {
        // While the player sells, a tap hands the item to the sell list.
        if (auto hook = CItemWindowHooks::Get().pfnShopSellSelect) hook(item, false);
        return;
    }
    if (!CInventoryControl::IsGuideTouchable(item)) return;
    CWndItemTooltip* tooltip = CWndItemTooltip::OpenWindow(OpenKindFor(item), item, this, nullptr, nullptr);
    if (tooltip && raised) {
        tooltip->setLocalZOrder(899);
        // The comparison beside the tooltip is a frame of its own and needs the same lift.
        if (CFrameLayer* compare = tooltip->GetCompareWindow()) compare->setLocalZOrder(899);
    }
}

void CTabCharacterEquip::InitGuideFrame(const CGuideContent* step, bool finished) {
    if (!m_pGrid) return;
    // The end of the guide releases the tabs that Initialize blocked; it comes before the test of
    // `step`, which may then be null.
    if (finished) {
        m_pGrid->SetBlockTabs(false);
        return;
    }
    CUser2D* player = CUser2D::GetActiveUser();
    if (!step || !player) return;
    CBag* bag = player->GetContainer()->GetInventory();
    int page = 0;
    // Dividing the pack count by the cells of a page finds the page just past the opened slots: 48
    // opened slots with 24 to a page give page 2. The test for more than 0 keeps the division from
    // failing.
    if (step->m_nTargetType == 6 && m_pGrid->GetSlot() > 0) page = bag->GetPackCount() / m_pGrid->GetSlot();
    // For this target the first bag item with the wanted index decides, and the grid is asked for
    // its page by item id.
    if (step->m_nTargetType == 3 && !step->m_vecTargetId.empty())
        for (int slot = 0; slot < bag->GetPackSize(); ++slot)
            if (CItem* item = bag->GetItemAt(slot); item && item->GetIndex() == step->m_vecTargetId[0]) {
                page = m_pGrid->FindItemPage(item->GetId());
                break;
            }
    // Page 0 also stands for "nothing found", so the grid then stays where it is.
    if (page != 0) m_pGrid->SetPage(page);
}

Node* CTabCharacterEquip::FindGuideBoxParent(const CGuideContent* step) {
    if (!step) return nullptr;
    // The grid is asked first, as the target may be one of its cells; the frame's own controls are
    // the fallback.
    if (Node* slot = m_pGrid ? m_pGrid->FindGuideBoxParent(step) : nullptr) return slot;
    return CFrameLayer::FindGuideBoxParent(step);
}

void CTabCharacterEquip::SetGuideControlPriority_Old(const CGuideContent*, Node*, bool raise) {
    // The grid is lifted while the guide points at it and goes back to 0 afterwards.
    if (m_pGrid) m_pGrid->setLocalZOrder(raise ? 1003 : 0);
}

// The full refresh after item changes. The slot windows are redone even if this tab has no grid.
// The grid is given the player's whole inventory again, which replaces an auction listing, so
// callers follow this with RefreshAuctionView.
void CTabCharacterEquip::ItemAllSetting() {
    if (CWndCharacterEquipSlot* slots = CWndCharacterEquipSlot::GetInstance()) slots->EquipItemAllSetting();
    if (CWndCharacterEquipSlotEx* more = CWndCharacterEquipSlotEx::GetInstance()) more->EquipItemAllSetting();
    CUser2D* player = CUser2D::GetActiveUser();
    if (!player || !m_pGrid) return;
    m_pGrid->SetBag(player->GetContainer()->GetInventory());
    m_pGrid->ItemAllSetting(&g_vecNewItemId);
    UpdateInvenCnt();
}

void CTabCharacterEquip::RefreshAuctionView() {
    // Without the auction's enrol tab the ordinary view stays. Otherwise the listing is built
    // again, because ItemAllSetting has put the whole bag back in the grid.
    if (!CItemWindowHooks::AuctionEnrolTab()) return;
    SetAuctionView();
    SetInventoryAuction();
}

void CTabCharacterEquip::RefreshOpenTab(bool status) {
    // Does nothing while the tab is closed, so message hooks may call it at any time.
    CTabCharacterEquip* tab = GetInstance();
    if (!tab) return;
    tab->ItemAllSetting();
    if (status) tab->UpdateStatus();
    tab->RefreshAuctionView();
}

void CTabCharacterEquip::UpdateItemIcon(CItem* item) {
    CUser2D* player = CUser2D::GetActiveUser();
    if (!item || !player) return;
    CContainer* c = player->GetContainer();
    // The item's parent bag tells which icon to redraw; an item held elsewhere, such as a gem
    // inside another item, matches neither and is ignored.
    if (item->GetParent() == c->GetEquipment())
        UpdateIcon(CContainer::kEquipment, c->GetEquipment()->GetItemSlotIndex(item));
    if (item->GetParent() == c->GetInventory())
        UpdateIcon(CContainer::kInventory, c->GetInventory()->GetItemSlotIndex(item));
}

void CTabCharacterEquip::UpdateIcon(int container, int index) {
    if (container == CContainer::kEquipment) {
        // Both slot windows receive every equipment index, and each redraws only a slot it has a
        // control for.
        if (CWndCharacterEquipSlot* slots = CWndCharacterEquipSlot::GetInstance()) slots->UpdateIcon(index);
        if (CWndCharacterEquipSlotEx* more = CWndCharacterEquipSlotEx::GetInstance()) more->UpdateIcon(index);
    } else if (container == CContainer::kInventory && m_pGrid) {
        m_pGrid->UpdateIcon(index);
    }
}

void CTabCharacterEquip::UpdateInvenCnt() {
    CUser2D* player = CUser2D::GetActiveUser();
    if (!player || !GetNodeAt(kCount)) return;
    CBag* bag = player->GetContainer()->GetInventory();
    // Counts up to the pack count or the pack size, whichever is smaller. With 12 filled slots out
    // of 48 opened ones the label reads "12/48".
    int occupied = 0;
    for (int slot = 0; slot < bag->GetPackCount() && slot < bag->GetPackSize(); ++slot)
        if (bag->GetItemAt(slot)) ++occupied;
    SetControlText<CLabelControl>(kCount, NumberToComma(static_cast<unsigned long long>(occupied)) + "/" +
                                              NumberToComma(static_cast<unsigned long long>(bag->GetPackCount())));
}

void CTabCharacterEquip::SetAuctionView() {
    for (int id : {kArrange, kBank, kSell}) ShowControl(id, false);
}

bool CTabCharacterEquip::IsAuctionListable(CContainer* container, CItem* item) {
    const PropItem* prop = item ? item->GetProp() : nullptr;
    // `prop` is null for a missing item too, so testing it first protects the calls that follow.
    // An item may be listed when it is not empty, not worn, tradable and not bound to its owner.
    return prop && container && !item->IsEmpty() && !container->IsEquipItem(item) && !prop->IsNoTrade() &&
           !item->IsBelonging();
}

// Replaces the grid's content with the items that can be auctioned. They are pushed first, since
// their number decides how many pages are made.
void CTabCharacterEquip::SetInventoryAuction() {
    CUser2D* player = CUser2D::GetActiveUser();
    if (!m_pGrid || !player) return;
    m_pGrid->ClearInventory(false, true);
    CContainer* container = player->GetContainer();
    CBag* bag = container->GetInventory();
    int listed = 0;
    for (int slot = 0; slot < bag->GetPackSize(); ++slot) {
        CItem* item = bag->GetItemAt(slot);
        // The cell number advances for accepted items alone, which closes the gaps: items from
        // slots 0, 3 and 7 land in cells 0, 1 and 2.
        if (IsAuctionListable(container, item)) m_pGrid->PushItemAt(item, listed++);
    }
    // Rounds up to whole pages of 24: 24 items give 1 page and 25 give 2. An empty listing still
    // gets one page.
    const int pages = std::max(1, (listed + 23) / 24);
    m_pGrid->MakeBagItem(CScrollControl::kDirectionHorizontal, 6, 4, pages, false, true);
    m_pGrid->SetBagID(CContainer::kInventory);
    // No list of new item ids is passed here, unlike in the ordinary view.
    m_pGrid->ItemAllSetting(nullptr);
    m_pGrid->SetSlotBarVisible(true);
}

void CTabCharacterEquip::SetSelectedItemMulti(CItem* item, bool remove) {
    if (m_pGrid && item) m_pGrid->SetSelectedSpritePosMultiEx(item, remove);
}

void CTabCharacterEquip::SelectItemAllCancel() {
    if (m_pGrid) m_pGrid->SelectItemAllCancel();
}

void CTabCharacterEquip::SetEnableItemArrange(bool enable) {
    if (auto* button = Control<CBaseControl>(kArrange)) button->SetEnabled(enable);
}

// ---- the equipment slot window ------------------------------------------------------------------------

CWndCharacterEquipSlot::CWndCharacterEquipSlot() {
    // The world is not drawn behind the figure: one counted hide now, one show in the destructor.
    if (CRootLayer* root = Root()) root->SetZoneVisible(false);
}

CWndCharacterEquipSlot::~CWndCharacterEquipSlot() {
    // Must match the hide in the constructor one for one, because the hides are counted and a
    // missing show would leave the world undrawn.
    if (CRootLayer* root = Root()) root->SetZoneVisible(true);
    if (m_pFigure) m_pFigure->removeFromParent();
    if (m_pInstance == this) m_pInstance = nullptr;
}

// The order matters: the figure and the slot controls are made before EquipItemAllSetting fills
// them. The extended window is created last and hidden, and waits for SlotChange.
bool CWndCharacterEquipSlot::Initialize(Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    ShowControl(kDecoration, true);
    // The two status buttons are small: each takes touches 20 points around it.
    for (int id : {kStatusClose, kStatus})
        if (auto* button = Control<CButtonControl>(id)) button->GrowTouchRectWithRect(20, 20, 20, 20);
    ShowControl(kStatusClose, false);
    m_pFigureLayer = plat::scene::Layer::create();
    if (m_pFigureLayer) {
        m_pFigureLayer->setPosition(Vec2(0, 0));
        m_pFigureLayer->setAnchorPoint(Vec2(0, 0));
    }
    CUser2D* player = CUser2D::GetActiveUser();
    // Without a player, or when the skeleton cannot be read, the figure stays null; the window
    // works without it, since the skin code accepts null.
    m_pFigure = player ? MakeCharacterFigure(player->GetClass(), player->GetPromotion(), "equipment slots") : nullptr;
    if (m_pFigure) {
        // Centred at the bottom edge: a window 600 wide puts the figure at x = 300.
        m_pFigure->setPosition(Vec2(getContentSize().width * 0.5f, 0));
        if (m_pFigureLayer) m_pFigureLayer->addChild(m_pFigure);
    }
    // A negative order draws the figure behind the window's own controls.
    if (m_pFigureLayer) addChild(m_pFigureLayer, -1);
    CreateEquip();
    EquipItemAllSetting();
    CostumeUpdate();
    MakeMarkSelectIcon();
    // Race 2 has no MP display here; VisibleCharacteristic repeats this, because it shows a whole
    // list of controls again.
    if (player && player->GetRace() == 2) {
        ShowControl(kMpCompanion, false);
        ShowControl(kMaxMp, false);
    }
    if (CFrameLayer* more = CFrameLayer::CreateSubFrame("CWndCharacterEquipSlotEx", this, false))
        more->setVisible(false);
    return built;
}

void CWndCharacterEquipSlot::CreateEquip() {
    // The frames under the hints, both under the slot controls.
    for (int id : kSlotFrames)
        if (Node* frame = GetNodeAt(static_cast<unsigned>(id))) frame->setLocalZOrder(1);
    for (int id : kSlotHints)
        if (Node* hint = GetNodeAt(static_cast<unsigned>(id))) hint->setLocalZOrder(2);
    for (const auto& [slot, place] : kMainSlots) {
        Node* at = GetNodeAt(static_cast<unsigned>(place));
        // A slot whose placeholder is missing from the layout still gets a control, at the
        // window's origin.
        const Vec2 position = at ? at->getPosition() : Vec2(0, 0);
        // The id is the base plus the slot, and OnShortcutClick subtracts the base again to learn
        // which slot was tapped.
        CItemControl* control = CFactoryControl::MakeItemControl(this, position, kSlotControlBase + slot, nullptr,
                                                                 Vec2(0, 0), "ui_item_default_slot.png", 0);
        // A slot without a control gets no map entry, and the later refreshes skip it.
        if (!control) continue;
        m_mapSlot[slot] = control;
        addChild(control, 3, kSlotControlBase + slot);
    }
    // The control's own tooltip is off because the tab opens one when the tap reaches it.
    for (auto& [slot, control] : m_mapSlot) control->SetTooltip(false);
}

void CWndCharacterEquipSlot::SetFigureSkin() {
    CUser2D* player = CUser2D::GetActiveUser();
    if (player) WearEnhanceSkin(m_pFigure, player->GetEquipment());
}

// Refills every slot that has a control, then the glow and the labels. On the second page the
// controls take their items but stay hidden, ready for the return.
void CWndCharacterEquipSlot::EquipItemAllSetting() {
    CUser2D* player = CUser2D::GetActiveUser();
    if (!player) return;
    CBag* equipment = player->GetEquipment();
    for (int slot = 0; slot < equipment->GetPackCount() && slot < equipment->GetPackSize(); ++slot) {
        auto found = m_mapSlot.find(slot);
        if (found != m_mapSlot.end()) ShowInSlot(found->second, equipment->GetItemAt(slot), m_nPage == 0);
    }
    SetFigureSkin();
    UpdateStatusLabel();
}

void CWndCharacterEquipSlot::UpdateIcon(int slot) {
    CUser2D* player = CUser2D::GetActiveUser();
    if (!player) return;
    // The tab passes the index on without checking it, so the range is tested here before the bag
    // is read.
    if (slot < 0 || slot >= player->GetEquipment()->GetPackSize()) {
        CLogText::LogMobile(plat::core::kInfo, "equipment slots: slot %d is outside the equipment; dropped", slot);
        return;
    }
    if (auto found = m_mapSlot.find(slot); found != m_mapSlot.end())
        ShowInSlot(found->second, player->GetEquipment()->GetItemAt(slot), m_nPage == 0);
    // The glow depends on the whole pack, so it is worked out again for any slot; taking a weapon
    // off has to reset it as well.
    SetFigureSkin();
}

int CWndCharacterEquipSlot::SlotChange(int page) {
    // Stored first, because EquipItemAllSetting reads it to decide whether filled slots may show.
    m_nPage = page;
    const bool show = page == 0;
    ShowControl(kDecoration, show);
    // This shows empty slots as well; the refill below hides them again.
    for (auto& [slot, control] : m_mapSlot) control->setVisible(show);
    for (int id : kSlotFrames) ShowControl(id, show);
    for (int id : kSlotHints) ShowControl(id, show);
    CWndCharacterEquipSlotEx* more = CWndCharacterEquipSlotEx::GetInstance();
    if (show) {
        EquipItemAllSetting();
        if (more) more->setVisible(false);
    } else if (more) {
        more->setVisible(true);
        // Refilled on each showing, so it opens with the present equipment.
        more->EquipItemAllSetting();
    }
    return page;
}

// Runs at the end of EquipItemAllSetting, so a full refill renews the labels, while UpdateIcon for
// a single slot leaves them alone.
void CWndCharacterEquipSlot::UpdateStatusLabel() {
    CUser2D* player = CUser2D::GetActiveUser();
    if (!player) return;
    if (auto* power = Control<CLabelControl>(kPower)) power->SetNumber(CItemWindowHooks::UserPower(player));
    SetControlText<CLabelControl>(kLevel, LocalText("Lv.%d", player->GetLevel()));
    SetControlText<CLabelControl>(kAttr22, LocalText("%d", static_cast<int>(player->GetAttr()->GetValue(22))));
    SetControlText<CLabelControl>(kAttr23, LocalText("%d", static_cast<int>(player->GetAttr()->GetValue(23))));
    SetControlText<CLabelControl>(kName, LocalText("%s", player->GetName(false).c_str()));
    SetControlText<CLabelControl>(kMaxHp, LocalText("%d", static_cast<int>(player->GetAttr()->GetMaxHP())));
    SetControlText<CLabelControl>(kMaxMp, LocalText("%d", static_cast<int>(player->GetAttr()->GetMaxMP())));
}

// The argument means hide: VisibleCharacteristic(false) shows the controls.
void CWndCharacterEquipSlot::VisibleCharacteristic(bool hide) {
    for (int id : {1382, 1404, 1407, 1408, 1409, 1410, 1411, 1372, 1373, 1374, 1043, 1055}) ShowControl(id, !hide);
    if (!hide) {
        // The open and close buttons of the status tab exclude each other, so the one to show is
        // chosen by whether the tab is open.
        const bool statusOpen = Root() && Root()->FindFrame("CTabCharacterStatus");
        ShowControl(kStatusClose, statusOpen);
        ShowControl(kStatus, !statusOpen);
    }
    // Comes last, so that nothing above brings the MP controls back for race 2.
    if (CUser2D* player = CUser2D::GetActiveUser(); player && player->GetRace() == 2) {
        ShowControl(kMpCompanion, false);
        ShowControl(kMaxMp, false);
    }
}

void CWndCharacterEquipSlot::CostumeUpdate() {
    // The figure is built once, when the window opens.
}

// The hidden check mark a slot window shows over a selected worn item.
static plat::scene::Sprite* MakeSelectMark(plat::scene::Node* owner) {
    plat::scene::Sprite* mark = CFactoryControl::MakeSprite(
        MakePathWithDir(PrefixPath::gui, "ui_enhance_00_select_item_check_icon.png"), Vec2(0, 0), Vec2(0, 0));
    if (!mark) return nullptr;
    mark->setVisible(false);
    mark->setScale(1.15f);
    owner->addChild(mark, 1);
    return mark;
}

void CWndCharacterEquipSlot::MakeMarkSelectIcon() {
    // Made once; a second call keeps the existing mark.
    if (!m_pSelect) m_pSelect = MakeSelectMark(this);
}

void CWndCharacterEquipSlot::SelectIconOff() {
    if (m_pSelect) m_pSelect->setVisible(false);
}

void CWndCharacterEquipSlot::SetSelectedIconItem(CItem* item) {
    // The old mark goes first, so a null item or one that is not worn leaves nothing marked. Items
    // are compared by id rather than by pointer.
    SelectIconOff();
    if (!item || !m_pSelect) return;
    for (auto& [slot, control] : m_mapSlot)
        if (control->GetItem() && control->GetItem()->GetId() == item->GetId()) {
            m_pSelect->setPosition(control->getPosition());
            m_pSelect->setVisible(true);
        }
}

void CWndCharacterEquipSlot::OnButtonClick(plat::core::Ref* sender, int id) {
    static const TapRow<CWndCharacterEquipSlot> kTaps[] = {
        {kStatus, &CWndCharacterEquipSlot::OnButton_Status},
        {kStatusClose, &CWndCharacterEquipSlot::OnButton_StatusClose},
    };
    // Every tap is the host's shortcut first (it needs the sender).
    if (auto* host = dynamic_cast<CBaseControl*>(getParent()))
        host->OnShortcutClick(sender, id, CContainer::kEquipment);
    DispatchTap(this, id, kTaps);
}

// The status tab can open over two different hosts. Its place comes from the inventory window if
// that is open, otherwise from the character window.
void CWndCharacterEquipSlot::OnButton_Status() {
    ShowControl(kStatus, false);
    ShowControl(kStatusClose, true);
    if (CFrameLayer* status = CFrameLayer::CreateSubFrame("CTabCharacterStatus", this, false)) {
        status->setLocalZOrder(3);
        if (CWndCharacterInven* inven = CWndCharacterInven::GetInstance())
            status->setPosition(inven->GetPosStatus());
        else if (CWndCharacterWindow* page = CWndCharacterWindow::GetInstance())
            status->setPosition(page->GetPosStatus());
    }
}

void CWndCharacterEquipSlot::OnButton_StatusClose() {
    ShowControl(kStatus, true);
    ShowControl(kStatusClose, false);
    // Walks over a copy of the list, because deleting a sub frame changes the list being walked.
    // The tab is recognised by its class name.
    for (CFrameLayer* sub : std::vector<CFrameLayer*>(GetSubFrames()))
        if (sub && std::string(sub->GetRuntimeClass()->m_lpszClassName) == "CTabCharacterStatus") DeleteSubFrame(sub);
}

// ---- the extended slot window --------------------------------------------------------------------------

CWndCharacterEquipSlotEx::~CWndCharacterEquipSlotEx() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

bool CWndCharacterEquipSlotEx::Initialize(Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    CreateEquip();
    EquipItemAllSetting();
    MakeMarkSelectIcon();
    FrameTouchBtnRemove();
    return built;
}

// Numbers its controls from the same base as the main slot window, so the host decodes taps from
// either window in the same way.
void CWndCharacterEquipSlotEx::CreateEquip() {
    for (const auto& [slot, place] : kSlots) {
        Node* at = GetNodeAt(static_cast<unsigned>(place));
        const Vec2 position = at ? at->getPosition() : Vec2(0, 0);
        CItemControl* control =
            CFactoryControl::MakeItemControl(this, position, CWndCharacterEquipSlot::kSlotControlBase + slot, nullptr,
                                             Vec2(0, 0), "ui_item_default_slot.png", 0);
        if (!control) continue;
        m_mapSlot[slot] = control;
        addChild(control, 1, CWndCharacterEquipSlot::kSlotControlBase + slot);
        control->SetTooltip(false);
    }
}

void CWndCharacterEquipSlotEx::EquipItemAllSetting() {
    CUser2D* player = CUser2D::GetActiveUser();
    if (!player) return;
    CBag* equipment = player->GetEquipment();
    // Filled controls are always set visible, as hiding the second page is done on the window that
    // contains them. A slot past the pack is left as it was.
    for (auto& [slot, control] : m_mapSlot)
        if (slot < equipment->GetPackCount() && slot < equipment->GetPackSize())
            ShowInSlot(control, equipment->GetItemAt(slot), true);
}

void CWndCharacterEquipSlotEx::UpdateIcon(int slot) {
    CUser2D* player = CUser2D::GetActiveUser();
    if (!player) return;
    // A slot shown by the other window is not in the map and is passed over silently.
    if (auto found = m_mapSlot.find(slot); found != m_mapSlot.end() && slot < player->GetEquipment()->GetPackSize())
        ShowInSlot(found->second, player->GetEquipment()->GetItemAt(slot), true);
}

void CWndCharacterEquipSlotEx::MakeMarkSelectIcon() {
    if (!m_pSelect) m_pSelect = MakeSelectMark(this);
}

void CWndCharacterEquipSlotEx::SelectIconOff() {
    if (m_pSelect) m_pSelect->setVisible(false);
}

void CWndCharacterEquipSlotEx::OnButtonClick(plat::core::Ref* sender, int id) {
    // The slot window's host hears the taps.
    Node* slots = getParent();
    // This window sits inside the slot window, so the host is the parent's parent. Without one the
    // cast gives null and the tap goes nowhere.
    if (auto* host = dynamic_cast<CBaseControl*>(slots ? slots->getParent() : nullptr))
        host->OnShortcutClick(sender, id, CContainer::kEquipment);
}

// ---- Installed by the floor list.
void InstallCharacterInven() {
    // The inventory's currency displays follow the balances while it is open.
    CWallet::SetRefresh(CWallet::kViewCharacterInven, {EWalletBalance::kGold, EWalletBalance::kCash}, [] {
        // The balances can change while the window is closed, and then there is nothing to redraw.
        if (CWndCharacterInven* inven = CWndCharacterInven::GetInstance()) inven->UpdateWallet();
    });
    // Every item update redraws the open tooltip's item and the equipment tab.
    CNetMsgItem::GetHooks().pfnItemWindows = [] {
        if (CWndItemTooltip* tooltip = CWndItemTooltip::GetInstance()) tooltip->UpdateStatus();
        // The comparison's worn item, and its body's, by id again: a pack sent anew freed the old.
        if (CWndTooltipEquip* compare = CWndTooltipEquip::GetInstance()) {
            // The result may be null once the worn item is gone, and the body is given that too,
            // so it does not keep the old pointer.
            CItem* worn = compare->FollowItem();
            if (auto* body = dynamic_cast<CWndItemTooltipWindowBase*>(compare->GetBody())) body->SetItem(worn);
        }
        if (CTabCharacterEquip* tab = CTabCharacterEquip::GetInstance()) {
            tab->ItemAllSetting();
            // The refresh cleared the grid's marks: the sell list marks its items again.
            if (CItemWindowHooks::ShopSellTab())
                if (auto hook = CItemWindowHooks::Get().pfnShopSellChangeTab) hook();
            // Last, because the refresh above has filled the grid with the whole bag; with the
            // auction open, its listing has to replace that.
            tab->RefreshAuctionView();
        }
    };
    CNetMsgItem::GetHooks().pfnCostume = [] {
        if (CWndCharacterEquipSlot* slots = CWndCharacterEquipSlot::GetInstance()) slots->CostumeUpdate();
    };
    CNetMsgItem::GetHooks().pfnExpiryExtended = [] {
        CTabCharacterEquip* tab = CTabCharacterEquip::GetInstance();
        if (!tab) return;
        tab->ItemAllSetting();
        if (CWndCharacterEquipSlot* slots = CWndCharacterEquipSlot::GetInstance()) slots->CostumeUpdate();
        tab->RefreshAuctionView();
    };
    // Using an item may change the character's values, so the status is renewed along with the
    // items.
    CNetMsgItem::GetHooks().pfnItemUsed = [] { CTabCharacterEquip::RefreshOpenTab(true); };
    // An equip that displaced a worn item redraws the two icons and the figure.
    SetEquipSwapView([](int inventorySlot, int equipmentSlot) {
        if (CTabCharacterEquip* tab = CTabCharacterEquip::GetInstance()) {
            // Each index belongs to its own bag, so the container is passed with it. The equipment
            // update also works out the figure's glow again.
            tab->UpdateIcon(CContainer::kInventory, inventorySlot);
            tab->UpdateIcon(CContainer::kEquipment, equipmentSlot);
        }
        if (CWndCharacterEquipSlot* slots = CWndCharacterEquipSlot::GetInstance()) slots->CostumeUpdate();
    });
    // The frames are opened by class name in the code above, so these registrations have to run
    // before the inventory is first opened.
    INSTALL_FRAME_WINDOW(CWndCharacterInven, CWndCharacterInven::kFrameId);
    INSTALL_RTTI_CLASS(CTabCharacterEquip);
    INSTALL_FRAME_WINDOW(CWndCharacterEquipSlot, CWndCharacterEquipSlot::kFrameId);
    INSTALL_FRAME_WINDOW(CWndCharacterEquipSlotEx, CWndCharacterEquipSlotEx::kFrameId);
}
