/*
 * Builds the windows, labels and boxes of the on-screen guide, fills them with a step's text and
 * pictures, and turns taps into progress. Helper, image and dialog windows move on through
 * AdvanceGuideFromWindow, which reads the front step from the shared CGuideManager instance and
 * passes it on with the next one. Skip buttons go to CGuideFrame::GuideCancelConfirm instead,
 * while the guide box only sends "confirm" and "cancel" events. Labels and boxes open in a fixed
 * order: build under the parent, size to the text, place beside the target, then attach a line or
 * arrow, since each stage uses the size left by the one before.
 */
#include "guide/GuideWindows.h"

#include <algorithm>
#include <iterator>
#include <new>

#include "controls/LabelControl.h"
#include "core/LogText.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "core/StringUtil.h"
#include "guide/GuideManager.h"
#include "maps/HUDLayer.h"
#include "platform/gfx/texture2d.h"
#include "platform/scene/sprite.h"
#include "render/AniSpritePack.h"
#include "resource/SprPack.h"
#include "shell/Config.h"
#include "shell/Resolution.h"
#include "ui/AlignNodes.h"
#include "ui/Event.h"
#include "ui/FactoryControl.h"
#include "ui/FrameLayerFinder.h"
#include "ui/Label.h"
#include "ui/TextureManager.h"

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

// Where a label or box sits beside its target: the direction and its position in its parent. Beside
// a target it is a child of, the offset from the target's origin; placed relative to another parent,
// the target's place on the screen moved by that offset, in the parent's space.
// Direction -1 places nothing: the parent's origin, no arrow.
GuideBoxPlacement PlaceBeside(plat::scene::Node* target, plat::scene::Node* box, int direction, bool relative,
                              plat::scene::Node* parent) {
    if (direction == -1) return GuideBoxPlacement{};
    // A scale rate that is zero or negative counts as 1, so the divisions below never divide by
    // zero.
    const float rate = g_uiResolution.GetScaleRate() > 0 ? static_cast<float>(g_uiResolution.GetScaleRate()) : 1.0f;
    const plat::core::Size size = target->getContentSize();
    const plat::core::Vec2 anchor = target->getAnchorPoint();
    const plat::core::Vec2 world = target->convertToWorldSpace(plat::core::Vec2(0, 0));
    // The origin is the target's anchor point on the screen, brought to UI units. With a rate of
    // 2, a 40 by 20 target whose corner is at (100, 60) and whose anchor is (0.5, 0.5) gives (120,
    // 70) / 2 = (60, 35).
    const plat::core::Vec2 origin((world.x + size.width * anchor.x) / rate, (world.y + size.height * anchor.y) / rate);
    const plat::core::Size ui(static_cast<float>(g_uiResolution.GetWidth()),
                              static_cast<float>(g_uiResolution.GetHeight()));
    // The box's content size is an input here, so the box must already be sized to its text. The
    // direction that comes back is the one callers must use for the line or arrow, not the one
    // they asked for.
    GuideBoxPlacement placed = CGuideFrame::GetGuideBoxPosAndArrow(origin, size, box->getContentSize(), ui, direction);
    if (relative && parent && placed.nDirection != -1) {
        const plat::core::Vec2 screen = (origin + placed.offset) * (1 / rate);
        placed.offset = screen - parent->convertToWorldSpace(plat::core::Vec2(0, 0));
    }
    return placed;
}

// Builds a guide label or box under its parent at z 2000, which then holds it; false, the window
// released, when it cannot be built.
bool BuildUnder(CFrameLayer* window, plat::scene::Node* parent, int z) {
    if (!window->InitializeFrame(parent, false, nullptr)) {
        // The window is detached while the caller's reference still keeps it alive; releasing
        // first could destroy it before this call.
        window->removeFromParent();
        window->release();
        return false;
    }
    // This gives up the creation reference. From here the parent's child list keeps the window
    // alive, so the pointers the OpenWindow methods return are borrowed and must not be released
    // by their callers.
    window->release();
    parent->reorderChild(window, z);
    return true;
}

// 16-bit RGBA 4-4-4-4, the format guide images are loaded in.
constexpr int kRgba4444 = 8;

