/*
 * Moves one item grid and four tab frames through a shared switch. A tap reaches a tab operation
 * by way of OnButtonClick, SetCurrentTapLayer records the current tab and its frame, and the
 * operation then fills the grid with the pack items that tab accepts. Items tapped in the grid
 * come back through OnShortcutClick and go to the current frame. Until the first switch the
 * current tab is -1, although the strengthening frame already receives shortcuts, and
 * RefreshItemList treats that state separately. The grid holds plain item pointers, so a list must
 * be made again after the packs change.
 */
#include "enhance/WndEnhance.h"

#include <algorithm>
#include <vector>

#include "controls/LabelControl.h"
#include "controls/ScrollPage.h"
#include "controls/TabControl.h"
#include "core/Registered.h"
#include "core/StringUtil.h"
#include "data/PropItem.h"
#include "data/PropItemBlock.h"
#include "enhance/TabEnhanceOptionChange.h"
#include "enhance/TabEnhanceResolution.h"
#include "enhance/TabEnhanceSocketCreate.h"
#include "enhance/TabEnhanceStrengthen.h"
#include "features/PropGem.h"
#include "hud/CharacterStatusBar.h"
#include "item/Bag.h"
#include "item/Container.h"
#include "item/Item.h"
#include "itemuse/ItemControl.h"
#include "itemuse/NetMsgItem.h"
#include "itemwindows/ItemTooltip.h"
#include "menus/WndMainMenu.h"
#include "platform/scene/layer.h"
#include "shell/GuideService.h"
#include "ui/AlignNodes.h"
#include "ui/CashShopTabs.h"
#include "ui/CheckControl.h"
#include "ui/RootLayer.h"
#include "world/User2D.h"
#include "world/Wallet.h"

using plat::scene::Node;

FRAME_INSTANCE_IMPLEMENT(CWndEnhance, CFrameLayer)

namespace {

// The four tabs and the frame class each one shows.
constexpr std::pair<int, const char*> kTabs[] = {{CWndEnhance::kTabStrengthen, "CTabEnhanceStrengthen"},
                                                 {CWndEnhance::kTabResolution, "CTabEnhanceResolution"},
                                                 {CWndEnhance::kTabOptionChange, "CTabEnhanceOptionChange"},
                                                 {CWndEnhance::kTabSocketCreate, "CTabEnhanceSocketCreate"}};
// Controls that SetInventoryVisible shows and hides together with the grid.
constexpr int kDecorations[] = {1540, 1548, 1551, 1553};

// Null while there is no active user, so a caller has to test the result before it touches a pack.
CContainer* PlayerContainer() {
    CUser2D* player = CUser2D::GetActiveUser();
    return player ? player->GetContainer() : nullptr;
}

// The three flags choose which kinds of block are asked about, and each tab passes true for its
// own kind alone. Without a block table, or for an item without a prop record, the answer is false
// and the item stays listed.
bool Blocked(CItem* item, bool strengthen, bool socket, bool option) {
    CPropItemBlock* blocks = CPropItemBlock::GetInstance();
    const PropItem* prop = item->GetProp();
    return blocks && prop && blocks->IsBlock(item->GetIndex(), prop->itemKind2, strengthen, socket, option, false);
}

// Every item of the equipment pack, then of the inventory pack (or only the inventory pack), in slot order.
template <class F> void ForEachPackItem(CContainer* container, bool equipment, F&& visit) {
    // A pack that is not wanted enters the list as null and is skipped like a missing one. The
    // visitor receives filled slots only, so it needs no null test of its own.
    for (CBag* bag : {equipment ? container->GetEquipment() : nullptr, container->GetInventory()}) {
        if (!bag) continue;
        for (int slot = 0; slot < bag->GetPackSize(); ++slot)
            if (CItem* item = bag->GetItemAt(slot)) visit(item);
    }
}

} // namespace

// The destructor turns the zone on again, so the two calls must stay paired. The root layer is
// only peeked at, and nothing happens when there is none.
CWndEnhance::CWndEnhance() {
    if (CRootLayer* root = CRootLayer::PeekInstance()) root->SetZoneVisible(false);
}

