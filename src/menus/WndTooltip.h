#pragma once
#include <string>

#include "platform/core/geometry.h"
#include "ui/FrameLayer.h"

class CLabel;

// The text tooltip a control of a window opens: a popup window (one at a time) under the window, next
// to the control, showing the text in its layout's label 1371, sized to the text and the label's
// margins. A tap on the same control again closes it without reopening it: the command closes the popup
// first, and the opener then sees the tooltip's popup id as the one closed. It has no full-area touch
// catcher; a tap on a control of its own closes it.
class CWndTooltip : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndTooltip)
public:
    static constexpr int kFrameId = 1006;
    static constexpr int kText = 1371;

    CWndTooltip() { m_pInstance = this; }
    ~CWndTooltip() override;
    int GetFrameId() const override { return kFrameId; }

    // Null when `popupId` is the popup the command in progress just closed, or without a parent.
    // Otherwise an open tooltip closes and a new one is built (from its layout record when the tables
    // have one) under `parent` at z 1000, becomes the popup under `popupId`, shows the text, and is
    // placed with its lower-left corner on the anchor's top-left corner plus the offset, its right and
    // top edges kept within maxX and maxY (0: the UI area's). It opens with the windows' zoom. The flag
    // is not read.
    static CWndTooltip* OpenWindow(unsigned popupId, const std::string& text, plat::scene::Node* parent,
                                   plat::scene::Node* anchor, bool flag, const plat::core::Vec2& offset, int maxX,
                                   int maxY);
    // A tooltip, initialised and handed to the release pool; null when it cannot be made.
    static CWndTooltip* create();

    // The layout, the label aligned left and top, its box width kept as the width texts wrap at; the
    // tooltip becomes the open popup.
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    // Any of its own controls closes it.
    bool OnControlEventHandler(CEvent* event) override;
    plat::scene::MenuItem* AddTouchLayer(const plat::core::Size&, bool, const plat::core::Vec2&,
                                         const plat::core::Vec2&, float, int, const plat::core::Color3B&) override {
        return nullptr;
    }

    // The text and the tooltip's size: a text with a line break, or one wider than the tooltip's room
    // inside the margins, wraps at the wrap width; the tooltip is the label's size and the margins.
    void MakeToolTip(unsigned popupId, const std::string& text, bool flag);

    // Where this tooltip goes for an anchor at `anchorPos` of `anchorSize` (see the static form).
    plat::core::Vec2 GetToolTipPos(const plat::core::Vec2& anchorPos, const plat::core::Size& anchorSize, int maxX,
                                   int maxY) const;
    // Where a tooltip of `size` goes: its lower-left corner on the anchor's upper-left corner, moved back
    // left and down only as far as its right and top edges pass maxX and maxY (0: the UI area's right
    // and top edges). Its left and bottom edges stay free.
    static plat::core::Vec2 GetToolTipPos(const plat::core::Vec2& anchorPos, const plat::core::Size& anchorSize,
                                          const plat::core::Size& size, int maxX, int maxY);

    // The label's text (kept also where no font could lay it out).
    const std::string& GetText() const { return m_strText; }
    CLabel* GetLabel() const { return m_pLabel; }
    int GetWrapWidth() const { return m_nWrapWidth; }

private:
    std::string m_strText;
    CLabel* m_pLabel = nullptr; // the label control's, or the tooltip's own without a layout
    int m_nWrapWidth = 0;
    // The label's margins inside the tooltip (the layout record's of label 1371).
    int m_nLeft = 0, m_nTop = 0, m_nRight = 0, m_nBottom = 0;
};
