/*
 * Runs the auction house window, the grid of items the player can list and the small price box.
 * The auction window hides the zone while it lives, gives each tab control its page class and
 * starts on the purchase tab; opening the enrollment tab asks the server for the player's own
 * sales. The grid copies the listable items out of the bag and opens the tooltip for a tapped one.
 * The price box keeps two sets of controls, gold and ruby, and AuctionInGold decides which is
 * shown and filled. Balances are redrawn through a wallet callback that looks the window up on
 * each call.
 */
#include "shop/WndAuction.h"

#include "controls/LabelControl.h"
#include "controls/ScrollControl.h"
#include "controls/TabControl.h"
#include "data/Script.h"
#include "item/Bag.h"
#include "item/Container.h"
#include "item/Item.h"
#include "itemuse/ItemControl.h"
#include "itemwindows/CharacterInven.h"
#include "itemwindows/ItemTooltip.h"
#include "maps/ValueControls.h"
#include "shop/AuctionRows.h"
#include "shop/NetMsgAuction.h"
#include "shop/TabAuctionEnrollment.h"
#include "shop/TabAuctionPurchase.h"
#include "shop/WndCashShop.h"
#include "ui/RootLayer.h"
#include "world/User2D.h"
#include "world/UserAddInfo.h"
#include "world/Wallet.h"

FRAME_INSTANCE_IMPLEMENT(CWndAuction, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CWndAuctionInven, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CWndAuctionTooltip, CFrameLayer)
// Both windows of frame 1344 take its layout; the frame id opens the first registered.

using namespace auctionrows;

namespace {

void ZoneVisible(bool show) {
    // Both the constructor and the destructor of the auction window come through here, and without
    // a root layer the call does nothing.
    if (CRootLayer* root = CRootLayer::PeekInstance()) root->SetZoneVisible(show);
}

void CloseItemTooltip() {
    if (CWndItemTooltip* tooltip = CWndItemTooltip::GetInstance()) tooltip->Delete();
}

} // namespace

// ---- the auction window --------------------------------------------------------------------------------

CWndAuction::CWndAuction() {
    ZoneVisible(false);
}

CWndAuction::~CWndAuction() {
    // The wait layer and the item tooltip are not taken down by the window's own members, so
    // closing the house removes them explicitly.
    CScript::DeleteWaitLayer("AUCTION_LOAD_WAIT");
    CloseItemTooltip();
    if (m_pInstance == this) ClearInstance();
    ZoneVisible(true);
}

plat::scene::Node* CWndAuction::MakeCustomControl(CPropWndCtrl* record) {
    // Notes where the pages go and makes no control for the record. Initialize reads the position
    // right after the base call, so the record has to pass through here during that call;
    // otherwise the pages sit at (0, 0).
    if (record && record->m_nId == kPagePlace) m_vPagePlace = GetControlPos(record);
    return nullptr;
}

bool CWndAuction::Initialize(plat::scene::Node* parent, unsigned long value) {
    // The base call comes first because the control lookups below need the layout to be built.
    const bool built = CFrameLayer::Initialize(parent, value);
    m_pGold = Control<CGoldControl>(kGold);
    m_pRubies = Control<CCashControl>(kRubies);
    const struct {
        int tab;
        const char* page;
    } pages[] = {{kTabPurchase, "CTabAuctionPurchase"},
                 {kTabEnrollment, "CTabAuctionEnrollment2"},
                 {kTabCalculate, "CTabAuctionCalculate"}};
    for (const auto& p : pages)
        if (auto* tab = Control<CTabControl>(p.tab)) {
            tab->SetClassName(p.page, this, m_vPagePlace, true, nullptr);
            // The purchase tab stands for the whole group of tabs, and SetBeginTab's SelectTab
            // call relies on it having been set.
            if (p.tab == kTabPurchase) SetBaseTabControl(tab);
        }
    // Cleared before the first page asks: a busy state left from before would drop its request, and
    // clearing after it would open the gate while that request is unanswered.
    if (CUserAddInfo* info = CUserAddInfo::GetInstance()) info->SetUseAuction(false);
    SetBeginTab();
    return built;
}

void CWndAuction::OnButtonClick(plat::core::Ref*, int id) {
    static const TapRow<CWndAuction> kTaps[] = {
        {kToRubies, &CWndAuction::OnBnClicked},
        {kToGold, &CWndAuction::OnButton_ToGold},
        {kTabPurchase, &CWndAuction::OnBnClickedTab1},
        {kTabEnrollment, &CWndAuction::OnBnClickedTab2},
    };
    DispatchTap(this, id, kTaps);
}

void CWndAuction::OnButton_ToGold() {
    CWndCashShop::ChangeTabGold();
}

void CWndAuction::OnBnClicked() {
    CWndCashShop::ChangeTabRuby(true);
}

void CWndAuction::OnBnClickedTab1() {
    SetCurrentTapLayer(kTabPurchase);
    CloseItemTooltip();
}

void CWndAuction::OnBnClickedTab2() {
    // A second tap on the open tab stops here, so it does not send another request for the
    // player's sales.
    if (m_nCurrentTab == kTabEnrollment) return;
    SetCurrentTapLayer(kTabEnrollment);
    CNetMsgAuction::GetInstance()->SendAuctionMyList();
}

void CWndAuction::SetBeginTab() {
    // The tab is selected before the page is looked up. The page's sort order and list are then
    // reset before its own first tab is selected, so that selection starts from a clean state.
    SelectTab(kTabPurchase);
    SetCurrentTapLayer(kTabPurchase);
    if (CTabAuctionPurchase* purchase = CTabAuctionPurchase::GetInstance()) {
        purchase->SetSortCode(0);
        purchase->SetSortImage(0);
        purchase->ClearList();
        purchase->SelectTab(0);
    }
}