// AlarmOff reads m_vecShownTabs, so it has to run here while the members still exist. The instance
// pointer is cleared only if it still points to this window, which leaves a newer window's
// registration alone.
CWndEnhance::~CWndEnhance() {
    m_pSelectedCopy.reset();
    AlarmOff();
    if (CRootLayer* root = CRootLayer::PeekInstance()) root->SetZoneVisible(true);
    if (m_pInstance == this) m_pInstance = nullptr;
}

// Only notes where the tab frames go and returns null for every record. The record measures from
// the top while the origin measures from the bottom, so y is the height less top less the
// rectangle's height: with a content height of 720, a top of 100 and a rectangle 500 high, y is
// 120.
Node* CWndEnhance::MakeCustomControl(CPropWndCtrl* record) {
    if (record && record->m_nId == kTabPlace)
        m_vTabOrigin = plat::core::Vec2(static_cast<float>(record->m_rect.left),
                                        getContentSize().height - static_cast<float>(record->m_rect.top) -
                                            static_cast<float>(record->m_rect.Height()));
    return nullptr;
}

// The order matters: the base tab must be set before InitTab and SetBeginTab, which both read it,
// and InitTab gives the tabs their frame classes before SetBeginTab asks for a frame. InitTab also
// passes on m_vTabOrigin, so MakeCustomControl must have seen the kTabPlace record by then.
bool CWndEnhance::Initialize(Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    if (getParent()) CAlignNodes::AlignCenterByVertical(getParent(), this);
    m_pBaseTab = Tab(kTabStrengthen);
    SetBaseTabControl(m_pBaseTab);
    InitTab();
    SetBeginTab();
    CreateBagItem();
    // The currencies show from the start, not only from the first change of gold or cash.
    UpdateCoin();
    AlarmUpdate();
    m_pEffectLayer = plat::scene::Layer::create();
    if (m_pEffectLayer) {
        m_pEffectLayer->setPosition(plat::core::Vec2(0, 0));
        addChild(m_pEffectLayer, 30);
    }
    ShowControl(kArrange, false);
    return built;
}

CTabControl* CWndEnhance::Tab(int id) {
    return Control<CTabControl>(id);
}

void CWndEnhance::InitTab() {
    for (const auto& [id, className] : kTabs)
        if (CTabControl* tab = Tab(id)) tab->SetClassName(className, this, m_vTabOrigin, false, nullptr);
    if (m_pBaseTab) m_pBaseTab->setLocalZOrder(4);
}

// Marks the strengthening button and takes its frame for shortcuts, but leaves m_nCurrentTab at
// -1. The first OnBnClickedEnhance1Strengthen therefore does not return early and still sets up
// its list and filter tabs.
void CWndEnhance::SetBeginTab() {
    if (!m_pBaseTab) return;
    m_pBaseTab->CheckBtnState(kTabStrengthen);
    m_pCurrentFrame = m_pBaseTab->GetFrameLayer();
    if (CTabEnhanceStrengthen* strengthen = CTabEnhanceStrengthen::GetInstance()) {
        strengthen->CheckEnhanceStoneEquip();
        strengthen->SetStrengthenShortCut(nullptr);
    }
}

// Lists both packs without any tab's conditions, which is the state before the first switch. It
// can be called again at any time, as RefreshItemList does.
void CWndEnhance::CreateBagItem() {
    m_pGrid = Control<CInventoryControl>(kGrid);
    CContainer* container = PlayerContainer();
    if (!m_pGrid || !container) return;
    m_pGrid->SetSelectItemSave(true);
    std::vector<CItem*> listed;
    ForEachPackItem(container, true, [&](CItem* item) { listed.push_back(item); });
    m_pGrid->SetPackedItems(listed);
    // Rounds up to whole pages of 24 and keeps at least one: 0 items give 1 page, 24 give 1 and 25
    // give 2.
    const int pages = std::max(1, (static_cast<int>(listed.size()) + kSlotsPerPage - 1) / kSlotsPerPage);
    // The slots are built only when the grid does not already hold this layout, so a refresh with
    // the same page count reuses them.
    if (!m_pGrid->HoldsPages(kColumns, kRows, pages))
        m_pGrid->MakeBagItem(CScrollControl::kDirectionHorizontal, kColumns, kRows, pages, false, true);
    m_pGrid->SetBagID(CContainer::kInventory);
    m_pGrid->ItemAllSetting(nullptr);
    m_pGrid->SetSlotBarVisible(false);
    UpdateInvenCnt();
    // The filter tabs stay blocked during the guide until InitGuideFrame is called with release
    // set.
    if (GetGuideService().IsRunning()) m_pGrid->SetBlockTabs(true);
}

