/*
 * Runs the cash shop window: its eight category tabs, the featured list, the balances and the
 * repeat purchase. Opening it registers the window with the catalogue manager, requests the
 * catalogue and selects the package tab. A tab change goes from SetSelectTab through
 * SetCurrentTapLayer to SetList, which refills the selected page and the featured list. Rows hold
 * pointers into the catalogue, so OnCatalogueCleared has to empty every list before the records
 * go. Wallet, item and tier messages reach the balances through one shared callback.
 */
#include "shop/WndCashShop.h"

#include "controls/ListControl.h"
#include "controls/PanelControl.h"
#include "controls/TabControl.h"
#include "core/Registered.h"
#include "core/ServerClock.h"
#include "dungeon/WndSpecialDungeon.h"
#include "edition/TargetPublisher.h"
#include "edition/TargetSDK.h"
#include "enhance/WndEnhance.h"
#include "itemuse/NetMsgItem.h"
#include "itemwindows/ItemPopups.h"
#include "maps/GameNoticeMng.h"
#include "maps/ValueControls.h"
#include "pvp/NetMsgTier.h"
#include "shell/Config.h"
#include "shop/CashShopSpecial.h"
#include "shop/NetMsgCashShop.h"
#include "shop/PanelCashShop.h"
#include "shop/ShopWindows.h"
#include "shop/TabCashShopList.h"
#include "shop/WndCashShopPopup.h"
#include "ui/CashShopTabs.h"
#include "ui/FrameLayerFinder.h"
#include "ui/PropWnd.h"
#include "ui/RootLayer.h"
#include "world/User2D.h"
#include "world/Wallet.h"

FRAME_INSTANCE_IMPLEMENT(CWndCashShop, CFrameLayer)

namespace {
// Pairs each tab control with the class name of its page. PageOf below maps the same ids to the
// live pages, so a new tab needs an entry in both.
const struct {
    int tab;
    const char* page;
} kPages[] = {{1686, "CTabCashShopListPackage"}, {1690, "CTabCashShopListMoney"},   {1691, "CTabCashShopListEquip"},
              {1692, "CTabCashShopListPet"},     {1693, "CTabCashShopListUpgrade"}, {1694, "CTabCashShopListGeneral"},
              {1695, "CTabCashShopListTier"},    {1696, "CTabCashShopListMileage"}};

// Null means either that the id is no list tab or that its page does not exist at the moment;
// callers treat both alike.
CTabCashShopList* PageOf(int tab) {
    switch (tab) {
    case 1686: return CTabCashShopListPackage::GetInstance();
    case 1690: return CTabCashShopListMoney::GetInstance();
    case 1691: return CTabCashShopListEquip::GetInstance();
    case 1692: return CTabCashShopListPet::GetInstance();
    case 1693: return CTabCashShopListUpgrade::GetInstance();
    case 1694: return CTabCashShopListGeneral::GetInstance();
    case 1695: return CTabCashShopListTier::GetInstance();
    case 1696: return CTabCashShopListMileage::GetInstance();
    default: return nullptr;
    }
}
} // namespace

CWndCashShop::CWndCashShop() {
    if (CRootLayer* root = CRootLayer::PeekInstance()) {
        root->SetZoneVisible(false);
        // Remembered so that the destructor shows the zone again only if this window hid it.
        m_bZoneHidden = true;
    }
}

