/*
 * Runs the quest book window: it ties five tab buttons to their page classes, keeps the daily
 * badge and balances up to date, and routes taps. Taps on the daily and local tabs pass through
 * OnGatedTab, which checks that their content is open, while the other tabs are accepted directly.
 * m_nRemembered holds the last accepted tab, so a refused tap can return to it. The shop buttons
 * go through the registered cash shop interface.
 */
#include "questwindows/WndQuest.h"

#include "controls/LabelControl.h"
#include "controls/TabControl.h"
#include "core/LogText.h"
#include "core/Registered.h"
#include "data/ContentsOpenMgr.h"
#include "data/PropDailyQuest.h"
#include "quest/DailyQuest.h"
#include "questwindows/QuestBookTabs.h"
#include "ui/CashShopTabs.h"
#include "ui/Event.h"
#include "ui/FrameLayerFinder.h"
#include "ui/PropWnd.h"
#include "ui/RootLayer.h"
#include "world/Wallet.h"

FRAME_INSTANCE_IMPLEMENT(CWndQuest, CFrameLayer)

int CWndQuest::m_selectQuestIndex = 0;

CWndQuest::CWndQuest() {
    if (CRootLayer* root = CRootLayer::PeekInstance()) {
        root->SetZoneVisible(false);
        // Recorded only when a root layer existed, so the destructor shows the zone again only if
        // this book hid it.
        m_bZoneHidden = true;
    }
}

CWndQuest::~CWndQuest() {
    if (m_bZoneHidden)
        if (CRootLayer* root = CRootLayer::PeekInstance()) root->SetZoneVisible(true);
    // Clears the shared pointer only if it still refers to this book, so destroying an older book
    // leaves a newer one's pointer intact.
    if (m_pInstance == this) m_pInstance = nullptr;
}

bool CWndQuest::Initialize(plat::scene::Node* parent, unsigned long flags) {
    const bool built = CFrameLayer::Initialize(parent, flags);
    const struct {
        int id;
        const char* page;
    } tabs[] = {{kTabMain, "CTabMainQuest"},
                {kTabDaily, "CTabDailyQuest"},
                {kTabLocal, "CTabMainLocalQuest"},
                {kTabPromo, "CTabMainQuestPromo"},
                {kTabSub, "CTabSubQuest"}};
    // The buttons receive m_vecTabPagePos here, so MakeCustomControl must have met the kPagePlace
    // record before this loop. A button missing from the layout is skipped.
    for (const auto& tab : tabs)
        if (auto* button = Control<CTabControl>(tab.id)) {
            button->SetClassName(tab.page, this, m_vecTabPagePos, true, nullptr);
            if (tab.id == kTabMain) SetBaseTabControl(button);
        }
    m_pGoldControl = Control<CLabelControl>(kGold);
    m_pCashControl = Control<CLabelControl>(kCash);
    UpdateBadge();
    return built;
}

// Creates no node for any record; the kPagePlace record serves only as a marker for where the tab
// pages go.
plat::scene::Node* CWndQuest::MakeCustomControl(CPropWndCtrl* record) {
    if (record && record->m_nId == kPagePlace) m_vecTabPagePos = GetControlPos(record);
    return nullptr;
}

void CWndQuest::SetLocalQuestTab(int index) {
    // Stored before the selection, because selecting the tab can build the page that reads this
    // index.
    m_selectQuestIndex = index;
    SelectTab(kTabLocal);
}

void CWndQuest::UpdateGoldCash() {
    if (m_pGoldControl) m_pGoldControl->Update(0);
    if (m_pCashControl) m_pCashControl->Update(0);
}