// Counts the filled slots of the inventory pack alone, although the grid may list equipment too.
// The figure after the slash is GetPackCount, held at 0 or above because it is cast to an unsigned
// type.
void CWndEnhance::UpdateInvenCnt() {
    auto* label = Control<CLabelControl>(kFillCount);
    CContainer* container = PlayerContainer();
    if (!label || !container) return;
    CBag* bag = container->GetInventory();
    int used = 0;
    for (int slot = 0; slot < bag->GetPackSize(); ++slot)
        if (bag->GetItemAt(slot)) ++used;
    label->SetString(NumberToComma(static_cast<unsigned long long>(used)) + "/" +
                     NumberToComma(static_cast<unsigned long long>(std::max(0, bag->GetPackCount()))));
}

// Each tab has its own conditions, and the last branch serves dismantling as well as any other
// pair of ids. The subId matters only for socket creation, which must pass its own tab id twice to
// get the socket list.
void CWndEnhance::MakeInventoryAddress(int tabId, int subId) {
    CContainer* container = PlayerContainer();
    if (!m_pGrid || !container) return;
    if (tabId == kTabOptionChange) {
        // If the check box is absent, both packs are listed, as if it were checked.
        const auto* check = Control<CCheckControl>(kAllItems);
        MakeInventoryAddressOptionTab(check ? check->GetCheck() : true);
        return;
    }
    std::vector<CItem*> listed;
    CPropGem* gems = CPropGem::GetInstance();
    if (tabId == kTabStrengthen) {
        ForEachPackItem(container, true, [&](CItem* item) {
            if (!Blocked(item, true, false, false)) listed.push_back(item);
        });
    } else if (tabId == kTabSocketCreate && subId == kTabSocketCreate) {
        ForEachPackItem(container, true, [&](CItem* item) {
            const PropItem* prop = item->GetProp();
            // A gem passes by itself, and other items need at least one possible slot for their
            // kind and grade. Without the gem table only gems pass.
            const bool socketed =
                item->IsGem() || (gems && prop && gems->GetMaxSlotNum(prop->itemKind, prop->grade) > 0);
            if (socketed && !Blocked(item, false, true, false)) listed.push_back(item);
        });
    } else {
        // Dismantling reads the inventory pack only and leaves out whatever the container reports
        // as equipped.
        ForEachPackItem(container, false, [&](CItem* item) {
            if (!item->GetProp() || item->IsEmpty() || !item->IsWeaponAndArmorAndAccAndAssistant()) return;
            if (item->IsLegacy() || item->IsLegacyLow() || container->IsEquipItem(item)) return;
            // A slate is listed only while sealed; an item that is not a slate passes whether
            // sealed or not.
            if (item->IsSeal() || !item->IsSlate()) listed.push_back(item);
        });
    }
    m_pGrid->SetPackedItems(listed);
    m_pGrid->UpdateStatus();
}

// The equipment pack is read in either case, and allItems adds the inventory pack behind it.
void CWndEnhance::MakeInventoryAddressOptionTab(bool allItems) {
    CContainer* container = PlayerContainer();
    if (!m_pGrid || !container) return;
    m_pGrid->ClearInventory(false, false);
    int position = 0;
    for (CBag* bag : {container->GetEquipment(), allItems ? container->GetInventory() : nullptr}) {
        if (!bag) continue;
        for (int slot = 0; slot < bag->GetPackSize(); ++slot) {
            CItem* item = bag->GetItemAt(slot);
            // The position advances only for an accepted item, so the grid has no gaps: if slots
            // 0, 3 and 7 pass, they take positions 0, 1 and 2, and the second pack goes on from 3.
            if (item && item->GetProp() && CTabEnhanceOptionChange::CheckNowOptionList(item, false) &&
                !Blocked(item, false, false, true))
                m_pGrid->PushItemAt(item, position++);
        }
    }
    m_pGrid->UpdateStatus();
}