CWndCashShop::~CWndCashShop() {
    // The manager's pointer is cleared only if it still names this window, so one registered since
    // is left in place.
    if (CCashShopMgr::GetWindow() == this) CCashShopMgr::SetWindow(nullptr);
    // A refill put off by SetListLater holds this window's pointer and must not run after it is
    // gone.
    unschedule("cash_shop_set_list");
    if (CWndEnhance* enhance = CWndEnhance::GetInstance()) enhance->UpdateInvenAll();
    if (CWndItemSelectResultWindow* result = CWndItemSelectResultWindow::GetInstance()) result->DeleteCheck();
    if (m_pInstance == this) m_pInstance = nullptr;
    if (CGameNoticeMng* notices = CGameNoticeMng::PeekInstance()) notices->SetGameNoticeType(10, GAME_NOTICE_CHECKED);
    // Tickets bought here show on the special dungeon's page at once.
    if (CWndMainSpecialDungeonInfo* dungeon = CWndMainSpecialDungeonInfo::GetInstance()) dungeon->UpdateDungeonInfo();
    // The window's own references on the featured rows are given back before the sub-frames are
    // deleted.
    ReleaseRows(m_vecFixRows);
    DeleteSubFrame();
    if (m_bZoneHidden)
        if (CRootLayer* root = CRootLayer::PeekInstance()) root->SetZoneVisible(true);
}

plat::scene::Node* CWndCashShop::MakeCustomControl(CPropWndCtrl* record) {
    // Keeps the position for the tab pages and creates no control. Initialize uses it right after
    // the base call has built the layout.
    if (record && record->m_nId == kPagePlace) m_vPageAnchor = GetControlPos(record);
    return nullptr;
}

bool CWndCashShop::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    // Registered before the request goes out, so the manager already knows the window when the
    // answer arrives.
    CCashShopMgr::SetWindow(this);
    CNetMsgCashShop::GetInstance()->SendCashShopInfo();
    for (const auto& p : kPages)
        if (auto* tab = Control<CTabControl>(p.tab)) {
            tab->SetClassName(p.page, this, m_vPageAnchor, true, nullptr);
            if (p.tab == kTabPackage) {
                m_pBaseTab = tab;
                SetBaseTabControl(tab);
            }
        }
    // The tab controls have their page classes by now, which selecting the first tab depends on.
    SetBeginTab();
    if (plat::scene::Node* disabled = GetNodeAt(kDisabled))
        if (auto* control = dynamic_cast<CBaseControl*>(disabled)) control->SetEnabled(false);
    if (CTargetPublisher* publisher = CTargetPublisher::GetInstance()) publisher->SendTracking("SendTrackingVisitShop");
    if (CConfig::GetInstance()->m_eIPTarget == IP_TARGET_VORN)
        if (CTargetSDK* sdk = CTargetSDK::GetInstance()) {
            sdk->SendTracking("Open Cash Shop", 0);
            sdk->SendPlacement("Shop Open");
            sdk->SendAdjustEvent("Adjust Reach Item Shop");
        }
    // SetList builds the featured list only once the catalogue has been received; this call
    // prepares the list in either case.
    MakeFixItemList();
    return built;
}

void CWndCashShop::OnButtonClick(plat::core::Ref*, int id) {
    static const TapRow<CWndCashShop> kTaps[] = {
        {kHelpGold, &CWndCashShop::OnClickedHelp},
        {kHelp, &CWndCashShop::OnClicked2},
        {kMoney, &CWndCashShop::OnClicked5},
    };
    if (DispatchTap(this, id, kTaps)) return;
    // The tabs: a page's id, the range 1690-1696 or the package tab.
    if (PageOf(id) || (id >= 1690 && id <= 1696) || id == kTabPackage) SetSelectTab(id);
}

void CWndCashShop::SetBeginTab() {
    // Without the package tab control nothing is selected, but the number is still recorded. It
    // starts at 0, so the first call passes the equality test and fills the page.
    if (m_pBaseTab) SelectTab(kTabPackage);
    SetCurrentTapLayer(kTabPackage);
}

void CWndCashShop::SetSelectTab(int tab) {
    // Tapping the open tab again neither switches nor rebuilds anything.
    if (tab == m_nSelectedTab) return;
    if (m_pBaseTab) SelectTab(tab);
    SetCurrentTapLayer(tab);
}

void CWndCashShop::SetCurrentTapLayer(int tab) {
    if (tab == m_nSelectedTab) return;
    // Stored before SetList runs, because GetTabClass finds the page to fill by this number.
    m_nSelectedTab = tab;
    SetList();
}

CTabCashShopList* CWndCashShop::GetTabClass() const {
    return PageOf(m_nSelectedTab);
}

