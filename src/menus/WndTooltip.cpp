/*
 * Builds a popup around one text and places it beside an anchor node. OpenWindow drives the work:
 * it closes the open tooltip, creates and initialises a new one, lets MakeToolTip fit the size to
 * the text, and only then asks GetToolTipPos for the place, because that depends on the final
 * size. m_pInstance holds the current tooltip, set by the constructor and cleared by the
 * destructor.
 */
#include "menus/WndTooltip.h"

#include <new>

#include "controls/LabelControl.h"
#include "core/LogText.h"
#include "shell/Resolution.h"
#include "ui/ActionFactory.h"
#include "ui/FactoryControl.h"
#include "ui/Label.h"
#include "ui/PropWnd.h"
#include "ui/TooltipWindows.h"

using plat::core::Size;
using plat::core::Vec2;

FRAME_INSTANCE_IMPLEMENT(CWndTooltip, CFrameLayer)

namespace {
// The margins of a tooltip whose layout has no label of its own.
constexpr int kOwnLabelMargin = 8;

// The windows below open their text tooltips through this.
struct CTextTooltipOpener final : ITextTooltip {
    // The last two arguments arrive as width and height but serve as maxX and maxY, the limits for
    // the right and top edges. The result is dropped, so a caller does not learn whether a tooltip
    // opened.
    void Open(unsigned popupId, const std::string& text, plat::scene::Node* parent, plat::scene::Node* anchor,
              bool flag, const Vec2& offset, int width, int height) override {
        CWndTooltip::OpenWindow(popupId, text, parent, anchor, flag, offset, width, height);
    }
};

} // namespace

CWndTooltip::~CWndTooltip() {
    // A newer tooltip may already have registered itself in its constructor; its pointer must
    // survive this one's end.
    if (m_pInstance == this) m_pInstance = nullptr;
}

CWndTooltip* CWndTooltip::create() {
    auto* tooltip = new (std::nothrow) CWndTooltip;
    if (!tooltip) return nullptr;
    // Until autorelease is called nothing else owns the object, so a failed init deletes it here.
    if (!tooltip->init()) {
        delete tooltip;
        return nullptr;
    }
    tooltip->autorelease();
    return tooltip;
}

CWndTooltip* CWndTooltip::OpenWindow(unsigned popupId, const std::string& text, plat::scene::Node* parent,
                                     plat::scene::Node* anchor, bool flag, const Vec2& offset, int maxX, int maxY) {
    if (popupId == GetClosedPopupId()) return nullptr;
    if (!parent) {
        CLogText::LogMobile(plat::core::kWarn, "tooltip: no window to open in");
        return nullptr;
    }
    // Closed before create(), whose constructor overwrites m_pInstance and would leave the old
    // tooltip out of reach.
    if (m_pInstance) m_pInstance->Delete();
    CWndTooltip* tooltip = create();
    if (!tooltip) return nullptr;
    // The window's own reference, which its Delete gives back.
    tooltip->retain();
    tooltip->InitializeFrame(parent, false, nullptr);
    tooltip->setLocalZOrder(1000);
    tooltip->MakeToolTip(popupId, text, flag);
    // The anchor's place in the parent's coordinates, whichever node the anchor hangs under.
    Vec2 at;
    Size size;
    if (anchor) {
        size = anchor->getContentSize();
        at = parent->convertToNodeSpace(anchor->convertToWorldSpace(Vec2(0, 0)));
    }
    // The offset is added after the limits are applied, so it can carry an edge beyond them.
    tooltip->setPosition(tooltip->GetToolTipPos(at, size, maxX, maxY) + offset);
    CActionFactory::GetInstance()->UIAction(tooltip, 1);
    return tooltip;
}

