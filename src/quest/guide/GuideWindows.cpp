#include "quest/guide/GuideWindows.h"

#include "quest/guide/GuideManager.h"
#include "ui/Event.h"
#include "ui/FrameLayerFinder.h"
#include "ui/controls/LabelControl.h"

FRAME_INSTANCE_IMPLEMENT(CWndGuideHelper, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CWndGuideNotice, CWndGuideHelper)
FRAME_INSTANCE_IMPLEMENT(CWndGuideSkip, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CWndGuideHelperNPC, CWndGuideHelper)
FRAME_INSTANCE_IMPLEMENT(CWndGuideStartPage, CFrameLayer)

namespace {
const CFrameLayerFinder s_helperFinder(CWndGuideHelper::kFrameId, "CWndGuideHelper");
const CFrameLayerFinder s_noticeFinder(CWndGuideNotice::kFrameId, "CWndGuideNotice");
const CFrameLayerFinder s_skipFinder(CWndGuideSkip::kFrameId, "CWndGuideSkip");
const CFrameLayerFinder s_helperNpcFinder(CWndGuideHelperNPC::kFrameId, "CWndGuideHelperNPC");
const CFrameLayerFinder s_startPageFinder(CWndGuideStartPage::kFrameId, "CWndGuideStartPage");
} // namespace

void CWndGuideHelper::SetGuideContent(const CGuideContent* step) {
    if (!step) return;
    if (auto* text = dynamic_cast<CLabelControl*>(GetNodeAt(kTextId)); text && !step->m_strText.empty())
        text->SetString(step->m_strText);
    if (auto* title = dynamic_cast<CLabelControl*>(GetNodeAt(kTitleId)); title && !step->m_strTitle.empty())
        title->SetString(step->m_strTitle);
}

void CWndGuideHelper::OnButtonClick(plat::core::Ref*, int id) {
    if (id == GetNextButtonId()) AdvanceGuideFromWindow();
}

void CWndGuideHelperNPC::OnButtonClick(plat::core::Ref*, int id) {
    if (id == kOnId) {
        AdvanceGuideFromWindow();
    } else if (id == kEndId) {
        if (CGuideManager* guide = CGuideManager::m_pInstance) guide->CancelGuide();
    }
}

void CWndGuideStartPage::OnButtonClick(plat::core::Ref*, int id) {
    if (id != kOkId) return;
    Delete();
    if (CGuideManager* guide = CGuideManager::m_pInstance) guide->CompleteGuide();
}

bool CWndGuideSkip::OnControlEventHandler(CEvent* event) {
    if (event && event->GetControlId() == kSkipId) CGuideFrame::GuideCancelConfirm();
    return true; // every control event is the skip window's own
}

void AdvanceGuideFromWindow() {
    CGuideManager* guide = CGuideManager::m_pInstance;
    if (!guide || !guide->FrontContent()) return;
    const CGuideContent done = *guide->FrontContent();
    const CGuideContent* next = guide->GetNextGuideContent();
    if (!next) {
        guide->CancelGuide(); // the last step: the guide completes
        return;
    }
    const CGuideContent shown = *next;
    guide->NextNoneGUIGuide(&shown, &done);
}
