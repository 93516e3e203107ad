/*
 * Runs the tabbed pane at the left of the field: one tab index is shared by kTabButtons,
 * m_pTabButton and m_pContent, and ShowLeftFrame makes one content visible at a time. Initialize
 * records the resting places of the pane and its two toggle buttons before anything moves, and
 * later slides aim at these. Collapsing and sliding aside are separate states, joined in
 * RestingPosition, so either can change while the other holds. BlockWncCheck picks the usable tabs
 * from the HUD block and the zone.
 */
#include "menus/WndLeftPane.h"

#include "controls/RadioControl.h"
#include "core/Registered.h"
#include "data/PropBlockWnd.h"
#include "data/Script.h"
#include "menus/TabLeftPaneTargetBack.h"
#include "menus/WndConvenientMenu.h"
#include "quest/QuestHUD.h"
#include "questwindows/LeftPaneSlide.h"
#include "shell/Resolution.h"
#include "ui/ActionFactory.h"
#include "ui/Event.h"
#include "ui/FactoryControl.h"
#include "ui/Label.h"
#include "world/Zone2D.h"

FRAME_INSTANCE_IMPLEMENT(CWndLeftPane, CFrameLayer)

namespace {
// The order is the tab index: 0 quest, 1 party, 2 target, 3 bible. Changing it here alone would
// pair buttons with the wrong contents.
constexpr int kTabButtons[CWndLeftPane::kTabs] = {CWndLeftPane::kQuestTabButton, CWndLeftPane::kPartyTabButton,
                                                  CWndLeftPane::kTargetTabButton, CWndLeftPane::kBibleTabButton};
constexpr float kSlideSeconds = 0.3f;
} // namespace

// Read once in Initialize, so it must be set before the pane is initialized, or tab 1 has no
// content.
IMPLEMENT_REGISTERED_SLOT_GETTER(CWndLeftPane::PartyListHook, s_pfnPartyList, CWndLeftPane::SetPartyListHook,
                                 CWndLeftPane::GetPartyListHook)

bool CWndLeftPane::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    for (int tab = 0; tab < kTabs; ++tab) m_pTabButton[tab] = Control<CRadioControl>(kTabButtons[tab]);
    m_pCollapseButton = Control<plat::scene::Node>(kCollapseButton);
    m_pExpandButton = Control<plat::scene::Node>(kExpandButton);
    if (m_pTabButton[0]) m_pTabButton[0]->SetCheckWithCtrlTag(kQuestTabButton, true);
    if (m_pExpandButton) m_pExpandButton->setVisible(false);
    // Only the bible-war zone shows its tab (BlockWncCheck at every zone entry).
    SetTabButtonVisible(3, false);
    if (m_pCollapseButton) m_vecCollapseHome = m_pCollapseButton->getPosition();
    if (m_pExpandButton) m_vecExpandHome = m_pExpandButton->getPosition();

    plat::scene::Node* tab = m_pTabButton[0];
    const float tabHeight = tab ? tab->getContentSize().height : 0.0f;
    const float height = getContentSize().height;
    setAnchorPoint(plat::core::Vec2(0, 0));
    // With the anchor at the lower left, a top of 720, a tab height of 40 and a pane height of 300
    // give y = 720 - (190 - 40 + 300) = 270. The pane's upper edge is then at 570, whatever its
    // height.
    setPosition(static_cast<float>(g_hudResolution.GetLeft()),
                static_cast<float>(g_hudResolution.GetTop()) - (190.0f - tabHeight + height));
    m_vecHome = getPosition();

    CQuestHUD* tracker = nullptr;
    // A tracker that already exists is left where it is; m_pContent[0] then stays null and
    // ShowLeftFrame passes over it.
    if (!CQuestHUD::GetInstance()) {
        if ((tracker = CQuestHUD::create())) {
            addChild(tracker, kContentZOrder);
            tracker->setPositionY(height - (tabHeight + 2.0f + tracker->getContentSize().height));
            tracker->SetFrameId(static_cast<unsigned>(tracker->GetFrameId()));
        }
    }
    m_pContent[0] = tracker;
    if (PartyListHook fill = s_pfnPartyList) m_pContent[1] = fill(this);
    if (CFrameLayer* targets = CreateSubFrame("CTabLeftPaneTargetBack", this, false)) {
        targets->setLocalZOrder(kContentZOrder);
        if (tracker) targets->setPositionY(tracker->getPositionY());
        targets->SetFrameId(static_cast<unsigned>(targets->GetFrameId()));
        m_pContent[2] = targets;
    }
    m_pContent[3] = CreateSubFrame("CTabAdmaBibleHudList", this, false);

    if (m_pTabButton[2]) {
        m_pCountLabel = CFactoryControl::MakeLabel("(0)", plat::core::Vec2(0, 6), 1, 15, plat::core::Size(78, 20), 2, 1,
                                                   false, false);
        if (m_pCountLabel) {
            m_pCountLabel->setColor(CScript::GetColorIntTo3B(0xADB0B0));
            m_pTabButton[2]->addChild(m_pCountLabel, 2);
        }
    }
    return built;
}

