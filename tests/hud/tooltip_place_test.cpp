// The text tooltip's place: on the anchor's top-left corner, pushed back left and down only as far as
// its right and top edges pass their bounds (the UI area's for bounds of 0); the left and bottom edges
// stay where they fall.
#include "menus/WndTooltip.h"

#include <gtest/gtest.h>

#include "shell/Resolution.h"

namespace {

TEST(TooltipPlace, OnTheAnchorsTopLeftCornerWithOnlyTheRightAndTopEdgesPushedBack) {
    const CResolution saved = g_uiResolution;
    g_uiResolution.SetResolution(1280, 720, true);
    const plat::core::Size tip(200, 60);
    struct Case {
        const char* what;
        plat::core::Vec2 anchor;
        plat::core::Size anchorSize;
        int maxX, maxY;
        plat::core::Vec2 at;
    };
    for (const Case& c : {
             Case{"room on both sides", {100, 100}, {50, 40}, 0, 0, {100, 140}},
             Case{"past the right bound", {1200, 100}, {50, 40}, 0, 0, {1080, 140}},
             Case{"past the top bound", {100, 650}, {50, 40}, 0, 0, {100, 660}},
             Case{"own bounds", {300, 100}, {50, 40}, 400, 150, {200, 90}},
             Case{"wider than the room: beyond the left edge", {50, 100}, {50, 40}, 150, 0, {-50, 140}},
         }) {
        SCOPED_TRACE(c.what);
        const plat::core::Vec2 at = CWndTooltip::GetToolTipPos(c.anchor, c.anchorSize, tip, c.maxX, c.maxY);
        EXPECT_FLOAT_EQ(at.x, c.at.x);
        EXPECT_FLOAT_EQ(at.y, c.at.y);
    }
    g_uiResolution = saved;
}

} // namespace