// A guide image ("guide/<name>.png" under the UI folder), or null when it does not load.
plat::gfx::Texture2D* GuideTexture(const std::string& name) {
    return CreateGameTexture2D(MakePathWithDir(PrefixPath::gui, "guide/" + name + ".png"), kRgba4444);
}

// The texture on a picture node at its full size.
bool ShowTexture(plat::scene::Node* node, plat::gfx::Texture2D* texture) {
    // A null node fails this cast just as a node of another type does, so callers can pass the
    // result of a control lookup unchecked.
    auto* sprite = dynamic_cast<plat::scene::Sprite*>(node);
    if (!sprite || !texture) return false;
    sprite->setTexture(texture);
    const plat::core::Size size = texture->getContentSize();
    // The rect is set along with the texture so that a picture of another size is shown whole, not
    // cut to the area used for the previous one.
    sprite->setTextureRect(plat::core::Rect(0, 0, size.width, size.height));
    return true;
}
} // namespace

// Returns null when there is no button or the animation cannot be made, so a layout without the
// button simply gets no finger. The button owns the finger, which therefore moves and hides with
// it. On a 100 by 40 button it is centred at (80, 20).
plat::scene::Node* CWndGuideHelper::MakeFingerSprite(plat::scene::Node* button) {
    if (!button) return nullptr;
    plat::scene::Sprite* finger = CFactoryControl::MakeAnimateSprite(
        MakePathWithDir(PrefixPath::gui, "anisprite/ui_questcomplete_finger.bin"), 0.2f, true, false);
    if (!finger) return nullptr;
    const plat::core::Size size = button->getContentSize();
    finger->setAnchorPoint(plat::core::Vec2(0.5f, 0.5f));
    finger->setPosition(size.width * 0.8f, size.height * 0.5f);
    button->addChild(finger);
    return finger;
}

// The base builds the controls first, because the button that carries the finger is looked up
// among them. The result is that of the layout alone; a missing finger does not make it fail.
bool CWndGuideHelper::Initialize(plat::scene::Node* parent, unsigned long flags) {
    const bool built = CFrameLayer::Initialize(parent, flags);
    MakeFingerSprite(GetNodeAt(static_cast<unsigned>(GetNextButtonId())));
    return built;
}

bool CWndGuideNotice::Initialize(plat::scene::Node* parent, unsigned long flags) {
    const bool built = CWndGuideHelper::Initialize(parent, flags);
    // The larger font applies to one publisher's configuration only, and only when the text
    // control has its inner label. Otherwise the layout's size stays.
    if (CConfig* config = CConfig::GetInstance(); config && config->GetPublisher() == kPublisherLargeText)
        if (auto* text = Control<CLabelControl>(kTextId); text && text->GetLabel())
            text->GetLabel()->setFontSize(kLargeTextSize);
    return built;
}

bool CWndGuideOpenContents::Initialize(plat::scene::Node* parent, unsigned long flags) {
    // NOLINTNEXTLINE(bugprone-parent-virtual-call): the layout alone, past the helper's finger.
    return CFrameLayer::Initialize(parent, flags);
}

// An empty text or title leaves the control as it was, so what the layout or an earlier step put
// there stays visible. A null step changes nothing.
void CWndGuideHelper::SetGuideContent(const CGuideContent* step) {
    if (!step) return;
    if (auto* text = Control<CLabelControl>(kTextId); text && !step->m_strText.empty())
        text->SetString(step->m_strText);
    if (auto* title = Control<CLabelControl>(kTitleId); title && !step->m_strTitle.empty())
        title->SetString(step->m_strTitle);
}

void CWndGuideHelper::OnButtonClick(plat::core::Ref*, int id) {
    if (id == GetNextButtonId()) AdvanceGuideFromWindow();
}

CWndGuideLabel* CWndGuideLabel::OpenWindow(const std::string& text, int direction, bool relative,
                                           plat::scene::Node* parent, plat::scene::Node* target) {
    if (!target || !parent) return nullptr;
    auto* label = dynamic_cast<CWndGuideLabel*>(CFrameLayer::CreateByClassName("CWndGuideLabel"));
    if (!label || !BuildUnder(label, parent, kZOrder)) return nullptr;
    // Make comes before PlaceBeside because it changes the label's width, which the placement
    // depends on.
    label->Make(text);
    const GuideBoxPlacement placed = PlaceBeside(target, label, direction, relative, parent);
    label->SetPos(placed.nDirection, placed.offset);
    return label;
}

