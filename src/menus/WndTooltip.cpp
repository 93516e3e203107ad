#include "menus/WndTooltip.h"

#include <algorithm>

#include "shell/Resolution.h"
#include "core/LogText.h"
#include "ui/FactoryControl.h"
#include "ui/Label.h"
#include "ui/TooltipWindows.h"

using plat::core::Size;
using plat::core::Vec2;

FRAME_INSTANCE_IMPLEMENT(CWndTooltip, CFrameLayer)

namespace {
constexpr float kPadding = 8;

// The windows below open their text tooltips through this.
struct CTextTooltipOpener final : ITextTooltip {
    void Open(unsigned popupId, const std::string& text, plat::scene::Node* parent, plat::scene::Node* anchor,
              bool flag, const Vec2& offset, int width, int height) override {
        CWndTooltip::OpenWindow(popupId, text, parent, anchor, flag, offset, width, height);
    }
};

} // namespace

CWndTooltip* CWndTooltip::OpenWindow(unsigned popupId, const std::string& text, plat::scene::Node* parent,
                                     plat::scene::Node* anchor, bool, const Vec2& offset, int width, int height) {
    if (popupId == GetClosedPopupId()) return nullptr;
    if (!parent) {
        CLogText::LogMobile(plat::core::kWarn, "tooltip: no window to open in");
        return nullptr;
    }
    if (m_pInstance) m_pInstance->Delete();
    auto* tooltip = static_cast<CWndTooltip*>(CreateByClassName("CWndTooltip"));
    if (!tooltip) return nullptr;
    tooltip->InitializeFrame(nullptr, false, nullptr);
    parent->addChild(tooltip, 1000);
    tooltip->ApplyPopupMenu(popupId);
    tooltip->SetText(text);
    tooltip->Place(parent, anchor, offset, width, height);
    return tooltip;
}

void CWndTooltip::SetText(const std::string& text) {
    m_strText = text;
    if (m_pLabel) m_pLabel->removeFromParentAndCleanup(true);
    m_pLabel = CFactoryControl::MakeLabel(text, Vec2(kPadding, kPadding), 1, 0, Vec2(0, 0), false, true);
    if (!m_pLabel) return;
    addChild(m_pLabel, 1);
    // The tooltip is as large as its text and the margins around it.
    const Size& label = m_pLabel->getContentSize();
    setContentSize(Size(label.width + 2 * kPadding, label.height + 2 * kPadding));
}

Vec2 CWndTooltip::GetToolTipPos(const Vec2& anchorPos, const Size& anchorSize, const Size& size, int maxX, int maxY) {
    Vec2 at(anchorPos.x, anchorPos.y + anchorSize.height);
    const float right = maxX != 0 ? static_cast<float>(maxX) : static_cast<float>(g_uiResolution.GetRight());
    const float top = maxY != 0 ? static_cast<float>(maxY) : static_cast<float>(g_uiResolution.GetTop());
    if (at.x + size.width > right) at.x = anchorPos.x - (at.x + size.width - right);
    if (at.y + size.height > top) at.y -= at.y + size.height - top;
    return at;
}

void CWndTooltip::Place(plat::scene::Node* parent, plat::scene::Node* anchor, const Vec2& offset, int width,
                        int height) {
    Vec2 origin;
    Size size;
    if (anchor) {
        size = anchor->getContentSize();
        origin = parent->convertToNodeSpace(anchor->convertToWorldSpace(Vec2(0, 0)));
    }
    setPosition(GetToolTipPos(origin, size, getContentSize(), width, height) + offset);
}

// ---- Installed by the floor list.
void InstallWndTooltip() {
    {
        static CTextTooltipOpener opener;
        SetTextTooltip(&opener);
    }
    INSTALL_FRAME_WINDOW(CWndTooltip, 1006);
}
