#include "quest/guide/GuideWindows.h"

#include "app/shell/Resolution.h"
#include "quest/guide/GuideManager.h"
#include "ui/Event.h"
#include "ui/FrameLayerFinder.h"
#include "ui/controls/LabelControl.h"
#include "ui/FactoryControl.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "core/StringUtil.h"
#include "platform/scene/sprite.h"

FRAME_INSTANCE_IMPLEMENT(CWndGuideHelper, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CWndGuideNotice, CWndGuideHelper)
FRAME_INSTANCE_IMPLEMENT(CWndGuideSkip, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CWndGuideHelperNPC, CWndGuideHelper)
FRAME_INSTANCE_IMPLEMENT(CWndGuideStartPage, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CWndGuideLabel, CFrameLayer)

namespace {
const CFrameLayerFinder s_helperFinder(CWndGuideHelper::kFrameId, "CWndGuideHelper");
const CFrameLayerFinder s_noticeFinder(CWndGuideNotice::kFrameId, "CWndGuideNotice");
const CFrameLayerFinder s_skipFinder(CWndGuideSkip::kFrameId, "CWndGuideSkip");
const CFrameLayerFinder s_helperNpcFinder(CWndGuideHelperNPC::kFrameId, "CWndGuideHelperNPC");
const CFrameLayerFinder s_labelFinder(CWndGuideLabel::kFrameId, "CWndGuideLabel");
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

CWndGuideLabel* CWndGuideLabel::OpenWindow(const std::string& text, int direction, plat::scene::Node* target) {
    if (!target) return nullptr;
    auto* label = dynamic_cast<CWndGuideLabel*>(CFrameLayer::CreateByClassName("CWndGuideLabel"));
    if (!label) return nullptr;
    if (!label->InitializeFrame(target, false, nullptr)) {
        label->removeFromParent();
        label->release();
        return nullptr;
    }
    label->release(); // the target holds it
    target->reorderChild(label, kZOrder);
    label->m_strText = text;
    if (auto* shown = dynamic_cast<CLabelControl*>(label->GetNodeAt(kTextId))) shown->SetString(text);
    const double rate = g_uiResolution.GetScaleRate() > 0 ? g_uiResolution.GetScaleRate() : 1.0;
    const plat::core::Size size = target->getContentSize();
    const plat::core::Vec2 anchor = target->getAnchorPoint();
    const plat::core::Vec2 world = target->convertToWorldSpace(plat::core::Vec2(0, 0));
    const plat::core::Vec2 origin(static_cast<float>((world.x + size.width * anchor.x) / rate),
                                  static_cast<float>((world.y + size.height * anchor.y) / rate));
    const plat::core::Size ui(static_cast<float>(g_uiResolution.GetWidth()), static_cast<float>(g_uiResolution.GetHeight()));
    const GuideBoxPlacement placed =
        CGuideFrame::GetGuideBoxPosAndArrow(origin, size, label->getContentSize(), ui, direction);
    label->SetPos(placed.nDirection, placed.offset);
    return label;
}

namespace {

// The label's line by direction 1-8: its image (00 straight, 01 diagonal), where it sits as a share of
// the label's size plus a fixed offset, its anchor and whether it is mirrored.
struct LabelLine {
    int image;
    plat::core::Vec2 share;
    plat::core::Vec2 offset;
    plat::core::Vec2 anchor;
    bool mirrored;
};
const LabelLine kLabelLines[8] = {
    {1, {1, 0}, {-16, 16}, {0, 1}, false},    {1, {0, 0}, {16, 16}, {1, 1}, true},
    {1, {1, 0}, {-16, 0}, {0, 0}, true},      {1, {0, 0}, {16, 0}, {1, 0}, false},
    {0, {1, 0.5f}, {0, 0}, {0, 0.5f}, false}, {0, {0, 0.5f}, {0, 0}, {1, 0.5f}, false},
    {0, {0.5f, 0}, {0, 0}, {0.5f, 1}, false}, {0, {0.5f, 1}, {0, 0}, {0.5f, 0}, false},
};

} // namespace

void CWndGuideLabel::SetPos(int direction, plat::core::Vec2 position) {
    m_nDirection = direction;
    setPosition(position);
    if (m_pLine) {
        m_pLine->removeFromParent();
        m_pLine = nullptr;
    }
    if (direction < 1 || direction > 8) return;
    const LabelLine& line = kLabelLines[direction - 1];
    const plat::core::Size size = getContentSize();
    const plat::core::Vec2 at(size.width * line.share.x + line.offset.x, size.height * line.share.y + line.offset.y);
    plat::scene::Sprite* sprite = CFactoryControl::MakeSprite(
        MakePathWithDir(PrefixPath::gui, StringFormat("guide/guide_line%02d.png", line.image)), at, line.anchor);
    if (!sprite) return;
    sprite->setFlippedX(line.mirrored);
    addChild(sprite);
    m_pLine = sprite;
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