bool CWndGuideLabel::Initialize(plat::scene::Node* parent, unsigned long flags) {
    const bool built = CFrameLayer::Initialize(parent, flags);
    if (auto* text = Control<CLabelControl>(kTextId)) {
        text->SetAlign(plat::scene::TextHAlignment::LEFT, plat::scene::TextVAlignment::TOP);
        // The layout's wrap width has to be kept now: Make sets the label's dimensions to zero to
        // measure the text, after which the width can no longer be read back from it.
        if (CLabel* shown = text->GetLabel()) m_fWrapWidth = shown->getDimensions().width;
    }
    return built;
}

void CWndGuideLabel::Make(const std::string& text) {
    m_strText = text;
    auto* control = Control<CLabelControl>(kTextId);
    CLabel* shown = control ? control->GetLabel() : nullptr;
    if (!shown) return;
    // The text's margins are where the layout puts its label in the window, on either side.
    const CPropWndFrame* record = GetPropFromXML();
    const CPropWndCtrl* textRecord = record ? record->GetAt(kTextId) : nullptr;
    // The width comes from the layout record where there is one, since the window's own width may
    // already have been changed by an earlier Make.
    const float windowWidth = record ? static_cast<float>(record->m_size.cx) : getContentSize().width;
    const float left = textRecord ? static_cast<float>(textRecord->m_rect.left) : 0;
    const float right = textRecord ? windowWidth - static_cast<float>(textRecord->m_rect.right) : 0;
    // Zero dimensions switch wrapping off, so the content size read below is the natural width of
    // the text.
    shown->setDimensions(0, 0);
    shown->setString(text);
    const bool breaks = text.find_first_of("\r\n") != std::string::npos;
    // Text with a line break gets the wrap width even when it is short; other text gets it only
    // when it is too wide for the room between the margins.
    if (breaks || shown->getContentSize().width > windowWidth - left - right) shown->setDimensions(m_fWrapWidth, 0);
    setContentSize(plat::core::Size(shown->getContentSize().width + left + right, getContentSize().height));
}

namespace {

// The label's line by direction 1-8: its image (00 straight, 01 diagonal), where it sits as a share of
// the label's size plus a fixed offset, its anchor and whether it is mirrored.
struct LabelLine {
    int image = 0;
    plat::core::Vec2 share;
    plat::core::Vec2 offset;
    plat::core::Vec2 anchor;
    bool mirrored = false;
};
const LabelLine kLabelLines[8] = {
    {1, {1, 0}, {-16, 16}, {0, 1}, false},    {1, {0, 0}, {16, 16}, {1, 1}, true},
    {1, {1, 0}, {-16, 0}, {0, 0}, true},      {1, {0, 0}, {16, 0}, {1, 0}, false},
    {0, {1, 0.5f}, {0, 0}, {0, 0.5f}, false}, {0, {0, 0.5f}, {0, 0}, {1, 0.5f}, false},
    {0, {0.5f, 0}, {0, 0}, {0.5f, 1}, false}, {0, {0.5f, 1}, {0, 0}, {0.5f, 0}, false},
};

} // namespace

// May be called again: the old line is removed before the range check, so a direction outside 1 to
// 8 moves the label and leaves it without a line. m_nDirection keeps the value as given, even out
// of range.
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
    // On a 200 by 60 label, direction 5 puts the straight line at (200, 30), the middle of the
    // right edge. Direction 1 puts the diagonal one at (184, 16) by its top left corner, so it
    // runs right and down from there.
    const plat::core::Vec2 at(size.width * line.share.x + line.offset.x, size.height * line.share.y + line.offset.y);
    plat::scene::Sprite* sprite = CFactoryControl::MakeSprite(
        MakePathWithDir(PrefixPath::gui, StringFormat("guide/guide_line%02d.png", line.image)), at, line.anchor);
    if (!sprite) return;
    sprite->setFlippedX(line.mirrored);
    addChild(sprite);
    // Only a borrowed pointer: the label's child list owns the line, and the pointer serves to
    // remove it on the next SetPos.
    m_pLine = sprite;
}

