/*
 * Builds the icon menu from the summary page table and turns a tap on an icon into the opening of
 * that page's window. Initialize has MakeIcon fill the scroll control and the button map, and
 * CheckMenuContentOpen then walks that map, so the order of the two calls matters. OnButtonClick
 * tries the menu's own fixed actions first, then finds the page by the tapped id and puts it
 * through the lock, auction and zone checks. Two registered hooks link the menu to other modules:
 * one names the pages with events, the other the window hidden while the menu lives.
 */
#include "menus/WndMainMenu.h"

#include "controls/KeyReleasedManager.h"
#include "controls/ScrollControl.h"
#include "core/LogText.h"
#include "core/Registered.h"
#include "data/LocalText.h"
#include "data/PropBlockWnd.h"
#include "data/PropMainSummaryPage.h"
#include "edition/TargetSDK.h"
#include "hud/UILayer.h"
#include "menus/WndSubMenu.h"
#include "shell/GuideService.h"
#include "shell/Resolution.h"
#include "shell/SleepMode.h"
#include "shell/SystemNotice.h"
#include "ui/ActionFactory.h"
#include "ui/ButtonControl.h"
#include "ui/FactoryControl.h"
#include "ui/Label.h"
#include "ui/RootLayer.h"
#include "ui/WndAlert.h"
#include "world/UserAddInfo.h"

FRAME_INSTANCE_IMPLEMENT(CWndMainMenu, CFrameLayer)

namespace {

constexpr const char* kComingSoon = "추후 공개될 컨텐츠 입니다.";
constexpr const char* kUpdateKey = "CWndMainMenu::OnUpdate";

// A refusal of a page in the zone: pale yellow on black, 1.5 s, copied to the chat.
void Refuse(const char* text) {
    ShowSystemNotice(text, plat::core::Color3B(255, 255, 128), 0, plat::core::Color3B(0, 0, 0), true, 1.5f, false);
}

} // namespace

// Either slot may still be null when the menu is made, so each use below tests it first.
IMPLEMENT_REGISTERED_SLOT(CWndMainMenu::EventPagesHook, s_pfnEventPages, CWndMainMenu::SetEventPagesHook)
IMPLEMENT_REGISTERED_SLOT(CWndMainMenu::CoveredWindowHook, s_pfnCoveredWindow, CWndMainMenu::SetCoveredWindowHook)

namespace {
// The hook is asked anew on each call and no window pointer is kept, so a window that closes while
// the menu is open leaves nothing stale here.
void ShowCoveredWindow(bool shown) {
    if (s_pfnCoveredWindow)
        if (plat::scene::Node* window = s_pfnCoveredWindow()) window->setVisible(shown);
}
} // namespace

CWndMainMenu::CWndMainMenu() {
    ShowCoveredWindow(false);
}

CWndMainMenu::~CWndMainMenu() {
    // Cleared only while it still points here, so the end of an older menu cannot wipe out the
    // instance of a newer one.
    if (m_pInstance == this) m_pInstance = nullptr;
    unschedule(kUpdateKey);
    ShowCoveredWindow(true);
    // The touch that closed the panel must not open it again at once.
    if (CWndSubMenu* bar = CWndSubMenu::GetInstance()) bar->EnableMenuBtn();
}

bool CWndMainMenu::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    m_pScroll = Control<CScrollControl>(kScroll);
    if (m_pScroll) {
        m_pScroll->CreateScrollMenu();
        m_pScroll->ScrollPageEnable(true, true);
    }
    MakeIcon();
    CheckMenuContentOpen();
    CheckContentAlarm(0);
    schedule([](float) {}, 1.0f, kUpdateKey);
    ApplyPopupMenu(0);
    return built;
}

void CWndMainMenu::OnCreateEnd() {
    // The whole size is taken off the corner: a corner at (1280, 720) and a menu of 400 x 300 give
    // (880, 420).
    const plat::core::Vec2 corner = g_hudResolution.GetRightTop();
    const plat::core::Size& size = getContentSize();
    setPosition(corner.x - size.width, corner.y - size.height);
}

