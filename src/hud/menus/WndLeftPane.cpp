#include "hud/menus/WndLeftPane.h"

#include "app/shell/Resolution.h"
#include "quest/QuestHUD.h"

FRAME_INSTANCE_IMPLEMENT(CWndLeftPane, CFrameLayer)
static const CFrameLayerFinder s_frameFinder(CWndLeftPane::kFrameId, "CWndLeftPane");

bool CWndLeftPane::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    plat::scene::Node* tab = GetControlAt(kQuestTabButton);
    const float tabHeight = tab ? tab->getContentSize().height : 0.0f;
    const float height = getContentSize().height;
    setAnchorPoint(plat::core::Vec2(0, 0));
    setPosition(static_cast<float>(g_hudResolution.GetLeft()),
                static_cast<float>(g_hudResolution.GetTop()) - (190.0f - tabHeight + height));
    if (!CQuestHUD::GetInstance()) {
        if (CQuestHUD* tracker = CQuestHUD::create()) {
            addChild(tracker, -100);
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
