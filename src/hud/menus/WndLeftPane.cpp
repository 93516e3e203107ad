/*
 * Places the pane once and keeps that place as the fixed point for later slides, so Initialize has
 * to run before ActionSlide. The quest tracker is a shared instance: Initialize makes one when
 * there is none, and ShowQuest refreshes whichever exists. Two hooks registered during static
 * initialization let callers slide the pane or show its quests without knowing the class; both do
 * nothing while no pane exists.
 */
#include "hud/menus/WndLeftPane.h"

#include "app/shell/Resolution.h"
#include "hud/menus/WndConvenientMenu.h"
#include "quest/QuestHUD.h"
#include "quest/windows/LeftPaneSlide.h"
#include "ui/ActionFactory.h"

FRAME_INSTANCE_IMPLEMENT(CWndLeftPane, CFrameLayer)
static const CFrameLayerFinder s_frameFinder(CWndLeftPane::kFrameId, "CWndLeftPane");

bool CWndLeftPane::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    plat::scene::Node* tab = GetControlAt(kQuestTabButton);
    const float tabHeight = tab ? tab->getContentSize().height : 0.0f;
    const float height = getContentSize().height;
    setAnchorPoint(plat::core::Vec2(0, 0));
    // With the HUD top at 720, a tab 40 high and a pane 300 high, y is 720 - (190 - 40 + 300) =
    // 270.
    setPosition(static_cast<float>(g_hudResolution.GetLeft()),
                static_cast<float>(g_hudResolution.GetTop()) - (190.0f - tabHeight + height));
    m_vecHome = getPosition();
    if (!CQuestHUD::GetInstance()) {
        if (CQuestHUD* tracker = CQuestHUD::create()) {
            addChild(tracker, -100);
            // In the same example a tracker 100 high gets y = 300 - (40 + 2 + 100) = 158 within
            // the pane.
            tracker->setPositionY(height - (tabHeight + 2.0f + tracker->getContentSize().height));
            tracker->SetFrameId(static_cast<unsigned>(tracker->GetFrameId()));
        }
    }
    if (PartyListHook fill = m_pfnPartyList) fill(this);
    return built;
}

void CWndLeftPane::ShowQuest() {
    CQuestHUD* tracker = CQuestHUD::GetInstance();
    if (!tracker) return;
    tracker->setVisible(true);
    tracker->UpdateStatus(nullptr, nullptr);
}

CWndLeftPane::~CWndLeftPane() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

void CWndLeftPane::ActionSlide(bool in) {
    // Sliding in is accepted only while the pane is out, and sliding out only while it is in.
    if (in != m_bSlidOut) return;
    m_bSlidOut = !in;
    // The pane runs no action but its slide: the one under way gives way to this one.
    stopAllActions();
    constexpr float kSeconds = 0.3f, kRate = 4.0f;
    CActionFactory* actions = CActionFactory::GetInstance();
    if (in)
        actions->MoveInWithFadeIn(this, m_vecHome, kSeconds, kSeconds, kRate);
    else
        actions->MoveOutWithFadeOut(this, m_vecHome - plat::core::Vec2(getContentSize().width, 0), kSeconds, kSeconds,
                                    kRate);
}

namespace {

// The remote talks slide the field's pane out of their way and back.
const struct CLeftPaneSlideRegistrar {
    CLeftPaneSlideRegistrar() {
        SetLeftPaneSlideHook([](bool in) {
            if (CWndLeftPane* pane = CWndLeftPane::GetInstance()) pane->ActionSlide(in);
        });
        SetLeftPaneQuestListHook([] {
            if (!CWndConvenientMenu::GetInstance()) return;
            if (CWndLeftPane* pane = CWndLeftPane::GetInstance()) pane->ShowQuest();
        });
    }
} s_leftPaneSlideRegistrar;

} // namespace