void CWndMainMenu::MakeIcon() {
    m_mapSummaryButton.clear();
    const CPropMainSummaryPage* pages = CPropMainSummaryPage::GetInstance();
    if (!m_pScroll || !pages) return;
    const std::set<int> events = s_pfnEventPages ? s_pfnEventPages() : std::set<int>();
    // Right edge of the furthest icon, which becomes the scroll width. It is a maximum because the
    // pages need not come in order of x: icons 100 wide at x 240 and 120 give 340, whichever comes
    // first.
    float right = 0;
    for (const auto& [id, page] : pages->GetData()) {
        CButtonControl* button = CFactoryControl::MakeButtonControl(
            this, "", page.strPicture, plat::core::Vec2(static_cast<float>(page.nPosX), static_cast<float>(page.nPosY)),
            page.nButtonId, m_pScroll, plat::core::Vec2(0, 0), 1);
        if (!button) continue;
        const plat::core::Size size = button->getContentSize();
        // These two pages act at once on a tap and open no window, so they carry no count.
        if (page.nButtonId != kSleepPage && page.nButtonId != kHomepagePage)
            button->CreateBadge("badge/badge_num01.png", size, plat::core::Vec2(0.8f, 0.3f), 1, 99);
        if (m_pScroll->GetLayer()) m_pScroll->GetLayer()->addChild(button);
        m_mapSummaryButton[page.nButtonId] = button;
        button->setOpacity(100);
        CActionFactory::GetInstance()->FadeIn(button, 0.3f);
        // Events go by page index, while the button map and the taps go by button id; the two
        // numbers must not be swapped.
        if (events.count(page.nPageIndex)) {
            if (CLabel* mark = CFactoryControl::MakeLabel(LocalText("Event"), plat::core::Vec2(0, size.height - 25), 1,
                                                          15, plat::core::Vec2(0, 0), false, false)) {
                mark->setColor(plat::core::Color3B(215, 200, 120));
                mark->enableOutline(plat::core::Color4B(80, 80, 80, 255), 1);
                button->addChild(mark, 5);
            }
        }
        button->SetTouchEffect(3, "_particle/c_bag_click.psb");
        right = std::max(right, static_cast<float>(page.nPosX) + size.width);
    }
    // The cast through int drops any fraction of the width, so 340.5 becomes 340.
    m_pScroll->SetLayerSize(plat::core::Size(static_cast<float>(static_cast<int>(right)), 0));
}

void CWndMainMenu::CheckMenuContentOpen() {
    const CPropMainSummaryPage* pages = CPropMainSummaryPage::GetInstance();
    if (!pages) return;
    for (const auto& [id, button] : m_mapSummaryButton)
        if (!pages->IsOpen(id, false)) button->ChangeNormalIamgeToDisabled();
}

void CWndMainMenu::CheckContentAlarm(int) {}

// Uses find, so an id without an icon answers null and adds no empty entry to the map, which
// CheckMenuContentOpen would then dereference.
CButtonControl* CWndMainMenu::GetSummaryButton(int pageId) const {
    auto found = m_mapSummaryButton.find(pageId);
    return found == m_mapSummaryButton.end() ? nullptr : found->second;
}

void CWndMainMenu::OnButton_ComingSoon() {
    CWndAlert::OpenWindow(kComingSoon, 1, nullptr);
}

void CWndMainMenu::OnButton_Homepage() {
    if (CTargetSDK* sdk = CTargetSDK::GetInstance()) sdk->SendNativeCall("OnHomepage");
}

// Delete comes last because the menu must not be touched after it.
void CWndMainMenu::OnButton_Sleep() {
    if (CSleepMode* sleep = CSleepMode::GetInstance()) sleep->SetSleepMode(true);
    Delete();
}