CWndLeftPane::~CWndLeftPane() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

IMPLEMENT_REGISTERED_SLOT_GETTER(CWndLeftPane::ArrangementHook, s_pfnArrangement, CWndLeftPane::SetArrangementHook,
                                 CWndLeftPane::GetArrangementHook)

void CWndLeftPane::KeepArrangement() {
    // Called after each tab change and once more at the end of BlockWncCheck, so the hook must
    // bear being run more than once for one zone check.
    if (s_pfnArrangement) s_pfnArrangement(this);
}

void CWndLeftPane::OnButton_TargetTab() {
    ShowLeftFrame(2);
    if (CTabLeftPaneTargetBack* targets = CTabLeftPaneTargetBack::GetInstance()) targets->FindTarget(false);
}

void CWndLeftPane::OnButton_BibleTab() {
    ShowLeftFrame(3);
}

bool CWndLeftPane::OnControlEventHandler(CEvent* event) {
    static const TapRow<CWndLeftPane> kTaps[] = {
        {kQuestTabButton, &CWndLeftPane::ShowQuest},
        {kPartyTabButton, &CWndLeftPane::ShowParty},
        {kTargetTabButton, &CWndLeftPane::OnButton_TargetTab},
        {kBibleTabButton, &CWndLeftPane::OnButton_BibleTab},
        {kCollapseButton, &CWndLeftPane::Collapse},
        {kExpandButton, &CWndLeftPane::Expand},
    };
    DispatchTap(this, event, kTaps);
    return true;
}

// A tab outside 0 to 3 hides all contents and leaves the radio buttons as they are.
void CWndLeftPane::ShowLeftFrame(int tab) {
    m_nCurrentTab = tab;
    for (int i = 0; i < kTabs; ++i)
        if (m_pContent[i]) m_pContent[i]->setVisible(i == tab);
    if (tab >= 0 && tab < kTabs && m_pTabButton[0]) m_pTabButton[0]->CheckBtnState(kTabButtons[tab]);
    KeepArrangement();
}

void CWndLeftPane::ShowQuest() {
    ShowLeftFrame(0);
    if (CQuestHUD* tracker = CQuestHUD::GetInstance()) tracker->UpdateStatus(nullptr, nullptr);
}

void CWndLeftPane::SetTabButtonVisible(int tab, bool visible) {
    if (CRadioControl* button = GetTabButton(tab)) button->SetBtnVisible(kTabButtons[tab], visible);
}

IMPLEMENT_REGISTERED_SLOT(CWndLeftPane::BibleListHook, s_pfnBibleList, CWndLeftPane::SetBibleListHook)

void CWndLeftPane::BlockWncCheck() {
    const CPropBlockWnd* blocks = CPropBlockWnd::GetInstance();
    // Block 31 takes away the quest tab and opens the party tab in its place. Without it the first
    // three tabs return, but the current tab is not changed.
    const bool blocked = blocks && blocks->IsBlockHud(31);
    if (blocked) {
        SetTabButtonVisible(0, false);
        SetTabButtonVisible(1, true);
        SetTabButtonVisible(2, true);
        ShowParty();
    } else {
        for (int tab = 0; tab < 3; ++tab) SetTabButtonVisible(tab, true);
    }
    const CZone2D* zone = CZone2D::GetInstance();
    // Comes after the block check so that the bible war wins: with both in force ShowParty runs
    // first, then ShowLeftFrame(3) replaces it.
    if (zone && zone->IsBibleWar()) {
        SetTabButtonVisible(3, true);
        SetTabButtonVisible(0, false);
        ShowLeftFrame(3);
        if (s_pfnBibleList) s_pfnBibleList();
    } else {
        SetTabButtonVisible(3, false);
        // Without this test the quest tab hidden by the block above would come back outside the
        // war.
        if (!blocked) SetTabButtonVisible(0, true);
    }
    KeepArrangement();
}

