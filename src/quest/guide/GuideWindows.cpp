/*
 * Builds the guide's windows, puts each step's text or pictures into them and turns their buttons
 * into progress of the guide. Most buttons that move on end in AdvanceGuideFromWindow, which asks
 * CGuideManager for the next step; the skip buttons go through CGuideFrame's cancel question
 * instead. Labels and boxes are children of the control they point at, so that control keeps them
 * alive, and PlaceBeside works out where they sit. The guide box drives nothing itself: it
 * dispatches "confirm" or "cancel" to its listeners.
 */
#include "quest/guide/GuideWindows.h"

#include <algorithm>
#include <iterator>
#include <new>

#include "app/shell/Resolution.h"
#include "quest/guide/GuideManager.h"
#include "ui/Event.h"
#include "ui/FrameLayerFinder.h"
#include "ui/controls/LabelControl.h"
#include "ui/FactoryControl.h"
#include "hud/maps/HUDLayer.h"
#include "ui/AlignNodes.h"
#include "ui/TextureManager.h"
#include "resource/SprPack.h"
#include "core/LogText.h"
#include "platform/gfx/texture2d.h"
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
FRAME_INSTANCE_IMPLEMENT(CWndGuideOpenContents, CWndGuideHelper)
FRAME_INSTANCE_IMPLEMENT(CWndGuideImage, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CWndGuideStartBox, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CWndGuideDialog, CWndCharacterDialog)
CWndGuideBox* CWndGuideBox::m_pInstance = nullptr;
RTTI_IMPLEMENT(CWndGuideBox, CFrameLayer, nullptr, &CWndGuideBox::ClearInstance)

namespace {
const CFrameLayerFinder s_helperFinder(CWndGuideHelper::kFrameId, "CWndGuideHelper");
const CFrameLayerFinder s_noticeFinder(CWndGuideNotice::kFrameId, "CWndGuideNotice");
const CFrameLayerFinder s_skipFinder(CWndGuideSkip::kFrameId, "CWndGuideSkip");
const CFrameLayerFinder s_helperNpcFinder(CWndGuideHelperNPC::kFrameId, "CWndGuideHelperNPC");
const CFrameLayerFinder s_labelFinder(CWndGuideLabel::kFrameId, "CWndGuideLabel");
const CFrameLayerFinder s_startPageFinder(CWndGuideStartPage::kFrameId, "CWndGuideStartPage");
const CFrameLayerFinder s_openContentsFinder(CWndGuideOpenContents::kFrameId, "CWndGuideOpenContents");
const CFrameLayerFinder s_imageFinder(CWndGuideImage::kFrameId, "CWndGuideImage");
const CFrameLayerFinder s_startBoxFinder(CWndGuideStartBox::kFrameId, "CWndGuideStartBox");
const CFrameLayerFinder s_dialogFinder(1023, "CWndGuideDialog");
const CFrameLayerFinder s_boxFinder(CWndGuideBox::kFrameId, "CWndGuideBox");

// Where a label or box sits beside its target, as its child: the direction and the offset for it.
GuideBoxPlacement PlaceBeside(plat::scene::Node* target, plat::scene::Node* box, int direction) {
    // A rate of zero or less counts as 1, which keeps the divisions below valid.
    const double rate = g_uiResolution.GetScaleRate() > 0 ? g_uiResolution.GetScaleRate() : 1.0;
    const plat::core::Size size = target->getContentSize();
    const plat::core::Vec2 anchor = target->getAnchorPoint();
    const plat::core::Vec2 world = target->convertToWorldSpace(plat::core::Vec2(0, 0));
    // The target's anchor point in UI units, the scale taken out: with world x 100, width 40,
    // anchor 0.5 and rate 2 it is (100 + 20) / 2 = 60.
    const plat::core::Vec2 origin(static_cast<float>((world.x + size.width * anchor.x) / rate),
                                  static_cast<float>((world.y + size.height * anchor.y) / rate));
    const plat::core::Size ui(static_cast<float>(g_uiResolution.GetWidth()), static_cast<float>(g_uiResolution.GetHeight()));
    return CGuideFrame::GetGuideBoxPosAndArrow(origin, size, box->getContentSize(), ui, direction);
}

// 16-bit RGBA 4-4-4-4, the format guide images are loaded in.
constexpr int kRgba4444 = 8;

// A guide image ("guide/<name>.png" under the UI folder), or null when it does not load.
plat::gfx::Texture2D* GuideTexture(const std::string& name) {
    return CreateGameTexture2D(MakePathWithDir(PrefixPath::gui, "guide/" + name + ".png"), kRgba4444);
}

// The texture on a picture node at its full size.
bool ShowTexture(plat::scene::Node* node, plat::gfx::Texture2D* texture) {
    auto* sprite = dynamic_cast<plat::scene::Sprite*>(node);
    if (!sprite || !texture) return false;
    sprite->setTexture(texture);
    const plat::core::Size size = texture->getContentSize();
    // The rect follows the new texture, so a 320 by 200 picture is shown from (0, 0) to its full
    // size whatever the node showed before.
    sprite->setTextureRect(plat::core::Rect(0, 0, size.width, size.height));
    return true;
}
} // namespace