// Recomputed from zero on each call. With 5 quests complete, an untaken reward requiring 5 sets
// the badge to 1, while one requiring 8 or one already taken does not. If the quest data or the
// table is absent, the badge is cleared.
void CWndQuest::UpdateBadge() {
    m_nBadge = 0;
    const CDailyQuest* daily = CDailyQuest::GetInstance();
    const CPropDailyQuest* table = CPropDailyQuest::GetInstance();
    if (daily && table) {
        const int done = daily->GetCompleteQuestCnt();
        for (const PropCompleteReward& row : table->GetCompleteReward())
            if (!daily->GetRewardFlag(row.nId) && row.nRequiredCount <= done) m_nBadge = 1;
    }
    if (auto* tab = Control<CBaseControl>(kTabDaily)) tab->SetBadgeCount(m_nBadge);
}

// Without a contents manager the tab counts as open. On refusal neither member takes the new id:
// with the main tab remembered, a tap on a locked daily tab selects 1574 again.
void CWndQuest::OnGatedTab(int id, int content) {
    CContentsOpenMgr* contents = CContentsOpenMgr::GetInstance();
    if (!contents || contents->IsOpen(content, true)) {
        m_nRemembered = id;
        m_nSelectTab = id;
        return;
    }
    // The touch made and showed the locked tab's page: the remembered one comes back, or none.
    if (m_nRemembered != 0) {
        SelectTab(m_nRemembered);
    } else if (auto* tab = Control<CTabControl>(id)) {
        if (CFrameLayer* page = tab->GetFrameLayer()) page->setVisible(false);
    }
}

void CWndQuest::OnButton_Tab(CEvent* event) {
    m_nRemembered = event->GetControlId();
    m_nSelectTab = event->GetControlId();
}

void CWndQuest::OnButton_TabDaily() {
    OnGatedTab(kTabDaily, kContentDaily);
}

void CWndQuest::OnButton_TabLocal() {
    OnGatedTab(kTabLocal, kContentLocal);
}

// Rebuilds the sub quest list on every tap, not just when the page is first made; without a page
// instance only the selection is recorded.
void CWndQuest::OnButton_TabSub() {
    m_nRemembered = kTabSub;
    m_nSelectTab = kTabSub;
    if (CTabSubQuest* page = CTabSubQuest::GetInstance()) page->MakeSubQuestList();
}

void CWndQuest::OnButton_ShopRuby() {
    // The shop is looked up at each tap, so with none registered the button does nothing.
    if (ICashShopTabs* shop = CRegistered<ICashShopTabs>::Find()) shop->ChangeTabRuby(true);
}

void CWndQuest::OnButton_ShopGold() {
    if (ICashShopTabs* shop = CRegistered<ICashShopTabs>::Find()) shop->ChangeTabGold();
}

void CWndQuest::OnButton_ShopRubyTab() {
    if (ICashShopTabs* shop = CRegistered<ICashShopTabs>::Find()) shop->ChangeTabRuby(false);
}

bool CWndQuest::OnControlEventHandler(CEvent* event) {
    static const TapRow<CWndQuest> kTaps[] = {
        {kTabMain, &CWndQuest::OnButton_Tab},       {kTabPromo, &CWndQuest::OnButton_Tab},
        {kTabDaily, &CWndQuest::OnButton_TabDaily}, {kTabLocal, &CWndQuest::OnButton_TabLocal},
        {kTabSub, &CWndQuest::OnButton_TabSub},     {1043, &CWndQuest::OnButton_ShopRuby},
        {1054, &CWndQuest::OnButton_ShopGold},      {1055, &CWndQuest::OnButton_ShopRubyTab},
    };
    DispatchTap(this, event, kTaps);
    // Reports the event as handled even when its id is not in the table.
    return true;
}

// ---- Installed by the floor list.
void InstallWndQuest() {
    INSTALL_FRAME_WINDOW(CWndQuest, 1411);
    // The open book's balances follow the wallet.
    CWallet::SetRefresh(CWallet::kViewQuest, {EWalletBalance::kGold, EWalletBalance::kCash}, [] {
        if (CWndQuest* book = CWndQuest::GetInstance()) book->UpdateGoldCash();
    });
}