void CWndEnhance::ItemAllSetting() {
    switch (m_nCurrentTab) {
    case kTabStrengthen: MakeInventoryAddress(kTabStrengthen, -1); break;
    case kTabOptionChange: MakeInventoryAddress(kTabOptionChange, -1); break;
    case kTabSocketCreate: MakeInventoryAddress(kTabSocketCreate, kTabSocketCreate); break;
    case kTabResolution: OnBnClickedEnhanceResolution(); break;
    default: break;
    }
}

// Makes the list again without going through a tab switch, so the tab's registered items and the
// filter are not reset here.
void CWndEnhance::RefreshItemList() {
    switch (m_nCurrentTab) {
    case -1: CreateBagItem(); break;
    // Dismantling is handled here because ItemAllSetting would call OnBnClickedEnhanceResolution,
    // which returns before making a list when that tab is already current.
    case kTabResolution: MakeInventoryAddress(kTabResolution, -1); break;
    default: ItemAllSetting(); break;
    }
    UpdateInvenCnt();
}

// Passes the change on to visible tab frames only. The strengthening frame is also left out while
// its animation plays.
void CWndEnhance::UpdateItemChangeCheck(bool changed) {
    CTabEnhanceStrengthen* strengthen = CTabEnhanceStrengthen::GetInstance();
    if (strengthen && strengthen->isVisible() && !strengthen->IsAniPlay()) strengthen->UpdateItemChangeCheck(changed);
    CTabEnhanceSocketCreate* sockets = CTabEnhanceSocketCreate::GetInstance();
    if (sockets && sockets->isVisible()) sockets->UpdateItemChangeCheck(changed);
    CTabEnhanceOptionChange* option = CTabEnhanceOptionChange::GetInstance();
    if (option && option->isVisible()) option->UpdateItemChangeCheck(changed);
    CTabEnhanceResolution* resolution = CTabEnhanceResolution::GetInstance();
    if (resolution && resolution->isVisible()) resolution->UpdateItemChangeCheck(changed);
}

void CWndEnhance::UpdateStatus() {
    if (m_pGrid) m_pGrid->UpdateStatus();
    UpdateCoin();
    AlarmUpdate();
}

void CWndEnhance::UpdateCoin() {
    // Each display reads its own currency from the wallet.
    for (int id : {kGold, kCash})
        if (auto* display = Control<CLabelControl>(id)) display->Update(0);
}

void CWndEnhance::UpdateInvenAll() {
    if (m_pGrid) m_pGrid->UpdateStatus();
}

// The copy is a separate CItem, so it does not depend on the pack item staying alive. A null item
// clears the grid's selection but keeps the earlier copy, and so does a failed Copy; a tab switch
// drops it. A pointer from GetSelectedCopy must not be held across those changes.
void CWndEnhance::SetSelectedSprite(CItem* item) {
    if (item) {
        auto copy = std::make_unique<CItem>();
        if (copy->Copy(item)) m_pSelectedCopy = std::move(copy);
    }
    if (m_pGrid) m_pGrid->SetSelectedItem(item);
}

void CWndEnhance::SetInventoryFilter(int filterId) {
    if (!m_pGrid) return;
    m_pGrid->SetFilter(filterId);
    if (CTabControl* tabs = m_pGrid->GetTabControl()) tabs->CheckBtnState(filterId);
}

// The shared part of every switch. Callers compare m_nCurrentTab before calling, since it is
// overwritten here.
void CWndEnhance::SetCurrentTapLayer(int tabId) {
    m_pSelectedCopy.reset();
    if (m_pBaseTab) m_pBaseTab->CheckBtnState(tabId);
    CTabControl* tab = Tab(tabId);
    m_pCurrentFrame = tab ? tab->GetFrameLayer() : nullptr;
    m_nCurrentTab = tabId;
    // Runs before the new tab joins the shown list, so opening the strengthening tab for the first
    // time takes no notice flag; the next switch or the closing of the window does.
    AlarmOff();
    AlarmUpdate();
    if (std::find(m_vecShownTabs.begin(), m_vecShownTabs.end(), tabId) == m_vecShownTabs.end())
        m_vecShownTabs.push_back(tabId);
}