void CWndGuideHelperNPC::OnButton_On() {
    AdvanceGuideFromWindow();
}

void CWndGuideHelperNPC::OnButton_End() {
    if (CGuideManager* guide = CGuideManager::m_pInstance) guide->CancelGuide();
}

void CWndGuideHelperNPC::OnButtonClick(plat::core::Ref*, int id) {
    static const TapRow<CWndGuideHelperNPC> kTaps[] = {
        {kOnId, &CWndGuideHelperNPC::OnButton_On},
        {kEndId, &CWndGuideHelperNPC::OnButton_End},
    };
    // The bare button id is wrapped in an event because DispatchTap takes one; this lets button
    // clicks use the same kind of table as the windows that receive control events.
    CEvent event(id);
    DispatchTap(this, &event, kTaps);
}

void CWndGuideStartPage::OnButton_Ok() {
    // After Delete the handler touches no member of the window, only the static manager pointer.
    // Keep it that way, so that it does not depend on the window outliving the call.
    Delete();
    if (CGuideManager* guide = CGuideManager::m_pInstance) guide->CompleteGuide();
}

void CWndGuideStartPage::OnButtonClick(plat::core::Ref*, int id) {
    static const TapRow<CWndGuideStartPage> kTaps[] = {{kOkId, &CWndGuideStartPage::OnButton_Ok}};
    CEvent event(id);
    DispatchTap(this, &event, kTaps);
}

void CWndGuideSkip::OnButton_Skip() {
    CGuideFrame::GuideCancelConfirm();
}

bool CWndGuideSkip::OnControlEventHandler(CEvent* event) {
    static const TapRow<CWndGuideSkip> kTaps[] = {{kSkipId, &CWndGuideSkip::OnButton_Skip}};
    DispatchTap(this, event, kTaps);
    return true; // every control event is the skip window's own
}

// Shows the pictures named in the step's comma-separated key, centred as a row, then lets the base
// set text and title. All slots are hidden first, so pictures of the previous step do not linger.
// With a null step they stay hidden and the base call does nothing.
void CWndGuideOpenContents::SetGuideContent(const CGuideContent* step) {
    std::vector<plat::scene::Node*> shown;
    float total = 0;
    for (int id : kImageIds) ShowControl(id, false);
    if (step) {
        // The names come from a copy of at most 255 bytes of the key, as the window always split them.
        const std::string key = step->m_strKey.substr(0, 255);
        size_t start = 0;
        // The loop ends when the names or the picture slots run out. At the last name comma equals
        // key.size(), so start becomes one past it and the condition fails; an empty key takes one
        // pass and shows nothing.
        while (start <= key.size() && shown.size() < std::size(kImageIds)) {
            const size_t comma = std::min(key.find(',', start), key.size());
            const std::string name = key.substr(start, comma - start);
            start = comma + 1;
            if (name.empty()) continue;
            plat::gfx::Texture2D* texture = GuideTexture(name);
            // The slot is chosen by how many pictures are already shown, not by the name's place
            // in the key, so skipped names leave no gap. In "a,,b" the empty name is passed over
            // and b takes the second slot.
            plat::scene::Node* node = Control<plat::scene::Node>(kImageIds[shown.size()]);
            if (!texture || !ShowTexture(node, texture)) continue; // a missing image is left out
            node->setVisible(true);
            // Each picture counts its width plus a gap of 10, the last one included.
            total += texture->getContentSize().width + 10;
            shown.push_back(node);
        }
    }
    m_nShown = static_cast<int>(shown.size());
    // Half the row is taken off the window's middle. Pictures 100 and 60 wide give a total of 180,
    // so in a 400 wide window x0 is 200 - 90 = 110.
    const int x0 = static_cast<int>(static_cast<int>(getContentSize().width) / 2 - total / 2);
    CAlignNodes::AlignControlByHorizontalCap(this, shown, x0, x0);
    CWndGuideHelper::SetGuideContent(step);
}

void CWndGuideOpenContents::OnButton_OpenNext() {
    AdvanceGuideFromWindow();
}

void CWndGuideOpenContents::OnButton_Skip() {
    CGuideFrame::GuideCancelConfirm();
}