// Only hides the party tab, never shows it. BlockWncCheck shows tab 1 in both its branches, so in
// a battlefield zone this has to run after it.
void CWndLeftPane::UpdatePartyState() {
    const CZone2D* zone = CZone2D::GetInstance();
    if (!zone) return;
    for (int id : kBattlefieldZones)
        if (zone->GetZoneId() == id) SetTabButtonVisible(1, false);
}

void CWndLeftPane::UpdateEnemyRaceCnt(int count) {
    if (m_pCountLabel) m_pCountLabel->setString("(" + std::to_string(count) + ")");
}

// A collapsed pane rests one width to the left: home x 0 and width 200 give -200.
plat::core::Vec2 CWndLeftPane::RestingPosition() const {
    return m_bCollapsed ? m_vecHome - plat::core::Vec2(getContentSize().width, 0) : m_vecHome;
}

void CWndLeftPane::ActionSlide(bool in) {
    // The two are equal only when there is something to do: a pane already out ignores another
    // slide out, and one in place ignores a slide in.
    if (in != m_bSlidOut) return;
    m_bSlidOut = !in;
    // The pane runs no action but its slides: the one under way gives way to this one.
    stopAllActions();
    constexpr float kRate = 3.0f;
    CActionFactory* actions = CActionFactory::GetInstance();
    // Sliding out goes one width past the resting place: with width 200, from 0 to -200, or from
    // -200 to -400 when collapsed.
    if (in)
        actions->MoveInWithFadeIn(this, RestingPosition(), kSlideSeconds, kSlideSeconds, kRate);
    else
        actions->MoveOutWithFadeOut(this, RestingPosition() - plat::core::Vec2(getContentSize().width, 0),
                                    kSlideSeconds, kSlideSeconds, kRate);
}

// Both toggles move to fixed places rather than by an offset from where they stand, so that a tap on
// the other button before a move ends never leaves the pane or a button out of its place.
void CWndLeftPane::SetCollapsed(bool collapsed) {
    if (m_pCollapseButton) m_pCollapseButton->setVisible(!collapsed);
    if (m_pExpandButton) m_pExpandButton->setVisible(collapsed);
    // Set before the moves, since RestingPosition reads it.
    m_bCollapsed = collapsed;
    CActionFactory* actions = CActionFactory::GetInstance();
    // Slid aside for a talk, the pane comes back to its new resting place when the talk ends.
    if (!m_bSlidOut) {
        stopAllActions();
        if (collapsed)
            actions->MoveOut(this, RestingPosition(), kSlideSeconds, 3.0f);
        else
            actions->MoveIn(this, RestingPosition(), kSlideSeconds, 3.0f);
    }
    const plat::core::Vec2 shift(collapsed ? kToggleShift : 0.0f, 0);
    // Both buttons move, the hidden one too, so that neither is left at the place of the other
    // state when the next toggle shows it.
    for (auto [button, home] :
         {std::pair{m_pCollapseButton, m_vecCollapseHome}, std::pair{m_pExpandButton, m_vecExpandHome}}) {
        if (!button) continue;
        button->stopAllActions();
        if (collapsed)
            actions->MoveIn(button, home + shift, kSlideSeconds, 1.0f);
        else
            actions->MoveOut(button, home, kSlideSeconds, 1.0f);
    }
}

// ---- Installed by the floor list.
void InstallWndLeftPane() {
    // The remote talks slide the field's pane out of their way and back.
    SetLeftPaneSlideHook([](bool in) {
        // The pane is looked up at each call, so the hook may outlive it; without a pane nothing
        // slides.
        if (CWndLeftPane* pane = CWndLeftPane::GetInstance()) pane->ActionSlide(in);
    });
    SetLeftPaneQuestListHook([] {
        if (!CWndConvenientMenu::GetInstance()) return;
        if (CWndLeftPane* pane = CWndLeftPane::GetInstance()) pane->ShowQuest();
    });
    INSTALL_FRAME_WINDOW(CWndLeftPane, CWndLeftPane::kFrameId);
}