void CWndMainMenu::OnButtonClick(plat::core::Ref*, int id) {
    static const TapRow<CWndMainMenu> kTaps[] = {
        {kComingSoonButton, &CWndMainMenu::OnButton_ComingSoon},
        {kHomepagePage, &CWndMainMenu::OnButton_Homepage},
        {kSleepPage, &CWndMainMenu::OnButton_Sleep},
    };
    // The tap table works on events, so the bare id is wrapped in one. A row found there ends the
    // tap, which is why the sleep and homepage icons never reach the page checks below.
    CEvent event(id);
    if (DispatchTap(this, &event, kTaps)) return;
    // Any other id is a summary page's button: its page's window opens.
    const CPropMainSummaryPage* pages = CPropMainSummaryPage::GetInstance();
    const PropMainSummaryPage* found = pages ? pages->GetPropMainSummaryPage(id) : nullptr;
    if (!found) return;
    // Copied: the window opened below may reload the tables.
    const PropMainSummaryPage page = *found;
    // The always-open page skips the lock test altogether. For the others the test uses the button
    // id, the same key CheckMenuContentOpen uses to pick the icon's look.
    if (page.nButtonId != kAlwaysOpenPage && !pages->IsOpen(page.nButtonId, true)) return;
    if (page.nButtonId == kAuctionPage) {
        const CUserAddInfo* info = CUserAddInfo::GetInstance();
        // Missing user info counts as an auction that is not in use, so the player gets the
        // coming-soon alert.
        if (!info || !info->GetAuctionContentsUse()) {
            CWndAlert::OpenWindow(kComingSoon, 1, nullptr);
            return;
        }
    }
    const int zoneType = CPropBlockWnd::GetZoneType();
    if (page.nButtonId == kDungeonPage && (zoneType == 21 || zoneType == 22 || zoneType == 23 || zoneType == 26)) {
        Refuse("던전을 생성할 수 없는 장소 입니다.");
        return;
    }
    // Page 215 is also kDungeonPage, so it has two refusals: in zone type 21 the check above stops
    // it, in 27 this one does. Pages 216 and 219 are refused in 27 only.
    if ((page.nButtonId == 215 || page.nButtonId == 216 || page.nButtonId == 219) && zoneType == 27) {
        Refuse("이벤트 던전 종료 후 선택이 가능합니다.");
        return;
    }
    // The table holds a frame id but the root layer opens windows by class name. An id with no
    // class gives an empty name, and the tap then ends quietly.
    const std::string name = CFrameLayerFinder::FindClass(page.wFrameId);
    CRootLayer* root = CRootLayer::GetInstance();
    if (name.empty() || !root) return;
    CFrameLayer* opened = root->OpenUIFrame(name.c_str(), 0, true, true);
    // A tab id of 0 or less leaves the window as it opened. Otherwise the button press comes
    // before the tab selection.
    if (opened && page.nTabId > 0) {
        opened->OnButtonClickFunc(page.nTabId);
        opened->SelectTab(page.nTabId);
    }
}

void CWndMainMenu::InitGuideFrame(const CGuideContent* step, bool enable) {
    // The empty test must stay ahead of the read of the first target value below.
    if (!step || step->m_nKind != CGuideContent::KIND_ZONE_BOX || step->m_vecTargetId.empty() || !m_pScroll ||
        !m_pScroll->GetLayer())
        return;
    const int target = step->m_vecTargetId[0];
    // The second value is optional. Targets {218, 1} mean the icon tagged 218; {3} and {3, 0} both
    // mean the fourth icon, as places start at 0.
    const bool byTag = step->m_vecTargetId.size() > 1 && step->m_vecTargetId[1] != 0;
    // Places count the icons only: the scroll control keeps a menu of its own among them.
    int place = 0;
    for (plat::scene::Node* child : m_pScroll->GetLayer()->getChildren()) {
        auto* button = dynamic_cast<CButtonControl*>(child);
        if (!button) continue;
        const bool isTarget = byTag ? child->getTag() == target : place == target;
        ++place;
        // The target itself is left as it is, not enabled. If no icon matches, every icon is
        // switched, so a later call with enable true is needed to undo it.
        if (!isTarget) button->SetEnabled(enable);
    }
}

// ---- Installed by the floor list.
void InstallWndMainMenu() {
    // The back key closes the main menu when it is on top.
    CKeyReleasedManager::SetBackKeyAction("CWndMainMenu", [] {
        // The instance is looked up when the key is pressed, not when the action is registered,
        // since menus come and go in between.
        if (CWndMainMenu* menu = CWndMainMenu::GetInstance()) menu->Delete();
    });
    // The UI layer forgets the menu's instance when it goes.
    CUILayer::SetMainMenuClear(&CWndMainMenu::ClearInstance);
    INSTALL_FRAME_WINDOW(CWndMainMenu, CWndMainMenu::kFrameId);
}