void CWndCashShop::SetList() {
    if (CWndCashShopPopup* popup = CWndCashShopPopup::GetInstance()) popup->Delete();
    // Only the selected page is filled. The others are filled when their tab is chosen, so a
    // catalogue that arrives meanwhile costs one page and not eight.
    if (CTabCashShopList* page = GetTabClass()) page->SetList();
    CCashShopMgr* shop = CCashShopMgr::m_pInstance;
    if (shop && shop->IsReceived()) MakeFixItemList();
}

void CWndCashShop::SetListLater() {
    // Runs from the scheduler and not inside the caller. The key has to stay the same as the one
    // the destructor unschedules.
    scheduleOnce([this](float) { SetList(); }, 0, "cash_shop_set_list");
}

void CWndCashShop::OnCatalogueCleared() {
    // Every row and the last bought goods point into the records going now.
    ReleaseRows(m_vecFixRows);
    if (auto* list = Control<CListControl>(kFixList)) list->ClearList();
    // All the pages are emptied, not just the selected one, since a page visited earlier still has
    // its rows.
    for (const auto& p : kPages)
        if (CTabCashShopList* page = PageOf(p.tab)) page->ClearRows();
    m_strLastBought.clear();
    if (CWndCashShopPopup* popup = CWndCashShopPopup::GetInstance()) popup->Delete();
}

void CWndCashShop::MakeFixItemList() {
    auto* list = Control<CListControl>(kFixList);
    // The old rows are given back even when the list control is missing, so m_vecFixRows never
    // keeps rows from an earlier build.
    ReleaseRows(m_vecFixRows);
    if (!list) return;
    list->ClearList();
    list->MakeScroll();
    CCashShopMgr* shop = CCashShopMgr::m_pInstance;
    if (!shop) return;
    const long long now = static_cast<long long>(client_t());
    const std::vector<CashItemInfo*> featured = shop->GetFixItemList();
    for (size_t i = 0; i < featured.size(); ++i) {
        const CashItemInfo* goods = featured[i];
        // Goods that are off sale are skipped without using up one of the two places. Of four
        // featured goods with the first off sale, the second and third are shown.
        if (!goods || !goods->IsOnSale(now)) continue;
        CPanelCashShopFixPanel* row = CPanelCashShopFixPanel::create();
        if (!row) continue;
        // The number passed is the place among the featured goods, not the row count: in that
        // example the rows get 1 and 2.
        CPanelControl* panel = list->AddPanelFrameEx(row, static_cast<int>(i), false);
        if (!panel) continue;
        row->SetData(goods);
        panel->SetDataPtr(const_cast<CashItemInfo*>(goods));
        // The window's own reference, which ReleaseRows gives back later. A row the list did not
        // accept never gets this far, so every entry in m_vecFixRows is held once and has its
        // goods.
        row->retain();
        m_vecFixRows.push_back(row);
        if (static_cast<int>(m_vecFixRows.size()) >= kFixRows) break;
    }
    list->UpdateList();
}

void CWndCashShop::UpdatePanel(const std::string& key) {
    // The other pages need no update here, because choosing their tab rebuilds their rows.
    // Featured rows are updated whatever the tab.
    if (CTabCashShopList* page = GetTabClass()) page->UpdatePanel(key);
    for (CPanelCashShopFixPanel* row : m_vecFixRows)
        if (const CashItemInfo* goods = row->GetData(); goods && goods->m_strKey == key) row->UpdateLimitCount();
}

void CWndCashShop::UpdatePanelAll() {
    if (CTabCashShopList* page = GetTabClass()) page->UpdatePanelAll();
    for (CPanelCashShopFixPanel* row : m_vecFixRows)
        if (row->GetData()) row->UpdateLimitCount();
}

void CWndCashShop::UpdateStatus() {
    if (!CUser2D::GetActiveUser()) return;
    // All four balances are driven through the same control type, and an id the layout lacks is
    // skipped.
    for (int id : kBalances)
        if (auto* balance = Control<CGoldControl>(id)) balance->Update(0);
}

