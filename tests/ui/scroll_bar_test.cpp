/*
 * Checks where scroll bars lie and how long they are while a CScrollControl is dragged. AddScroll
 * builds a control from a content size, a view size and a direction, and the control's ScrollBar
 * then holds a horizontal bar, a vertical one, both or neither. Bar positions are in content
 * coordinates, so a bar has to move with the scroll offset just to stay in view. After a drag the
 * tests run a second of frames before they read the offset, which lets the view settle at its
 * limit.
 */
#include <gtest/gtest.h>

#include "controls/ScrollBar.h"
#include "platform/scene/scale9_sprite.h"
#include "scroll_fixture.h"

using plat::core::Size;
using plat::core::Vec2;

class ScrollBarTest : public ScrollFixture {};

TEST_F(ScrollBarTest, HorizontalBarRunsAlongTheBottomOfTheVisibleArea) {
    CScrollControl* control = AddScroll(Size(600, 100), Size(200, 100), CScrollControl::kDirectionHorizontal, true);
    ASSERT_NE(control->GetScrollBar(), nullptr);
    plat::scene::Scale9Sprite* bar = control->GetScrollBar()->getBarH();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(control->GetScrollBar()->getBarV(), nullptr);
    EXPECT_EQ(bar->getContentSize().width, 100) << "view 200 squared over a range of 400";
    // Half the length of 100, so the bar starts flush with the left edge.
    EXPECT_EQ(bar->getPosition(), Vec2(50, 0));

    // The player drags the content all the way left (further than it goes).
    DragInView(control, Vec2(190, 50), -600, 0, 8);
    Frames(60, 1.0f / 60);
    // The limit is view minus content, 200 - 600 = -400; the rest of the 600 drag is given back.
    EXPECT_EQ(Offset(), Vec2(-400, 0));
    EXPECT_EQ(bar->getPosition(), Vec2(550, 0)) << "150 inside the view, 400 into the content";
    EXPECT_TRUE(bar->isVisible());
}

TEST_F(ScrollBarTest, LengthsFollowTheContentAndNeverOutgrowTheView) {
    struct Case {
        int direction{};
        Size content, view;
        bool visible{};
        float length{};
    };
    // A horizontal bar is view * view / (content - view) long, at most the view: 200 * 200 / 800 =
    // 50 for a content of 1000. A vertical bar is 70 whatever the content, but no more than the
    // view, hence 50 in the last row.
    const Case cases[] = {
        {CScrollControl::kDirectionHorizontal, Size(200, 100), Size(200, 100), false, 0},
        {CScrollControl::kDirectionHorizontal, Size(1000, 100), Size(200, 100), true, 50},
        {CScrollControl::kDirectionHorizontal, Size(300, 100), Size(200, 100), true, 200}, // 400 by the formula
        {CScrollControl::kDirectionVertical, Size(100, 100), Size(100, 100), false, 0},
        {CScrollControl::kDirectionVertical, Size(100, 101), Size(100, 100), true, 70},
        {CScrollControl::kDirectionVertical, Size(100, 5000), Size(100, 100), true, 70},
        {CScrollControl::kDirectionVertical, Size(100, 500), Size(100, 50), true, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "content " << c.content.width << "x" << c.content.height);
        CScrollControl* control = AddScroll(c.content, c.view, c.direction, true);
        ScrollBar* bars = control->GetScrollBar();
        ASSERT_NE(bars, nullptr);
        const bool horizontal = c.direction == CScrollControl::kDirectionHorizontal;
        plat::scene::Scale9Sprite* bar = horizontal ? bars->getBarH() : bars->getBarV();
        ASSERT_NE(bar, nullptr);
        // With content and view equal there is nothing to scroll, and the length formula would
        // divide by zero. The bar still exists but is hidden, so its length is not compared.
        EXPECT_EQ(bar->isVisible(), c.visible);
        if (c.visible) { EXPECT_EQ(horizontal ? bar->getContentSize().width : bar->getContentSize().height, c.length); }
        // Removed so that the next case has the fixture to itself.
        control->removeFromParentAndCleanup(true);
    }
}