void CWndGuideOpenContents::OnButtonClick(plat::core::Ref*, int id) {
    static const TapRow<CWndGuideOpenContents> kTaps[] = {
        {kOpenNextId, &CWndGuideOpenContents::OnButton_OpenNext},
        {kSkipId, &CWndGuideOpenContents::OnButton_Skip},
    };
    CEvent event(id);
    DispatchTap(this, &event, kTaps);
}

CWndGuideImage::~CWndGuideImage() {
    // The check matters when a newer window has taken over the pointer: destroying the older one
    // must not clear it. The other destructors here keep the same rule.
    if (m_pInstance == this) m_pInstance = nullptr;
}

bool CWndGuideImage::Initialize(plat::scene::Node* parent, unsigned long flags) {
    const bool built = CFrameLayer::Initialize(parent, flags);
    setLocalZOrder(kZOrder);
    return built;
}

// Returns false, with the old picture still in place, when the image does not load or the picture
// control is not a sprite.
bool CWndGuideImage::SetImage(const std::string& name) {
    return ShowTexture(Control<plat::scene::Node>(kPictureId), GuideTexture(name));
}

// Any control event moves the guide on; the event itself is not looked at, so a control added to
// this layout would advance it too.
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
    // The pack is retained once and released in the destructor. Without this check a second
    // Initialize would take another reference that nothing gives back. If loading fails, the
    // problem is only logged and the window still opens, with m_pArrows null.
    if (!m_pArrows) {
        const std::string path = MakePathWithDir(PrefixPath::gui, "sprite/ui_guide_arrow.bin");
        if ((m_pArrows = CSprPack::Load(path.c_str(), true, true)))
            m_pArrows->retain();
        else
            CLogText::LogMobile(plat::core::kInfo, "guide: the arrows %s cannot be read", path.c_str());
    }
    return built;
}

CWndGuideDialog::~CWndGuideDialog() {
    // Undoes the hiding done in Initialize, however the dialog comes to be closed. The HUD is made
    // visible outright; its state from before the dialog is not remembered.
    if (CHUDLayer* hud = CHUDLayer::GetInstance()) hud->SetVisible(true);
    if (m_pInstance == this) m_pInstance = nullptr;
}

