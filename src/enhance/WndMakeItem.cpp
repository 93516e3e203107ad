/*
 * Hosts the recipe browser as a sub-window and turns its own taps into calls on it: a tab shows
 * that tab's recipes, and the back button returns to an earlier recipe. Initialize puts the
 * browser at the point MakeCustomControl recorded, so that hook has to have seen the layout record
 * by then. The race filter is kept here but read by the browser while it fills its list, so the
 * flag must be set before a refresh.
 */
#include "enhance/WndMakeItem.h"

#include "controls/LabelControl.h"
#include "controls/TabControl.h"
#include "core/Registered.h"
#include "enhance/WndMakingInfo.h"
#include "ui/Event.h"
#include "ui/RootLayer.h"
#include "world/Wallet.h"

using plat::scene::Node;

FRAME_INSTANCE_IMPLEMENT(CWndMakeItem, CFrameLayer)

CWndMakeItem::CWndMakeItem() {
    if (CRootLayer* root = CRootLayer::PeekInstance()) root->SetZoneVisible(false);
}

CWndMakeItem::~CWndMakeItem() {
    if (CRootLayer* root = CRootLayer::PeekInstance()) root->SetZoneVisible(true);
    if (m_pInstance == this) m_pInstance = nullptr;
}

// Records the browser's place and returns null, so it supplies no control of its own. With a
// content height of 720, a rectangle with top 100 and height 500 gives y = 720 - 100 - 500 = 120.
Node* CWndMakeItem::MakeCustomControl(CPropWndCtrl* record) {
    // Layout rectangles count from the top, the window from the bottom.
    if (record && record->m_nId == kPlace)
        m_vBrowser = plat::core::Vec2(static_cast<float>(record->m_rect.left),
                                      getContentSize().height - static_cast<float>(record->m_rect.top) -
                                          static_cast<float>(record->m_rect.Height()));
    return nullptr;
}

// The tab control is looked up by the id of its first button.
CTabControl* CWndMakeItem::Tabs() {
    return Control<CTabControl>(kTabButtons[0]);
}

bool CWndMakeItem::Initialize(Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    m_pGold = Control<CLabelControl>(kGold);
    m_pCash = Control<CLabelControl>(kCash);
    if (CTabControl* tabs = Tabs()) {
        SetBaseTabControl(tabs);
        tabs->CheckBtnState(kTabButtons[0]);
    }
    if (CFrameLayer* browser = CreateSubFrame("CWndMakingInfo", this, true)) browser->setPosition(m_vBrowser);
    // Set before SetMakingInfo below, which reads it through IsRaceOnly while filling the recipe
    // list.
    m_bRaceOnly = true;
    // A window opened by its frame id (the main menu's icon) is given no tab: the first one shows at once.
    if (CWndMakingInfo* browser = CWndMakingInfo::GetInstance()) browser->SetMakingInfo(0, false);
    UpdateGoldCash();
    return built;
}

IMPLEMENT_REGISTERED_SLOT(CWndMakeItem::CashShopHook, s_pfnCashShop, CWndMakeItem::SetCashShopHook)

void CWndMakeItem::OnButton_CashShop(CEvent* event) {
    // Does nothing until a hook is registered. The argument is true for the gold button and false
    // for the ruby one.
    if (s_pfnCashShop) s_pfnCashShop(event->GetControlId() == kGoldShop);
}

void CWndMakeItem::OnButton_Inventory() {
    OPEN_UIFRAME("CWndCharacterInven", 0, true, true);
    Delete();
}

void CWndMakeItem::OnButton_Back() {
    if (CWndMakingInfo* browser = CWndMakingInfo::GetInstance()) browser->MovetoLastItem();
}

bool CWndMakeItem::OnControlEventHandler(CEvent* event) {
    static const TapRow<CWndMakeItem> kTaps[] = {
        {kRuby, &CWndMakeItem::OnButton_CashShop},
        {kGoldShop, &CWndMakeItem::OnButton_CashShop},
        {kInventory, &CWndMakeItem::OnButton_Inventory},
        {kBack, &CWndMakeItem::OnButton_Back},
    };
    if (!event) return true;
    // The tabs open their kind of recipe in the browser.
    const int id = event->GetControlId();
    // The ids have a gap after the first (1686, then 1690), so the tab is found by search and not
    // by subtraction: 1691 gives tab 2.
    for (int tab = 0; tab < 7; ++tab)
        if (id == kTabButtons[tab]) {
            if (CWndMakingInfo* browser = CWndMakingInfo::GetInstance()) browser->SetMakingInfo(tab, false);
            return true;
        }
    DispatchTap(this, event, kTaps);
    return true;
}

void CWndMakeItem::SelectTab(int controlId) {
    CFrameLayer::SelectTab(controlId);
    // Whatever button it is given, the browser shows the first tab.
    if (CWndMakingInfo* browser = CWndMakingInfo::GetInstance()) browser->SetMakingInfo(0, false);
}

void CWndMakeItem::UpdateRaceItem(bool raceOnly) {
    // The flag goes first because UpdateItemList reads it back through IsRaceOnly.
    m_bRaceOnly = raceOnly;
    if (CWndMakingInfo* browser = CWndMakingInfo::GetInstance()) browser->UpdateItemList();
}

void CWndMakeItem::SetTab(int tab) {
    if (tab < 0 || tab >= 7) return;
    // This moves the button alone; a caller that wants the recipes to follow calls SetMakingInfo
    // as well, as the browser's MoveToMakeItem does.
    if (CTabControl* tabs = Tabs()) tabs->CheckBtnState(kTabButtons[tab]);
}

void CWndMakeItem::UpdateGoldCash() {
    for (CLabelControl* amount : {m_pGold, m_pCash})
        if (amount) amount->Update(0);
}

// ---- Installed by the floor list.
void InstallWndMakeItem() {
    // The currency displays follow the wallet while the window is open.
    CWallet::SetRefresh(CWallet::kViewMakeItem, {EWalletBalance::kGold, EWalletBalance::kCash}, [] {
        // The window is looked up on each call, so a balance change while it is closed does
        // nothing.
        if (CWndMakeItem* window = CWndMakeItem::GetInstance()) window->UpdateGoldCash();
    });
    INSTALL_FRAME_WINDOW(CWndMakeItem, CWndMakeItem::kFrameId);
}