void CWndAuction::SetCurrentTapLayer(int tabId) {
    // Only records the number. Showing the page and asking for its data are left to the callers.
    if (tabId != m_nCurrentTab) m_nCurrentTab = tabId;
}

void CWndAuction::UpdateGoldCash() {
    // Either control may be absent from the layout, so each is tested on its own.
    if (m_pGold) m_pGold->Update(0);
    if (m_pRubies) m_pRubies->Update(0);
}

// ---- the listable items --------------------------------------------------------------------------------

CWndAuctionInven::~CWndAuctionInven() {
    if (m_pInstance == this) ClearInstance();
}

bool CWndAuctionInven::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    m_pGrid = Control<CInventoryControl>(kGrid);
    SetInventory();
    return built;
}

void CWndAuctionInven::SetInventory() {
    CUser2D* player = CUser2D::GetActiveUser();
    if (!m_pGrid || !player) return;
    // The grid is emptied first because this method can be called again to refill it, and the
    // items below are pushed from position 0.
    m_pGrid->ClearInventory(false, true);
    CContainer* container = player->GetContainer();
    CBag* bag = container->GetInventory();
    int taken = 0;
    // Accepted items are packed without gaps: if only slots 3 and 7 qualify, they take grid
    // positions 0 and 1. A grid position is therefore not a bag slot.
    for (int slot = 0; bag && slot < bag->GetPackSize(); ++slot) {
        CItem* item = bag->GetItemAt(slot);
        if (CTabCharacterEquip::IsAuctionListable(container, item)) m_pGrid->PushItemAt(item, taken++);
    }
    // Rounds up to pages of 20 places, the 5 x 4 passed below, with at least one page: 0 items
    // give 1, 20 give 39 / 20 = 1, and 21 give 40 / 20 = 2. Change the three numbers together.
    const int pages = std::max(1, (taken + 19) / 20);
    m_pGrid->MakeBagItem(CScrollControl::kDirectionHorizontal, 5, 4, pages, false, true);
    m_pGrid->SetBagID(CContainer::kInventory);
    m_pGrid->ItemAllSetting(nullptr);
    m_pGrid->SetSlotBarVisible(true);
}

void CWndAuctionInven::OnShortcutClick(plat::core::Ref* sender, int position, int) {
    if (position < 0 || !sender || !m_pGrid) return;
    // The item is read from the grid and not from the bag, because the positions differ after
    // packing. An empty place opens nothing.
    if (CItem* item = m_pGrid->GetItem(position)) CWndItemTooltip::OpenWindow(17, item, this, nullptr, nullptr);
}

// ---- the price box -------------------------------------------------------------------------------------

CWndAuctionTooltip::~CWndAuctionTooltip() {
    if (m_pInstance == this) ClearInstance();
}

CWndAuctionTooltip* CWndAuctionTooltip::OpenWindow(CFrameLayer*, const plat::core::Vec2& position) {
    CRootLayer* root = CRootLayer::GetInstance();
    // The box is opened from the root layer, and the parent argument plays no part. The result is
    // null when there is no root or the frame could not be opened as this type, so callers must
    // test it.
    auto* window =
        root ? dynamic_cast<CWndAuctionTooltip*>(root->OpenUIFrame("CWndAuctionTooltip", 0, true, true)) : nullptr;
    if (!window) return nullptr;
    window->setLocalZOrder(898);
    window->setPosition(position);
    window->setAnchorPoint(plat::core::Vec2(0, 0));
    return window;
}

bool CWndAuctionTooltip::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    const bool gold = AuctionInGold();
    // The two id sets share no control, so showing one and hiding the other cannot undo each
    // other.
    for (int id : kGoldIds) ShowControl(id, gold);
    for (int id : kRubyIds) ShowControl(id, !gold);
    ApplyPopupMenu(0);
    return built;
}

void CWndAuctionTooltip::SetPriceInfo(int first, int second, int third, int count) {
    SetLabel(this, kCount, std::to_string(count));
    // The currency is asked for again here, and it has to agree with the answer Initialize got, or
    // the amounts go to the hidden set. The three amounts follow the order of the ids.
    const int* ids = AuctionInGold() ? kGoldIds : kRubyIds;
    const int amounts[3] = {first, second, third};
    for (int i = 0; i < 3; ++i)
        ShowAmount(this, ids[i], static_cast<unsigned long long>(static_cast<long long>(amounts[i])));
}

// ---- Installed by the floor list.
void InstallWndAuction() {
    // The house's balances follow the wallet while it is open.
    CWallet::SetRefresh(CWallet::kViewAuction, {EWalletBalance::kGold, EWalletBalance::kCash}, [] {
        // The callback stays registered after the window closes, so it holds no pointer and does
        // nothing when there is no instance.
        if (CWndAuction* window = CWndAuction::GetInstance()) window->UpdateGoldCash();
    });
    INSTALL_FRAME_WINDOW(CWndAuction, CWndAuction::kFrameId);
    INSTALL_FRAME_WINDOW(CWndAuctionInven, CWndAuctionInven::kFrameId);
    INSTALL_FRAME_WINDOW(CWndAuctionTooltip, CWndAuctionTooltip::kFrameId);
    CFrameLayerFinder::Add(CWndAuctionRegUnit::kFrameId, "CWndAuctionRegUnit");
}
