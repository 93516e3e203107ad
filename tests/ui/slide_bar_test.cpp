/*
 * Checks a slide bar built from a layout record: the images it loads, the values a player can
 * reach and what is left when no slider can be made. AddBar builds the bar and puts it into the
 * window, PixelOfValue turns a slider value into a point on the frame, and the host drags between
 * such points. The result is read both from the bar and from a listener that hears the slider's
 * changes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "controls/SlideBar.h"
#include "platform/scene/control_slider.h"
#include "platform/scene/sprite.h"
#include "scroll_fixture.h"
#include "ui/PropWnd.h"

using plat::core::Size;
using plat::core::Vec2;
using plat::scene::Control;

namespace {

// Hears the slider's value changes as a window's handler would.
class ValueListener : public plat::core::Ref {
public:
    // The cast relies on the sender being the slider itself, not the bar around it.
    void Changed(plat::core::Ref* sender, Control::EventType) {
        values.push_back(static_cast<plat::scene::ControlSlider*>(sender)->getValue());
    }
    // Values stay in the order they were heard, so the last one is where the drag ended.
    std::vector<float> values;
};

} // namespace

// Slide bars of the layouts, 200 wide, in the half-size window at (100, 100).
class SlideBarTest : public ScrollFixture {
protected:
    void SetUp() override {
        ScrollFixture::SetUp();
        for (const char* part : {"bar", "prgs", "knob"})
            WriteImage(std::string("interface/snd_") + part + ".png", 40, 12);
    }
    // The margins are limits on the value, not distances: left is the lowest value allowed and
    // right is how far the highest stays below 100. They have to be in the record before
    // InitWithProp. The null check is an EXPECT because ASSERT cannot be used in a function that
    // returns a value.
    CSlideBar* AddBar(const std::string& image, int leftMargin, int rightMargin) {
        CPropWndCtrl record(0, 0, 200, 12, 2501, "", image, 0);
        record.m_nKind = 25;
        record.m_rcMargin.left = leftMargin;
        record.m_rcMargin.right = rightMargin;
        CSlideBar* bar = CSlideBar::create();
        EXPECT_NE(bar, nullptr);
        bar->InitWithProp(&record, nullptr);
        bar->setPosition(Vec2(100, 100));
        window->addChild(bar);
        host.frame(0);
        return bar;
    }
    // Where a value of a 0..100 slider lies on the frame.
    static Vec2 PixelOfValue(CSlideBar* bar, float value) {
        // A width of 200 over 100 values makes 2 units a value, so 50 lies at x 100; 6 is half the
        // bar's height of 12.
        const Vec2 world = bar->GetSlider()->convertToWorldSpace(Vec2(value * 2, 6));
        // World y grows upwards and frame y downwards, so y is flipped within the frame height of
        // 720.
        return {world.x, 720 - world.y};
    }
};

TEST_F(SlideBarTest, BuiltFromThreeImagesOfTheRecordsPrefix) {
    CSlideBar* bar = AddBar("snd_bar.png", 0, 0);
    plat::scene::ControlSlider* slider = bar->GetSlider();
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->getParent(), bar);
    EXPECT_EQ(slider->getTag(), 2501);
    EXPECT_EQ(slider->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(slider->getBackgroundSprite()->getContentSize().width, 200) << "stretched to the record's width";
    // The images sit on sprites inside the slider, so they are looked for in the printed node
    // tree.
    const std::string described = host.inspector().treeText(bar);
    for (const char* image : {"interface/snd_bar.png", "interface/snd_prgs.png", "interface/snd_knob.png"})
        EXPECT_NE(described.find(image), std::string::npos) << image << " in\n" << described;
    EXPECT_EQ(bar->GetSliderValue(), 100);
    EXPECT_EQ(slider->getMinimumValue(), 0);
    EXPECT_EQ(slider->getMaximumValue(), 100);
}

TEST_F(SlideBarTest, MarginsBoundWhatThePlayerCanSet) {
    struct Case {
        int left, right;
        int start;
        float dragTo;
        int read;
    };
    // Margins 10 and 20 allow 10 to 100 - 20 = 80, and the bar starts at the upper limit.
    // Fractions are cut, not rounded: 37.8 reads 37 and 0.6 reads 0.
    const Case cases[] = {
        {0, 0, 100, 37.8f, 37},
        {10, 20, 80, 5, 10},  // below the lowest allowed value
        {10, 20, 80, 95, 80}, // above the highest
        {0, 0, 100, 0.6f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "margins " << c.left << "/" << c.right << " to " << c.dragTo);
        CSlideBar* bar = AddBar("snd_bar.png", c.left, c.right);
        EXPECT_EQ(bar->GetSliderValue(), c.start);
        ValueListener listener;
        bar->SetEventTargetChangedValue(&listener, static_cast<Control::Handler>(&ValueListener::Changed),
                                        Control::EventType::VALUE_CHANGED);
        // The player puts a finger on the track at 50 and drags it to the value.
        const Vec2 from = PixelOfValue(bar, 50), to = PixelOfValue(bar, c.dragTo);
        host.drag(from, to, 3);
        EXPECT_EQ(bar->GetSliderValue(), c.read);
        ASSERT_FALSE(listener.values.empty());
        // The listener hears the limited value as well: a drag to 95 under a right margin of 20
        // ends at 80.
        EXPECT_EQ(static_cast<int>(listener.values.back()), c.read);
        // Values set from code meet the same upper limit, so 200 ends at 100 or at 80.
        bar->SetSliderValue(200);
        EXPECT_EQ(bar->GetSliderValue(), 100 - c.right);
        // The next row puts its bar in the same place, so this one must be gone before the next
        // drag.
        bar->removeFromParentAndCleanup(true);
    }
}

TEST_F(SlideBarTest, ImageWithoutBarMakesAnEmptyControl) {
    CSlideBar* bar = AddBar("snd_track.png", 0, 0);
    EXPECT_EQ(bar->GetSlider(), nullptr);
    EXPECT_TRUE(bar->getChildren().empty());
    EXPECT_TRUE(Logged("names no bar"));
    // Without a slider the setters have nothing to act on, and the value still reads 0 after a set
    // of 40.
    bar->SetSliderValue(40);
    bar->SetSliderMinValue(10);
    bar->SetSliderMaxValue(50);
    bar->SetEventTargetChangedValue(nullptr, nullptr, Control::EventType::VALUE_CHANGED);
    EXPECT_EQ(bar->GetSliderValue(), 0);

    // A prefix whose images are missing gives no slider either.
    CSlideBar* missing = AddBar("gone_bar.png", 0, 0);
    EXPECT_EQ(missing->GetSlider(), nullptr);
}
