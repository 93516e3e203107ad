// The gesture control, fed touches through the host as a finger would make them (no window of the
// game makes one): a swipe of more than 19 units along its axis within 3 seconds reports its direction
// to the attached panel when the finger lifts; a shorter, slower or escaping swipe reports nothing or 0.
#include <gtest/gtest.h>

#include <vector>

#include "maps/GestureControl.h"
#include "platform/core/clock.h"
#include "platform/scene/create.h"
#include "platform/scene/director.h"
#include "shell/Resolution.h"
#include "ui/PropWnd.h"
#include "ui/ui_node_fixture.h"

namespace {

struct NotingPanel : CGesturePanel {
    static NotingPanel* create() {
        return plat::scene::createWith<NotingPanel>([](NotingPanel* panel) { return panel->init(); });
    }
    void OnGesture(int direction) override { directions.push_back(direction); }
    std::vector<int> directions;
};

class GestureControlTest : public UiNodeTest {
protected:
    void SetUp() override {
        UiNodeTest::SetUp();
        plat::core::Clock::useStepped();
        m_savedHud = g_hudResolution;
        g_hudResolution.SetResolution(1280, 720, true); // one frame pixel a unit
        control = CGestureControl::create();
        ASSERT_NE(control, nullptr);
        CPropWndCtrl record(0, 0, 400, 300, 77);
        control->InitWithProp(&record, nullptr);
        control->setPosition(200, 100);
        scene->addChild(control);
        panel = NotingPanel::create();
        control->AddChildGesturePanel(panel);
        host.frame(0);
    }
    void TearDown() override {
        control->removeFromParentAndCleanup(true);
        g_hudResolution = m_savedHud;
        UiNodeTest::TearDown();
    }
    // A frame pixel (top-left origin) of a scene point.
    plat::core::Vec2 Pixel(const plat::core::Vec2& scene) const {
        const plat::core::Size frame = plat::scene::Director::getInstance()->getOpenGLView()->getFrameSize();
        return plat::core::Vec2(scene.x, frame.height - scene.y);
    }
    // Down at `from`, one move to `to` after `seconds`, up there.
    void Swipe(const plat::core::Vec2& from, const plat::core::Vec2& to, double seconds = 0.2) {
        const plat::core::Vec2 a = Pixel(from), b = Pixel(to);
        host.touchDown(0, a.x, a.y);
        plat::core::Clock::advance(seconds);
        host.touchMove(0, b.x, b.y);
        host.touchUp(0, b.x, b.y);
        host.frame(0);
    }

    CGestureControl* control = nullptr;
    NotingPanel* panel = nullptr;
    CResolution m_savedHud;
};

TEST_F(GestureControlTest, SwipesReportTheirDirectionByDistanceAxisAndTime) {
    struct Case {
        const char* what;
        int type;
        float dx, dy;
        double seconds;
        int direction;
    };
    const Case cases[] = {
        {"19.9 units left: too short", CGestureControl::kHorizontal, -19.9f, 0, 0.2, CGestureControl::kNone},
        {"20 units left", CGestureControl::kHorizontal, -20, 0, 0.2, CGestureControl::kLeft},
        {"20 units right", CGestureControl::kHorizontal, 20, 0, 0.2, CGestureControl::kRight},
        {"vertical, 20 units down the screen", CGestureControl::kVertical, 0, -20, 0.2, CGestureControl::kDown},
        {"vertical, 20 units up the screen", CGestureControl::kVertical, 0, 20, 0.2, CGestureControl::kUp},
        {"vertical: a sideways swipe is none", CGestureControl::kVertical, 100, 0, 0.2, CGestureControl::kNone},
        {"100 units over 3.5 s: too slow", CGestureControl::kHorizontal, -100, 0, 3.5, CGestureControl::kNone},
    };
    const plat::core::Vec2 start(400, 250);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        panel->directions.clear();
        control->SetGestureType(c.type);
        Swipe(start, start + plat::core::Vec2(c.dx, c.dy), c.seconds);
        EXPECT_EQ(panel->directions, std::vector<int>{c.direction});
        EXPECT_EQ(control->GetTouchState(), CGestureControl::kEnded);
    }
}

TEST_F(GestureControlTest, ASwipeThatLeavesTheAreaOrStartsOutsideIsNotReported) {
    control->SetGestureType(CGestureControl::kHorizontal);
    // From inside to beyond the left edge (the area spans x 200 to 600).
    Swipe(plat::core::Vec2(300, 250), plat::core::Vec2(150, 250));
    EXPECT_EQ(panel->directions, std::vector<int>{});
    // Begun outside: the control claims the touch but never started a swipe.
    Swipe(plat::core::Vec2(100, 250), plat::core::Vec2(50, 250));
    EXPECT_EQ(panel->directions, std::vector<int>{});
    // A second panel replaces the first, which leaves the control.
    panel->retain();
    NotingPanel* second = NotingPanel::create();
    control->AddChildGesturePanel(second);
    EXPECT_EQ(control->GetPanel(), second);
    EXPECT_EQ(panel->getParent(), nullptr);
    panel->release();
    Swipe(plat::core::Vec2(400, 250), plat::core::Vec2(300, 250));
    EXPECT_EQ(second->directions, std::vector<int>{CGestureControl::kLeft});
}

} // namespace