void CWndCashShop::SetRecentlyBoughtProp(const CashItemInfo* goods) {
    // Null goods clear the key, after which GetRecentlyBought returns null and a repeat purchase
    // does nothing.
    m_strLastBought = goods ? goods->m_strKey : std::string();
}

const CashItemInfo* CWndCashShop::GetRecentlyBought() const {
    CCashShopMgr* shop = CCashShopMgr::m_pInstance;
    return shop && !m_strLastBought.empty() ? shop->GetCashItemInfo(m_strLastBought, "") : nullptr;
}

void CWndCashShop::SendReAddCashItem() {
    const CashItemInfo* goods = GetRecentlyBought();
    if (!goods) return;
    // Converting a float beyond the int range is undefined, so the price is tested first: 1200
    // stays 1200, while 3e9, a negative price or NaN becomes 0x7FFFFFFF, the largest amount to ask
    // CheckFunds for.
    const int amount = goods->m_fPrice >= 0 && goods->m_fPrice < 2e9f ? static_cast<int>(goods->m_fPrice) : 0x7FFFFFFF;
    const bool funded = CCashShopSpecial::CheckFunds(goods->m_nPriceType, amount, false);
    if (!funded) {
        // Too little money closes the shop. The return follows at once, since no member should be
        // used after Delete.
        Delete();
        return;
    }
    CNetMsgCashShop::GetInstance()->SendAddCashItem(goods, 1);
}

void CWndCashShop::OnClicked2() {
    if (CTargetSDK* sdk = CTargetSDK::GetInstance()) sdk->SendHelpUrl(kHelpPage);
}

void CWndCashShop::ChangeTabRuby(bool) {
    if (!GetInstance()) OPEN_UIFRAME("CWndCashShop", 0, true, true);
    // Looked up a second time because opening the frame may have failed. The flag is ignored, so
    // both kinds of caller get the same result.
    if (CWndCashShop* shop = GetInstance()) shop->SetSelectTab(kTabMoney);
}

void CWndCashShop::ChangeTabGold() {
    // Gold is sold on the same tab as rubies, so both routes end in SetSelectTab(kTabMoney).
    ChangeTabRuby(true);
}

namespace {
// The lower floors' currency buttons reach the shop's tabs through this.
struct CCashShopTabs final : ICashShopTabs {
    void ChangeTabRuby(bool fromButton) override { CWndCashShop::ChangeTabRuby(fromButton); }
    void ChangeTabGold() override { CWndCashShop::ChangeTabGold(); }
};

} // namespace

// ---- Installed by the floor list.
void InstallWndCashShop() {
    // Static because the registry is given its address, which has to stay valid after this
    // function returns.
    static CCashShopTabs tabs;
    CRegistered<ICashShopTabs>::Set(&tabs);
    // The balances follow the wallet while the shop is open, and the draw result's once-more buys the last
    // goods again.
    {
        // Captures nothing, so it converts to the plain function pointer that the item hook takes.
        // The wallet, item messages and tier points share it, and it does nothing while the shop
        // is closed.
        void (*const refresh)() = [] {
            if (CWndCashShop* shop = CWndCashShop::GetInstance()) shop->UpdateStatus();
        };
        CWallet::SetRefresh(CWallet::kViewCashShop,
                            {EWalletBalance::kGold, EWalletBalance::kCash, EWalletBalance::kSapphire}, refresh);
        CNetMsgItem::GetHooks().pfnShopStatus = refresh;
        CNetMsgTier::SetTierPointListener(refresh);
        // The repeat purchase needs the shop window to exist, since the last bought key is kept
        // there; with the shop closed the hook does nothing.
        CWndItemSelectResultWindow::SetOnceMoreHook([] {
            if (CWndCashShop* shop = CWndCashShop::GetInstance()) shop->SendReAddCashItem();
        });
    }
    INSTALL_FRAME_WINDOW(CWndCashShop, CWndCashShop::kFrameId);
}
