/*
 * Drives two scroll lists with simulated touches and checks when a drag on one is refused because
 * of a touch on the other. The tests touch the left list, drag the right one and read its offset
 * back through the node name given in SetUp. A view of 100 over content of 400 rests at 100 - 400
 * = -300 with its top showing, so an offset still at -300 means the drag was refused.
 */
#include <gtest/gtest.h>

#include "hud/UILayer.h"
#include "scroll_fixture.h"

using plat::core::Size;
using plat::core::Vec2;

// Two lists side by side in the window, each 200 x 100 over content 200 x 400, and the UI layer that
// carries the touch guard.
class ScrollViewExTest : public ScrollFixture {
protected:
    void SetUp() override {
        ScrollFixture::SetUp();
        CUILayer* ui = CUILayer::CreateInstance();
        ASSERT_NE(ui, nullptr);
        scene->addChild(ui);
        left = AddScroll(Size(200, 400), Size(200, 100), CScrollControl::kDirectionVertical);
        left->GetScrollView()->setName("left");
        right = AddScroll(Size(200, 400), Size(200, 100), CScrollControl::kDirectionVertical);
        // The lists are 200 wide, so the shift keeps their views apart and a touch lands on one
        // list only.
        right->setPositionX(400);
        right->GetScrollView()->setName("right");
        host.frame(0);
    }
    void TearDown() override {
        CUILayer::DestroyInstance();
        ScrollFixture::TearDown();
    }
    // A drag up by 60 view units on the list, lifted, then frames until it rests.
    void Push(CScrollControl* list) { DragInView(list, Vec2(100, 10), 0, 60); }

    CScrollControl* left = nullptr;
    CScrollControl* right = nullptr;
};

TEST_F(ScrollViewExTest, OneListAtATime) {
    const Vec2 held = Pixel(left, Vec2(100, 50));
    host.touchDown(5, held.x, held.y);
    EXPECT_TRUE(g_MultiTouchBlock_ScrollViewEx);
    Push(right);
    Frames(10, 1.0f / 60);
    EXPECT_EQ(Offset("right"), Vec2(0, -300)) << "refused while the other list is held";

    host.touchUp(5, held.x, held.y);
    EXPECT_FALSE(g_MultiTouchBlock_ScrollViewEx);
    Push(right);
    Frames(10, 1.0f / 60);
    EXPECT_GT(Offset("right").y, -300) << "taken on a new touch";
}

TEST_F(ScrollViewExTest, TouchTimerKeepsEveryListStillForAMoment) {
    struct Case {
        bool timer;
        float wait;
        bool taken;
    };
    // After 0.1 s the guard must still refuse the drag and after 0.3 s it must be over; without
    // the timer a drag right after the tap is taken.
    const Case cases[] = {{true, 0.1f, false}, {true, 0.3f, true}, {false, 0.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "timer " << c.timer << " wait " << c.wait);
        left->GetScrollView()->SetTouchTimer(c.timer);
        // An earlier row may have scrolled this list, so it goes back to its top first.
        right->SetContentOffset(Vec2(0, -300));
        const Vec2 at = Pixel(left, Vec2(100, 50));
        host.tap(at.x, at.y);
        EXPECT_EQ(CScrollViewEx::IsTouchGuarded(), c.timer);
        if (c.wait > 0) host.frame(c.wait);
        Push(right);
        Frames(10, 1.0f / 60);
        EXPECT_EQ(Offset("right").y > -300, c.taken);
        // Twenty frames of 1/60 s last a third of a second, longer than the 0.3 s after which a
        // drag is taken, so no guard reaches the next row.
        Frames(20, 1.0f / 60); // every guard has ended
    }
}
