#pragma once
#include <string>

#include "ui/FrameLayer.h"

class CLabel;

// The text tooltip a control of a window opens: a popup window (one at a time) under the window, next
// to the control, showing the text. A tap on the same control again closes it without reopening it: the
// command closes the popup first, and the opener then sees the tooltip's popup id as the one closed.
class CWndTooltip : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndTooltip)
public:
    int GetFrameId() const override { return 1006; }

    // Null when `popupId` is the popup the command in progress just closed, or without a parent.
    // Otherwise an open tooltip closes and a new one is built (from its layout record when the tables
    // have one) under `parent` at z 1000, becomes the popup under `popupId`, shows the text, and is
    // placed with its lower-left corner at the anchor's top-right corner plus the offset, kept inside
    // width x height of the parent when those are above 0. The flag is not read.
    static CWndTooltip* OpenWindow(unsigned popupId, const std::string& text, plat::scene::Node* parent,
                                   plat::scene::Node* anchor, bool flag, const plat::core::Vec2& offset, int width,
                                   int height);

    // Where a tooltip of `size` goes for an anchor at `anchorPos` of `anchorSize`: its lower-left corner on
    // the anchor's upper-left corner, moved back left and down only as far as its right and top edges
    // pass maxX and maxY (0: the UI area's right and top edges). Its left and bottom edges stay free.
    static plat::core::Vec2 GetToolTipPos(const plat::core::Vec2& anchorPos, const plat::core::Size& anchorSize,
                                          const plat::core::Size& size, int maxX, int maxY);

    const std::string& GetText() const { return m_strText; }
    CLabel* GetLabel() const { return m_pLabel; }

private:
    void SetText(const std::string& text);
    void Place(plat::scene::Node* parent, plat::scene::Node* anchor, const plat::core::Vec2& offset, int width,
               int height);

    std::string m_strText;
    CLabel* m_pLabel = nullptr; // a child
};