TEST_F(ScrollBarTest, VerticalBarHugsTheRightEdgeFromTopToBottom) {
    CScrollControl* control = AddScroll(Size(120, 300), Size(120, 100), CScrollControl::kDirectionVertical, true);
    plat::scene::Scale9Sprite* bar = control->GetScrollBar()->getBarV();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(control->GetScrollBar()->getBarH(), nullptr);
    EXPECT_EQ(Offset(), Vec2(0, -200)) << "a new vertical view shows the top";
    // Anchored at its right edge, so x = 120, the content width, puts the bar just inside the
    // view.
    EXPECT_EQ(bar->getAnchorPoint(), Vec2(1, 0.5f));
    // The visible area ends at 200 + 100 = 300 in the content, and half of the bar's 70 lies below
    // that: 265.
    EXPECT_EQ(bar->getPosition(), Vec2(120, 200 + 100 - 35)) << "touching the top of the visible area";

    // The player pushes the list up to its end.
    DragInView(control, Vec2(60, 10), 0, 400, 8);
    Frames(60, 1.0f / 60);
    EXPECT_EQ(Offset(), Vec2(0, 0));
    // The offset is now 0, so half the bar's length above the content's lower edge is 35.
    EXPECT_EQ(bar->getPosition(), Vec2(120, 35)) << "touching the bottom";

    // Its own image is the drag bar, not the bar image the control hands it.
    control->GetScrollBar()->SetDynamicScrollSize(false);
    EXPECT_EQ(bar->getContentSize(), Size(8, 20));
}

TEST_F(ScrollBarTest, BothAxesTakeTheBarImage) {
    CScrollControl* control = AddScroll(Size(600, 300), Size(200, 100), CScrollControl::kDirectionBoth, true);
    ScrollBar* bars = control->GetScrollBar();
    ASSERT_NE(bars->getBarH(), nullptr);
    ASSERT_NE(bars->getBarV(), nullptr);
    // Without dynamic sizing a bar goes back to the size of its image, which shows which image it
    // was given.
    bars->SetDynamicScrollSize(false);
    EXPECT_EQ(bars->getBarH()->getContentSize(), Size(20, 8));
    EXPECT_EQ(bars->getBarV()->getContentSize(), Size(20, 8));
    // The position follows the new length: half of 20, where a dynamic bar of 100 would be at 50.
    EXPECT_EQ(bars->getBarH()->getPosition(), Vec2(10, 0));
}

// The bar object is created even when the view has no direction, so callers must check getBarH and
// getBarV for null and not just the returned pointer.
TEST_F(ScrollBarTest, ViewWithoutDirectionGetsNoBar) {
    plat::scene::ScrollView* view = plat::scene::ScrollView::create();
    view->setDirection(plat::scene::ScrollView::Direction::NONE);
    ScrollBar* bars = ScrollBar::createScrollbar(view, 0, Ui("scrollbar/barh.png"), Ui("scrollbar/barv.png"));
    ASSERT_NE(bars, nullptr);
    EXPECT_EQ(bars->getBarH(), nullptr);
    EXPECT_EQ(bars->getBarV(), nullptr);
    EXPECT_EQ(bars->getParent(), nullptr) << "not added anywhere";

    // The control forgets a bar that nothing holds, and scrolls on without one.
    CScrollControl* control = AddScroll(Size(600, 300), Size(200, 100), CScrollControl::kDirectionNone, true);
    Frames(2, 1.0f / 60);
    EXPECT_EQ(control->GetScrollBar(), nullptr);
    // Nothing is asserted after these two calls; they have to get through with no scroll bar in
    // place.
    control->MakeAutoCustomLayer({}, CScrollControl::kDirectionVertical, Vec2(), 0, false);
    control->SetContentOffset(Vec2(-10, -10));
}