// An empty text or title leaves what the label already shows, and a control that is absent or is
// no label is passed over.
void CWndGuideHelper::SetGuideContent(const CGuideContent* step) {
    if (!step) return;
    if (auto* text = dynamic_cast<CLabelControl*>(GetNodeAt(kTextId)); text && !step->m_strText.empty())
        text->SetString(step->m_strText);
    if (auto* title = dynamic_cast<CLabelControl*>(GetNodeAt(kTitleId)); title && !step->m_strTitle.empty())
        title->SetString(step->m_strTitle);
}

// The button id comes from the virtual GetNextButtonId, so the notice window shares this handler
// while answering to its own button.
void CWndGuideHelper::OnButtonClick(plat::core::Ref*, int id) {
    if (id == GetNextButtonId()) AdvanceGuideFromWindow();
}

CWndGuideLabel* CWndGuideLabel::OpenWindow(const std::string& text, int direction, plat::scene::Node* target) {
    if (!target) return nullptr;
    auto* label = dynamic_cast<CWndGuideLabel*>(CFrameLayer::CreateByClassName("CWndGuideLabel"));
    if (!label) return nullptr;
    // A failed start may already have hung the label on the target, so it is taken off there
    // before the creating reference is given up.
    if (!label->InitializeFrame(target, false, nullptr)) {
        label->removeFromParent();
        label->release();
        return nullptr;
    }
    label->release(); // the target holds it
    target->reorderChild(label, kZOrder);
    label->m_strText = text;
    if (auto* shown = dynamic_cast<CLabelControl*>(label->GetNodeAt(kTextId))) shown->SetString(text);
    // Placing measures the label, so it follows the initialization. SetPos gets the direction that
    // comes back, not the one asked for, so the line matches the side really used when 0 was
    // passed.
    const GuideBoxPlacement placed = PlaceBeside(target, label, direction);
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
// Read with direction - 1 as the index. For direction 1 on a label of 200 by 80, the line sits at
// (200 * 1 - 16, 80 * 0 + 16) = (184, 16) with anchor (0, 1); for direction 7 it sits at (100, 0)
// with anchor (0.5, 1).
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
    // The old line goes before the direction is checked, so a second call never leaves two lines,
    // and a direction outside 1-8 leaves none.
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

// Replaces the helper's handler as a whole, because 1043, the helper's next button, ends the guide
// in this window.
void CWndGuideHelperNPC::OnButtonClick(plat::core::Ref*, int id) {
    if (id == kOnId) {
        AdvanceGuideFromWindow();
    } else if (id == kEndId) {
        if (CGuideManager* guide = CGuideManager::m_pInstance) guide->CancelGuide();
    }
}

void CWndGuideStartPage::OnButtonClick(plat::core::Ref*, int id) {
    if (id != kOkId) return;
    // After Delete the handler touches no member, only the manager's static pointer, so it does
    // not depend on the window still being there.
    Delete();
    if (CGuideManager* guide = CGuideManager::m_pInstance) guide->CompleteGuide();
}

bool CWndGuideSkip::OnControlEventHandler(CEvent* event) {
    if (event && event->GetControlId() == kSkipId) CGuideFrame::GuideCancelConfirm();
    return true; // every control event is the skip window's own
}

// Fills the picture slots from the comma-separated names in the step's key, centres the row and
// leaves the texts to the helper. A null step hides every picture and leaves the texts as they
// were.
void CWndGuideOpenContents::SetGuideContent(const CGuideContent* step) {
    std::vector<plat::scene::Node*> shown;
    float total = 0;
    // All slots are hidden first, since an earlier step may have filled more of them than this one
    // will.
    for (int id : kImageIds)
        if (plat::scene::Node* node = GetNodeAt(id)) node->setVisible(false);
    if (step) {
        // The names come from a copy of at most 255 bytes of the key, as the window always split them.
        const std::string key = step->m_strKey.substr(0, 255);
        size_t start = 0;
        while (start <= key.size() && shown.size() < std::size(kImageIds)) {
            // Without a further comma the name runs to the end of the key. For "a,,b" the passes
            // give "a", an empty name that is skipped, and "b"; start is then 5, past the size of
            // 4, and the loop ends.
            const size_t comma = std::min(key.find(',', start), key.size());
            const std::string name = key.substr(start, comma - start);
            start = comma + 1;
            if (name.empty()) continue;
            plat::gfx::Texture2D* texture = GuideTexture(name);
            // The slot is chosen by how many pictures are shown so far, so a name whose image
            // fails uses up no slot and the next name takes its place.
            plat::scene::Node* node = GetNodeAt(kImageIds[shown.size()]);
            if (!texture || !ShowTexture(node, texture)) continue; // a missing image is left out
            node->setVisible(true);
            total += texture->getContentSize().width + 10;
            shown.push_back(node);
        }
    }
    m_nShown = static_cast<int>(shown.size());
    // Each picture counts its width and a gap of 10, the last one too. In a window 600 wide, two
    // pictures of 100 give a total of 220 and a start of 300 - 110 = 190.
    const int x0 = static_cast<int>(static_cast<int>(getContentSize().width) / 2 - total / 2);
    CAlignNodes::AlignControlByHorizontalCap(this, shown, x0, x0);
    CWndGuideHelper::SetGuideContent(step);
}

void CWndGuideOpenContents::OnButtonClick(plat::core::Ref*, int id) {
    if (id == kOpenNextId)
        AdvanceGuideFromWindow();
    else if (id == kSkipId)
        CGuideFrame::GuideCancelConfirm();
}

CWndGuideImage::~CWndGuideImage() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

bool CWndGuideImage::Initialize(plat::scene::Node* parent, unsigned long flags) {
    const bool built = CFrameLayer::Initialize(parent, flags);
    setLocalZOrder(kZOrder);
    return built;
}

bool CWndGuideImage::SetImage(const std::string& name) {
    return ShowTexture(GetNodeAt(kPictureId), GuideTexture(name));
}

// Any control event moves the guide on; neither its source nor its kind is looked at.
bool CWndGuideImage::OnControlEventHandler(CEvent*) {
    AdvanceGuideFromWindow();
    return true;
}

CWndGuideStartBox::~CWndGuideStartBox() {
    if (m_pArrows) m_pArrows->release();
    if (m_pInstance == this) m_pInstance = nullptr;
}

bool CWndGuideStartBox::Initialize(plat::scene::Node* parent, unsigned long flags) {
    const bool built = CFrameLayer::Initialize(parent, flags);
    // The pack is loaded once and kept with a reference that the destructor gives back. When
    // loading fails the window still reports its own result, and a later Initialize tries again.
    if (!m_pArrows) {
        const std::string path = MakePathWithDir(PrefixPath::gui, "sprite/ui_guide_arrow.bin");
        if ((m_pArrows = CSprPack::Load(path.c_str(), true, true)))
            m_pArrows->retain();
        else
            CLogText::LogMobile(4, "guide: the arrows %s cannot be read", path.c_str());
    }
    return built;
}

// Counterpart of Initialize, which hides the HUD even when the build fails: however the dialogue
// goes away, the HUD is visible again.
CWndGuideDialog::~CWndGuideDialog() {
    if (CHUDLayer* hud = CHUDLayer::GetInstance()) hud->SetVisible(true);
    if (m_pInstance == this) m_pInstance = nullptr;
}

bool CWndGuideDialog::Initialize(plat::scene::Node* parent, unsigned long flags) {
    const bool built = CWndCharacterDialog::Initialize(parent, flags);
    // The dialogue's own skip button gives way to the guide's, which asks before it ends the
    // guide.
    for (int hidden : {kSkipButton, kPictureAnchor})
        if (plat::scene::Node* node = GetNodeAt(hidden)) node->setVisible(false);
    if (plat::scene::Node* skip = GetNodeAt(kGuideSkipButton)) {
        skip->setVisible(true);
        skip->setLocalZOrder(100);
    }
    if (CHUDLayer* hud = CHUDLayer::GetInstance()) hud->SetVisible(false);
    return built;
}

void CWndGuideDialog::SetDialog(const QuestDialogue& line) {
    MakeCommandButton();
    ShowLine(line, true);
}

// Confirm and the text skip below both mean "next step" here; the guide, not the dialogue, decides
// which line follows.
void CWndGuideDialog::ClickConfirm() {
    AdvanceGuideFromWindow();
}

void CWndGuideDialog::OnBnClickedDailogTextSkipButton() {
    AdvanceGuideFromWindow();
}

void CWndGuideDialog::OnBnClickedGuideSkipButton() {
    CGuideFrame::GuideCancelConfirm();
}

CWndGuideBox::~CWndGuideBox() {
    // OpenWindow points m_pInstance at the newest box, so an older box that dies later must not
    // clear it.
    if (m_pInstance == this) m_pInstance = nullptr;
}

CWndGuideBox* CWndGuideBox::OpenWindow(const std::string& text, int direction, int kind, plat::scene::Node* target) {
    if (!target) return nullptr;
    auto* box = new (std::nothrow) CWndGuideBox;
    if (!box) return nullptr;
    // Set before the box is initialized; if that fails, the destructor clears it again once the
    // last reference is released.
    m_pInstance = box;
    box->m_nKind = kind;
    box->m_strText = text;
    if (!box->InitializeFrame(target, false, nullptr)) {
        box->removeFromParent();
        box->release();
        return nullptr;
    }
    box->release(); // the target holds it
    target->reorderChild(box, kZOrder);
    if (auto* shown = dynamic_cast<CLabelControl*>(box->GetNodeAt(kTextId))) shown->SetString(text);
    // Only boxes of kinds 1 and 2 are answered with their OK.
    if (plat::scene::Node* ok = box->GetNodeAt(kOkId)) ok->setVisible(kind == 1 || kind == 2);
    // Kind 2 ignores the caller's direction: it is placed with 0 and records -1. With direction 3,
    // a kind 1 box is placed with 3 and records what the placement returns.
    const GuideBoxPlacement placed = PlaceBeside(target, box, kind == 2 ? 0 : direction);
    box->m_nDirection = kind == 2 ? -1 : placed.nDirection;
    box->setPosition(placed.offset);
    return box;
}

bool CWndGuideBox::OnControlEventHandler(CEvent* event) {
    if (!event) return false;
    if (event->GetControlId() == kOkId) {
        // The event lives on the stack for the length of the dispatch, so a listener must not keep
        // the pointer.
        CEvent confirm(kOkId, this, 0);
        DispatchEvent("confirm", &confirm);
        return true;
    }
    if (event->GetControlId() == kCancelId) {
        CEvent cancel(kCancelId, this, 0);
        DispatchEvent("cancel", &cancel);
        return true;
    }
    // Events of other controls are reported as not handled, unlike in the skip window, which
    // claims them all.
    return false;
}

// Does nothing without a running guide or a current step, so a press that comes late is harmless
// to the guide's state.
void AdvanceGuideFromWindow() {
    CGuideManager* guide = CGuideManager::m_pInstance;
    if (!guide || !guide->FrontContent()) return;
    // Both steps are copied, the current one before the next is asked for, so what
    // NextNoneGUIGuide receives does not depend on how long the manager keeps its own.
    const CGuideContent done = *guide->FrontContent();
    const CGuideContent* next = guide->GetNextGuideContent();
    if (!next) {
        guide->CancelGuide(); // the last step: the guide completes
        return;
    }
    const CGuideContent shown = *next;
    guide->NextNoneGUIGuide(&shown, &done);
}
