/*
 * Drives a slider through a simulated host: touches go in as screen points, and the outcome is
 * read from the slider's value, its sprites and the events a watcher collected. Screen y runs down
 * from the top of the 720-point height, while the scene's y runs up. The ranges are set before the
 * value, because setting the value clamps it to them.
 */
#include <gtest/gtest.h>

#include "platform/gfx/texture2d.h"
#include "platform/scene/control_slider.h"
#include "platform/scene/sprite.h"
#include "support/HostScene.h"

using namespace plat::scene;

namespace {

// Keeps the value at the time of each event, so the entries show both how many changes were
// reported and in which order. The cast holds only while the watcher is added to sliders alone.
struct Watcher : plat::core::Ref {
    std::vector<float> values;
    void onChanged(plat::core::Ref* sender, Control::EventType event) {
        EXPECT_EQ(event, Control::EventType::VALUE_CHANGED);
        values.push_back(static_cast<ControlSlider*>(sender)->getValue());
    }
};

class SliderTest : public HostSceneTest {
protected:
    void TearDown() override {
        // Gives back the reference that picture() got from new and kept in the list.
        for (auto* t : m_textures) t->release();
        HostSceneTest::TearDown();
    }
    Sprite* picture(int w, int h, const char* name) {
        auto* t = new plat::gfx::Texture2D();
        // RGBA8888 takes four bytes per pixel; they are all zero, as the test looks at sizes and
        // not at colours.
        std::vector<uint8_t> pixels(static_cast<size_t>(w * h * 4));
        t->initWithData(pixels.data(), pixels.size(), plat::gfx::PixelFormat::RGBA8888, w, h);
        t->setDebugName(name);
        m_textures.push_back(t);
        return Sprite::createWithTexture(t);
    }

private:
    std::vector<plat::gfx::Texture2D*> m_textures;
};

} // namespace

TEST_F(SliderTest, ADragSetsTheValueInsideTheAllowedRangeWithOneEventPerChange) {
    // A 500-point track at (100, 300), its value set up as the slide bar control does.
    ControlSlider* slider =
        ControlSlider::create(picture(500, 20, "bar.png"), picture(500, 20, "prgs.png"), picture(30, 30, "knob.png"));
    ASSERT_NE(slider, nullptr);
    slider->setAnchorPoint(Vec2(0, 0));
    slider->setPosition(Vec2(100, 300));
    slider->setName("volume");
    slider->setMaximumValue(100);
    slider->setMaximumAllowedValue(90);
    slider->setMinimumValue(0);
    slider->setMinimumAllowedValue(10);
    slider->setValue(100);
    EXPECT_FLOAT_EQ(slider->getValue(), 90) << "clamped to the highest allowed value";
    scene->addChild(slider);
    auto* watcher = new Watcher();
    slider->addTargetWithActionForControlEvents(watcher, static_cast<Control::Handler>(&Watcher::onChanged),
                                                Control::EventType::VALUE_CHANGED);
    host.frame(0);

    const float y = 720 - 315; // the middle of the 30-point-high control
    // 189 points along the 500-point track are 0.378 of the full range 0 to 100, hence 37.8. The
    // allowed range of 10 to 90 cuts values off but does not rescale the track.
    host.touchDown(0, 100 + 0.378f * 500, y);
    EXPECT_NEAR(slider->getValue(), 37.8f, 1e-4);
    EXPECT_NEAR(slider->getThumbSprite()->getPositionX(), 189, 1e-3);
    EXPECT_NEAR(slider->getProgressSprite()->getContentSize().width, 189, 1e-3);
    host.touchMove(0, 100 + 0.378f * 500, y + 40); // off the track, same x: no change
    // 95 is cut to 90 and reported; 99 is cut to 90 again and stays silent. With the press before
    // and the move to 10 after, that makes three events.
    host.touchMove(0, 100 + 0.95f * 500, y);
    host.touchMove(0, 100 + 0.99f * 500, y); // still the highest allowed value
    host.touchMove(0, 100 - 50, y);          // left of the track: the lowest allowed value
    host.touchUp(0, 100 - 50, y);
    ASSERT_EQ(watcher->values.size(), 3u);
    EXPECT_NEAR(watcher->values[0], 37.8f, 1e-4);
    EXPECT_FLOAT_EQ(watcher->values[1], 90);
    EXPECT_FLOAT_EQ(watcher->values[2], 10);
    EXPECT_EQ(slider->describe(), "value=10 range=(0,100) allowed=(10,90)");

    // Outside the control, or while disabled, a touch is not taken.
    host.tap(100 + 250, y - 100);
    slider->setEnabled(false);
    host.tap(100 + 250, y);
    EXPECT_EQ(watcher->values.size(), 3u);
    // With null for the handler the watcher is still removed for this event type.
    slider->removeTargetWithActionForControlEvents(watcher, nullptr, Control::EventType::VALUE_CHANGED);
    slider->setEnabled(true);
    host.tap(100 + 250, y);
    EXPECT_FLOAT_EQ(slider->getValue(), 50);
    EXPECT_EQ(watcher->values.size(), 3u) << "a removed target hears nothing";
    watcher->release();
}