void CWndEnhance::SetInventoryVisible(bool visible) {
    if (m_pGrid) m_pGrid->setVisible(visible);
    for (int id : kDecorations) ShowControl(id, visible);
    for (int id : {static_cast<int>(kFillCount), static_cast<int>(kShopRuby)}) ShowControl(id, visible);
}

// Turns off the whole id range from kTabAll to kTabUnlocked first, so tabs enabled by the previous
// enhance tab do not remain. This relies on the filter tab ids being consecutive.
void CWndEnhance::EnableOnlyFilterTabs(std::initializer_list<int> enabled) {
    if (!m_pGrid) return;
    for (int tab = CInventoryControl::kTabAll; tab <= CInventoryControl::kTabUnlocked; ++tab)
        m_pGrid->SetTabEnable(tab, false);
    for (int tab : enabled) m_pGrid->SetTabEnable(tab, true);
}

// The marked button and the applied filter are separate arguments because they can differ:
// dismantling marks the equipment tab but filters by kTabUnlocked.
void CWndEnhance::SelectFilterTab(int filterTab, int filter) {
    if (!m_pGrid) return;
    if (CTabControl* tabs = m_pGrid->GetTabControl()) tabs->CheckBtnState(filterTab);
    m_pGrid->SetFilter(filter);
}

void CWndEnhance::CloseTooltip() {
    if (CWndItemTooltip* tooltip = CWndItemTooltip::GetInstance()) tooltip->Delete();
}

void CWndEnhance::OnBnClickedEnhance1Strengthen(bool closeTooltip) {
    // Set before the early return, so a tap on the tab that is already current still leaves its
    // button marked.
    if (m_pBaseTab) m_pBaseTab->CheckBtnState(kTabStrengthen);
    if (m_nCurrentTab == kTabStrengthen) return;
    SetCurrentTapLayer(kTabStrengthen);
    SetInventoryVisible(true);
    MakeInventoryAddress(kTabStrengthen, -1);
    if (m_pGrid) m_pGrid->SetSoundMute(true);
    EnableOnlyFilterTabs({CInventoryControl::kTabEquipment, CInventoryControl::kTabEtc});
    SelectFilterTab(CInventoryControl::kTabEquipment, CInventoryControl::kTabEquipment);
    if (CTabEnhanceStrengthen* strengthen = CTabEnhanceStrengthen::GetInstance()) strengthen->ItemReset();
    ShowControl(kAllItems, false);
    if (closeTooltip) CloseTooltip();
}

// Unlike the other three tabs, this one hides the window's grid. The list behind it is still made,
// and BeginTab runs on the frame first.
void CWndEnhance::OnBnClickedEnhance3SocketCreate(bool closeTooltip) {
    if (m_pBaseTab) m_pBaseTab->CheckBtnState(kTabSocketCreate);
    if (m_nCurrentTab == kTabSocketCreate) return;
    SetCurrentTapLayer(kTabSocketCreate);
    if (CTabEnhanceSocketCreate* sockets = CTabEnhanceSocketCreate::GetInstance()) sockets->BeginTab();
    SetInventoryVisible(false);
    MakeInventoryAddress(kTabSocketCreate, kTabSocketCreate);
    ShowControl(kAllItems, false);
    if (closeTooltip) CloseTooltip();
}