bool CWndGuideDialog::Initialize(plat::scene::Node* parent, unsigned long flags) {
    const bool built = CWndCharacterDialog::Initialize(parent, flags);
    // This follows the base call because the inherited controls must exist before they can be
    // hidden. The guide's own skip button takes their place, raised to z 100 among its siblings.
    for (int hidden : {kSkipButton, kPictureAnchor}) ShowControl(hidden, false);
    if (plat::scene::Node* skip = Control<plat::scene::Node>(kGuideSkipButton)) {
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

void CWndGuideDialog::ClickConfirm() {
    AdvanceGuideFromWindow();
}

// Skipping the text moves on one step, exactly as confirming does; the guide's skip button below
// is the one that leads to cancelling.
void CWndGuideDialog::OnBnClickedDailogTextSkipButton() {
    AdvanceGuideFromWindow();
}

void CWndGuideDialog::OnBnClickedGuideSkipButton() {
    CGuideFrame::GuideCancelConfirm();
}

CWndGuideBox::~CWndGuideBox() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

CWndGuideBox* CWndGuideBox::OpenWindow(const std::string& text, int direction, int kind, bool relative,
                                       plat::scene::Node* parent, plat::scene::Node* target) {
    if (!target || !parent) return nullptr;
    auto* box = new (std::nothrow) CWndGuideBox;
    if (!box) return nullptr;
    // The pointer is taken over before the build. If the build fails, the release in BuildUnder
    // ends in the destructor, which clears it again, so no dangling pointer remains.
    m_pInstance = box;
    // The kind goes in before the frame is built, because OnResize and the sizing below choose by
    // m_nKind whether there is room for the OK button.
    box->InitValue(kind);
    if (!BuildUnder(box, parent, kZOrder)) return nullptr;
    box->SetFrameSizeFromLabelSize(text);
    const GuideBoxPlacement placed = PlaceBeside(target, box, direction, relative, parent);
    box->MakeGuideBoxPos(placed.nDirection, placed.offset);
    return box;
}

bool CWndGuideBox::Initialize(plat::scene::Node* parent, unsigned long flags) {
    const bool built = CFrameLayer::Initialize(parent, flags);
    // The finger is a child of the OK button, so for kinds that hide the button it disappears as
    // well.
    CWndGuideHelper::MakeFingerSprite(Control<plat::scene::Node>(kOkId));
    return built;
}

// Kinds 1 and 2 keep the full size because they show the OK button. Other kinds lose kNoOkCut of
// height, with zero as the floor.
plat::core::Size CWndGuideBox::OnResize(const plat::core::Size& size) {
    if (m_nKind == 1 || m_nKind == 2) return size;
    return plat::core::Size(size.width, std::max(0.0f, size.height - kNoOkCut));
}

// Sizes the box from the wrapped height of its text and rebuilds what depends on that size: touch
// layer, background and text position. The width stays that of the window. Without a text control
// the height is just kMargin plus any room for the OK button.
void CWndGuideBox::SetFrameSizeFromLabelSize(const std::string& text) {
    m_strText = text;
    auto* label = Control<CLabelControl>(kTextId);
    if (label) {
        label->SetString(text);
        label->setPositionY(0);
    }
    float extra = 0;
    if (plat::scene::Node* ok = Control<plat::scene::Node>(kOkId)) {
        ok->setVisible(m_nKind == 1 || m_nKind == 2);
        ok->setLocalZOrder(1);
    }
    if (m_nKind == 1 || m_nKind == 2) extra = kOkHeight;
    // The text's height as it shows wrapped at the text label's width.
    plat::core::Size textSize;
    if (label && label->GetLabel()) {
        const float width = label->getContentSize().width;
        // A separate label is made only to measure: its width is fixed and a height of 0 lets it
        // grow with the text. If it cannot be made, the height counts as 0.
        if (CLabel* measure = CFactoryControl::MakeLabel(text, plat::core::Vec2(0, 0), 1, kTextFontSize,
                                                         plat::core::Size(width, 0), 0, 0, false, false))
            textSize = measure->getContentSize();
        textSize.width = width;
    } else if (label) {
        textSize = label->getContentSize();
    }
    if (label) label->setContentSize(textSize);
    // The old background has the old size, so it goes before a new one is added; otherwise the two
    // would overlap.
    RemoveBackGround();
    // The layout's touch layer keeps its place and takes no more touches: the new one is the box's size.
    if (plat::scene::Node* touch = getChildByTag(kTouchLayerTag)) touch->removeAllChildren();
    const plat::core::Size size(getContentSize().width, textSize.height + kMargin + extra);
    AddTouchLayer(size, true, plat::core::Vec2(0, 0), plat::core::Vec2(0, 0), 0, kTouchLayerTag,
                  plat::core::Color3B(0, 0, 0));
    if (CPropWndFrame* record = GetPropFromXML();
        record && !record->IsWndStyle(WSTYLE_NO_IMAGE) && !record->m_strImage.empty())
        if (plat::scene::Node* background =
                CFactoryControl::MakeStyleSprite(MakePathWithDir(PrefixPath::gui, record->m_strImage),
                                                 plat::core::Vec2(0, 0), size, record->m_nImageStyle, 0, 1))
            addChild(background, -1);
    if (label) {
        label->setAnchorPoint(plat::core::Vec2(0, 0.5f));
        // The text is centred in the part above the OK button. With a height of 200 and 50
        // reserved at the bottom, the middle is (200 + 50) / 2 = 125, halfway between 50 and 200.
        label->setPositionY((size.height + extra) / 2);
    }
    // The new size has to be stored before the box is placed, since both PlaceBeside and
    // MakeGuideBoxPos read it back.
    setContentSize(size);
}

void CWndGuideBox::MakeGuideBoxPos(int direction, plat::core::Vec2 position) {
    if (m_nKind == 2) direction = 0; // a box over the zone points at nothing
    // Unlike the label, the box stores -1 for every direction outside 1 to 8. The position is
    // still applied; only the arrow is left out.
    m_nDirection = direction >= 1 && direction <= 8 ? direction : -1;
    setPosition(position);
    if (m_pArrow) {
        m_pArrow->removeFromParent();
        m_pArrow = nullptr;
    }
    if (m_nDirection == -1) return;
    const std::string path = MakePathWithDir(PrefixPath::gui, "sprite/ui_guide_arrow.bin");
    CAniSpritePack* arrow = CAniSpritePack::CreateWithFileName(path, 0, true, true, false);
    // Direction n uses section n - 1, so the pack needs at least n sections: direction 8 needs 8.
    // IsLoaded is tested before the sprite pack is used, and a box whose arrow is missing stays
    // open without one.
    if (!arrow || !arrow->IsLoaded() || arrow->GetSpritePack()->GetSectionSize() < m_nDirection) {
        CLogText::LogMobile(plat::core::kInfo, "guide: the box's arrow %d is not in %s", m_nDirection, path.c_str());
        return;
    }
    arrow->SetEndWithStopFrame(true); // held by pointer: a section that plays once must not take it away
    arrow->SetSection(m_nDirection - 1);
    const plat::core::Size size = getContentSize();
    const float w = size.width, h = size.height;
    // On the box's side or corner that faces the target.
    const plat::core::Vec2 at[8] = {{w, 0}, {0, 0}, {w, h}, {0, h}, {w, h / 2}, {0, h / 2}, {w / 2, 0}, {w / 2, h}};
    // For a 300 by 120 box, direction 5 puts the arrow at (300, 60), the middle of the right side,
    // and direction 1 at (300, 0), the bottom right corner.
    arrow->setPosition(at[m_nDirection - 1]);
    addChild(arrow, 2);
    m_pArrow = arrow;
}

// The box does not move the guide itself; whoever listens for "confirm" decides what follows. The
// event lives on the stack, so a listener must not keep a pointer to it after returning.
void CWndGuideBox::OnButton_Ok() {
    CEvent confirm(kOkId, this, 0);
    DispatchEvent("confirm", &confirm);
}

void CWndGuideBox::OnButton_Cancel() {
    CEvent cancel(kCancelId, this, 0);
    DispatchEvent("cancel", &cancel);
}

bool CWndGuideBox::OnControlEventHandler(CEvent* event) {
    static const TapRow<CWndGuideBox> kTaps[] = {
        {kOkId, &CWndGuideBox::OnButton_Ok},
        {kCancelId, &CWndGuideBox::OnButton_Cancel},
    };
    return DispatchTap(this, event, kTaps);
}

void AdvanceGuideFromWindow() {
    CGuideManager* guide = CGuideManager::m_pInstance;
    if (!guide || !guide->FrontContent()) return;
    // Both steps are copied, this one before the manager is asked for the next. The pointers
    // handed to NextNoneGUIGuide then refer to local values and stay valid whatever the manager
    // does with its own entries during the call.
    const CGuideContent done = *guide->FrontContent();
    const CGuideContent* next = guide->GetNextGuideContent();
    if (!next) {
        guide->CancelGuide(); // the last step: the guide completes
        return;
    }
    const CGuideContent shown = *next;
    guide->NextNoneGUIGuide(&shown, &done);
}

// ---- Installed by the floor list.
void InstallGuideWindows() {
    // The classes installed here are the same ones set up by the instance and RTTI macros at the
    // top, so a new guide window needs an entry in both places.
    INSTALL_FRAME_WINDOW(CWndGuideHelper, CWndGuideHelper::kFrameId);
    INSTALL_FRAME_WINDOW(CWndGuideNotice, CWndGuideNotice::kFrameId);
    INSTALL_FRAME_WINDOW(CWndGuideSkip, CWndGuideSkip::kFrameId);
    INSTALL_FRAME_WINDOW(CWndGuideHelperNPC, CWndGuideHelperNPC::kFrameId);
    INSTALL_FRAME_WINDOW(CWndGuideStartPage, CWndGuideStartPage::kFrameId);
    INSTALL_FRAME_WINDOW(CWndGuideLabel, CWndGuideLabel::kFrameId);
    INSTALL_FRAME_WINDOW(CWndGuideOpenContents, CWndGuideOpenContents::kFrameId);
    INSTALL_FRAME_WINDOW(CWndGuideImage, CWndGuideImage::kFrameId);
    INSTALL_FRAME_WINDOW(CWndGuideStartBox, CWndGuideStartBox::kFrameId);
    INSTALL_FRAME_WINDOW(CWndGuideDialog, 1023);
    INSTALL_FRAME_WINDOW(CWndGuideBox, CWndGuideBox::kFrameId);
}