bool CWndTooltip::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    auto* control = Control<CLabelControl>(kText);
    const CPropWndCtrl* record = GetPropWndCtrlAt(kText);
    m_pLabel = control ? control->GetLabel() : nullptr;
    // Both are needed: the label to write into and the layout record for its margins.
    if (m_pLabel && record) {
        m_nLeft = record->m_rcMargin.left;
        m_nTop = record->m_rcMargin.top;
        m_nRight = record->m_rcMargin.right;
        m_nBottom = record->m_rcMargin.bottom;
        // At the origin, the label's coordinates count from the tooltip's own corner, as
        // MakeToolTip expects.
        control->setPosition(Vec2(0, 0));
    } else {
        // A layout without the label: the tooltip's own, in fixed margins.
        m_nLeft = m_nTop = m_nRight = m_nBottom = kOwnLabelMargin;
        if ((m_pLabel = CFactoryControl::MakeLabel("", Vec2(0, 0), 1, 0, Vec2(0, 0), false, true)))
            addChild(m_pLabel, 1);
    }
    if (m_pLabel) {
        m_pLabel->setAlignment(plat::scene::TextHAlignment::LEFT, plat::scene::TextVAlignment::TOP);
        // Kept now because MakeToolTip sets the label's dimensions to 0 to measure a text.
        m_nWrapWidth = static_cast<int>(m_pLabel->getDimensions().width);
    }
    ApplyPopupMenu(0);
    return built;
}

bool CWndTooltip::OnControlEventHandler(CEvent*) {
    // No member is touched after this call, as it may end the object.
    Delete();
    return true;
}

void CWndTooltip::MakeToolTip(unsigned popupId, const std::string& text, bool) {
    ApplyPopupMenu(popupId);
    // Stored before the label check, so GetText answers even without a label.
    m_strText = text;
    if (!m_pLabel) return;
    bool multiLine = text.find('\r') != std::string::npos || text.find('\n') != std::string::npos;
    if (!multiLine) {
        m_pLabel->setDimensions(0, 0);
        m_pLabel->setString(text);
        // The text is measured unwrapped against the tooltip's size before this call changes it.
        // With a width of 200 and margins of 8 and 8 the room is 184: a text 184 wide stays on one
        // line, one of 190 wraps. OpenWindow makes a fresh tooltip for each text, so the room is
        // not that of an earlier text.
        multiLine = m_pLabel->getContentSize().width > getContentSize().width - static_cast<float>(m_nLeft + m_nRight);
    }
    if (multiLine) {
        m_pLabel->setDimensions(static_cast<float>(m_nWrapWidth), 0);
        m_pLabel->setString(text);
    }
    // The label stands in the margins, its top-left corner at the top-left margin.
    const Size& label = m_pLabel->getContentSize();
    m_pLabel->setAnchorPoint(Vec2(0, 0));
    // The y axis points up, so the bottom margin sets the height of the lower-left corner. A label
    // of 120 x 20 in margins of 8 gives a tooltip of 136 x 36.
    m_pLabel->setPosition(Vec2(static_cast<float>(m_nLeft), static_cast<float>(m_nBottom)));
    setContentSize(Size(label.width + static_cast<float>(m_nLeft + m_nRight),
                        label.height + static_cast<float>(m_nTop + m_nBottom)));
}

Vec2 CWndTooltip::GetToolTipPos(const Vec2& anchorPos, const Size& anchorSize, int maxX, int maxY) const {
    // Uses the current content size, so it is meaningful only after MakeToolTip.
    return GetToolTipPos(anchorPos, anchorSize, getContentSize(), maxX, maxY);
}

Vec2 CWndTooltip::GetToolTipPos(const Vec2& anchorPos, const Size& anchorSize, const Size& size, int maxX, int maxY) {
    Vec2 at(anchorPos.x, anchorPos.y + anchorSize.height);
    const float right = maxX != 0 ? static_cast<float>(maxX) : static_cast<float>(g_uiResolution.GetRight());
    const float top = maxY != 0 ? static_cast<float>(maxY) : static_cast<float>(g_uiResolution.GetTop());
    // For an anchor at (700, 300) that is 40 high, a tooltip of 200 x 60 starts at (700, 340).
    // With maxX 800 it passes by 100 and moves to x 600; with maxY 380 it passes by 20 and moves
    // to y 320.
    if (at.x + size.width > right) at.x = anchorPos.x - (at.x + size.width - right);
    if (at.y + size.height > top) at.y -= at.y + size.height - top;
    return at;
}

// ---- Installed by the floor list.
void InstallWndTooltip() {
    {
        // Static, so the registered pointer outlives this function.
        static CTextTooltipOpener opener;
        SetTextTooltip(&opener);
    }
    INSTALL_FRAME_WINDOW(CWndTooltip, CWndTooltip::kFrameId);
}