void CWndEnhance::OnBnClickedEnhanceOptionChange(bool closeTooltip) {
    if (m_pBaseTab) m_pBaseTab->CheckBtnState(kTabOptionChange);
    if (m_nCurrentTab == kTabOptionChange) return;
    SetCurrentTapLayer(kTabOptionChange);
    if (CTabEnhanceOptionChange* option = CTabEnhanceOptionChange::GetInstance()) {
        option->ItemClear();
        option->RefreshBaseAni();
    }
    SetInventoryVisible(true);
    // The box is checked before the list is made because MakeInventoryAddress reads it. A box left
    // unchecked from an earlier visit would otherwise list the equipment pack alone.
    if (auto* check = Control<CCheckControl>(kAllItems)) check->SetCheck(true);
    MakeInventoryAddress(kTabOptionChange, -1);
    if (m_pGrid) m_pGrid->SetSoundMute(false);
    EnableOnlyFilterTabs({CInventoryControl::kTabEquipment});
    SelectFilterTab(CInventoryControl::kTabEquipment, CInventoryControl::kTabEquipment);
    if (auto* check = Control<CCheckControl>(kAllItems)) {
        check->setVisible(true);
        check->SetCheck(true);
    }
    OnAllItemVisibleCheckButton();
    if (closeTooltip) CloseTooltip();
}

void CWndEnhance::OnBnClickedEnhanceResolution() {
    if (m_pBaseTab) m_pBaseTab->CheckBtnState(kTabResolution);
    if (m_nCurrentTab == kTabResolution) return;
    UpdateEnhanceResolution();
}

// Has no test for the current tab, so a direct call resets the dismantling tab even while it is
// open: both of its inventories are emptied and the grid's list is made again.
void CWndEnhance::UpdateEnhanceResolution() {
    SetCurrentTapLayer(kTabResolution);
    if (CTabEnhanceResolution* resolution = CTabEnhanceResolution::GetInstance()) {
        resolution->ClearResultInventory();
        resolution->ClearRegItemInventory();
    }
    SetInventoryVisible(true);
    MakeInventoryAddress(kTabResolution, -1);
    if (m_pGrid) m_pGrid->SetSoundMute(false);
    EnableOnlyFilterTabs({CInventoryControl::kTabEquipment});
    SelectFilterTab(CInventoryControl::kTabEquipment, CInventoryControl::kTabUnlocked);
    ShowControl(kAllItems, false);
    CloseTooltip();
}

// Also clears the item placed in the option change frame, if visible, because the list it was
// taken from has just been replaced.
void CWndEnhance::OnAllItemVisibleCheckButton() {
    const auto* check = Control<CCheckControl>(kAllItems);
    MakeInventoryAddressOptionTab(check ? check->GetCheck() : true);
    CTabEnhanceOptionChange* option = CTabEnhanceOptionChange::GetInstance();
    if (option && option->isVisible()) option->ItemClear();
}

void CWndEnhance::OnButton_Strengthen() {
    OnBnClickedEnhance1Strengthen(true);
}

void CWndEnhance::OnButton_SocketCreate() {
    OnBnClickedEnhance3SocketCreate(true);
}

void CWndEnhance::OnButton_OptionChange() {
    OnBnClickedEnhanceOptionChange(true);
}

// Delete comes last, and nothing may use this window's members after it.
void CWndEnhance::OnButton_ToInventory() {
    OPEN_UIFRAME("CWndCharacterInven", 0, true, true);
    Delete();
}

void CWndEnhance::OnButton_ShopRuby() {
    if (ICashShopTabs* shop = CRegistered<ICashShopTabs>::Find()) shop->ChangeTabRuby(true);
}

void CWndEnhance::OnButton_ShopGold() {
    if (ICashShopTabs* shop = CRegistered<ICashShopTabs>::Find()) shop->ChangeTabGold();
}

void CWndEnhance::OnButton_Arrange() {
    CNetMsgItem::GetInstance()->SendItemArrange(CContainer::kInventory);
}

// The id is wrapped in an event so that the shared tap table can pick the handler. Two ids, kHelp
// and kShopRuby, lead to the same ruby shop handler.
void CWndEnhance::OnButtonClick(plat::core::Ref*, int id) {
    static const TapRow<CWndEnhance> kTaps[] = {
        {kTabStrengthen, &CWndEnhance::OnButton_Strengthen},
        {kTabSocketCreate, &CWndEnhance::OnButton_SocketCreate},
        {kTabOptionChange, &CWndEnhance::OnButton_OptionChange},
        {kTabResolution, &CWndEnhance::OnBnClickedEnhanceResolution},
        {kAllItems, &CWndEnhance::OnAllItemVisibleCheckButton},
        {kToInventory, &CWndEnhance::OnButton_ToInventory},
        {kHelp, &CWndEnhance::OnButton_ShopRuby},
        {kShopRuby, &CWndEnhance::OnButton_ShopRuby},
        {kShopGold, &CWndEnhance::OnButton_ShopGold},
        {kArrange, &CWndEnhance::OnButton_Arrange},
    };
    CEvent event(id);
    DispatchTap(this, &event, kTaps);
}

// After the base class has selected the tab, the tap handler is run as well, so a selection made
// by code switches the frame and list just as a tap does.
void CWndEnhance::SelectTab(int id) {
    CFrameLayer::SelectTab(id);
    OnButtonClick(Control<Node>(id), id);
}

// The grid's window does not act on the item itself; the current tab's frame decides what the tap
// means. Without a sender or a frame the tap is dropped.
void CWndEnhance::OnShortcutClick(plat::core::Ref* sender, int id, int bag) {
    if (!sender || !m_pCurrentFrame) return;
    m_pCurrentFrame->OnShortcutClick(sender, id, bag);
}

// A tab enters the shown list once, so one call clears at most one flag. After the strengthening
// tab has been shown, the next switch clears flag 0 if set, and a later switch or the closing
// clears flag 1.
void CWndEnhance::AlarmOff() {
    // Each sight of the strengthening tab takes one of the status bar's two enhancement notice flags.
    for (int tab : m_vecShownTabs) {
        if (tab != kTabStrengthen) continue;
        CCharacterStatusBar* bar = CCharacterStatusBar::GetInstance();
        if (!bar) continue;
        if (bar->IsEnhanceNotice(0))
            bar->SetEnhanceNotice(0, false);
        else if (bar->IsEnhanceNotice(1))
            bar->SetEnhanceNotice(1, false);
    }
    AlarmUpdate();
}

void CWndEnhance::AlarmUpdate() {
    if (CWndMainMenu* menu = CWndMainMenu::GetInstance()) menu->SetEnhanceNewContent();
}

void CWndEnhance::InitGuideFrame(const CGuideContent* step, bool release) {
    if (release) {
        if (m_pGrid) m_pGrid->SetBlockTabs(false);
        return;
    }
    // An item step turns the grid to the page of the first inventory item of the step's index.
    if (!step || !m_pGrid || step->m_nTargetType != 3 || step->m_vecTargetId.empty()) return;
    CContainer* container = PlayerContainer();
    CBag* bag = container ? container->GetInventory() : nullptr;
    CItem* found = nullptr;
    for (int slot = 0; bag && !found && slot < bag->GetPackSize(); ++slot)
        if (CItem* item = bag->GetItemAt(slot); item && item->GetIndex() == step->m_vecTargetId[0]) found = item;
    if (!found) return;
    // The search above matches the item's index, which several items may share, while the page is
    // looked up by the id of the one item found. Page 0 leaves the grid where it is.
    const int page = m_pGrid->FindItemPage(found->GetId());
    if (page != 0)
        if (CScrollPage* pages = m_pGrid->GetScrollPage()) pages->SetPage(page, false);
}

// The grid is asked first, and the base class answers when the grid is absent or has no node for
// the step.
Node* CWndEnhance::FindGuideBoxParent(const CGuideContent* step) {
    if (!step) return nullptr;
    if (Node* node = m_pGrid ? m_pGrid->FindGuideBoxParent(step) : nullptr) return node;
    return CFrameLayer::FindGuideBoxParent(step);
}

// ---- Installed by the floor list.
void InstallWndEnhance() {
    // The currency displays follow the wallet while the window is open.
    CWallet::SetRefresh(CWallet::kViewEnhance, {EWalletBalance::kGold, EWalletBalance::kCash}, [] {
        // The window is looked up at each run rather than captured, because this callback stays
        // registered when the window closes. With no window open it does nothing.
        if (CWndEnhance* window = CWndEnhance::GetInstance()) window->UpdateCoin();
    });
    INSTALL_FRAME_WINDOW(CWndEnhance, CWndEnhance::kFrameId);
}
