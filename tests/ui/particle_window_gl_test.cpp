// A particle kit effect of a window's layout, played by the root layer's frames and drawn by the GL
// back end as the player sees it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "data/Project.h"
#include "platform/gl/gl_renderer.h"
#include "platform/scene/director.h"
#include "shell/FRKParticleNode3D.h"
#include "support/Golden.h"
#include "window_fixture.h"

namespace {

// The window class, its finder and the layout written by the test must all carry this id, or the
// window and its layout would not belong together.
constexpr int kParticleWindow = 32661;
// Serves twice: as the control's id in the layout and as the tag of the effect node below that
// control.
constexpr int kEffectLabel = 10;

// Adds nothing but its id to CFrameLayer, so what the window shows comes from the layout.
class CWndParticleTest : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndParticleTest)
public:
    int GetFrameId() const override { return kParticleWindow; }
};
FRAME_INSTANCE_IMPLEMENT(CWndParticleTest, CFrameLayer)
const CFrameLayerFinder s_finderParticleTest(kParticleWindow, "CWndParticleTest");

// Two emitters: an additive orange flame rising from the centre and a slow blue ring drifting out,
// both through a soft dot.
const char* const kSampleEffect = "duration 0\n"
                                  "\n"
                                  "emitter flame\n"
                                  "texture fx_dot.png\n"
                                  "blend 6\n"
                                  "rate 40\n"
                                  "life 0.9 0.2\n"
                                  "position 0 -20 0 12 2 0\n"
                                  "velocity 0 70 0 10 10 0\n"
                                  "size 22 6\n"
                                  "colour 255 170 60 255 255 40 20 0\n"
                                  "\n"
                                  "emitter ring\n"
                                  "texture fx_dot.png\n"
                                  "blend 0\n"
                                  "burst 12\n"
                                  "rate 0\n"
                                  "life 10\n"
                                  "velocity 0 0 0 40 40 0\n"
                                  "size 10\n"
                                  "colour 80 160 255 255\n";

// The pixels are white throughout and only the alpha varies, which leaves the colour to the
// emitters.
std::string DotPng() {
    std::vector<uint8_t> pixels;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // d falls from nearly 1 in the middle to 0 at a radius of 8 pixels. Pixel (7, 7) has d
            // = 0.992 and alpha 253; the corner (0, 0) has d = -0.76, which the next line turns
            // into alpha 0.
            const float dx = (x - 7.5f) / 8, dy = (y - 7.5f) / 8, d = 1 - (dx * dx + dy * dy);
            pixels.insert(pixels.end(), {255, 255, 255, static_cast<uint8_t>(d > 0 ? d * 255 : 0)});
        }
    return umbtest::encodePng(pixels, 16, 16, true);
}

// Copies three bytes a pixel, row by row. The rectangle must lie inside the picture, as nothing
// here clips it.
umbtest::Picture Crop(const umbtest::Picture& whole, int left, int top, int width, int height) {
    umbtest::Picture part;
    part.width = width, part.height = height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = whole.at(left + x, top + y);
            part.rgb.insert(part.rgb.end(), p, p + 3);
        }
    return part;
}

class ParticleWindowGl : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // The skip leaves SetUp at once and the test body does not run, so a machine without GL
        // reports a skip and not a failure.
        if (!host.enableRendering()) GTEST_SKIP() << "no GL context";
        plat::scene::Director::getInstance()->setClearColor(plat::core::Color4B(0, 0, 0, 255));
    }
};

TEST_F(ParticleWindowGl, ASampleEffectPlaysInAWindowAndShowsOnTheScreen) {
    // The layout names this file without the interface/ folder, and the effect names its texture
    // without model/eff/.
    dir.write("interface/_particle/sample.psb", kSampleEffect);
    dir.write("model/eff/fx_dot.png", DotPng());
    umbtest::UiControl label;
    label.id = kEffectLabel;
    label.kind = 4;
    label.text = "";
    // A square of 100 x 100 whose centre is at (100, 150) in the 300 x 200 window, counted from
    // the top.
    label.left = 50, label.top = 100, label.right = 150, label.bottom = 200;
    label.effectBlock = true;
    label.effect = "_particle/sample.psb";
    label.effectType = 3;
    umbtest::UiWindow layout = Window(kParticleWindow, 300, 200, WSTYLE_NO_CLOSE);
    layout.image = "";
    layout.controls = {label};
    WriteLayouts({layout});
    // The root layer steps the kit once the game data are open.
    prj.OpenProject("");
    ASSERT_TRUE(prj.IsOpen());
    CFrameLayer* window = Open("CWndParticleTest");
    ASSERT_NE(window, nullptr);
    plat::scene::Node* control = window->GetNodeAt(kEffectLabel);
    ASSERT_NE(control, nullptr);
    // The cast gives null for a node of another type, so the assertion below covers both a missing
    // child and a wrong one.
    auto* effect = dynamic_cast<FRKParticleNode3D*>(control->getChildByTag(kEffectLabel));
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->GetState(), FRKParticleNode3D::STATE_RUNNING);

    // 45 frames of 1/30 second are 1.5 seconds, longer than a flame particle lives, so the flame
    // has reached its steady count.
    host.frames(45, 1.0f / 30);
    int particles = 0;
    for (int i = 0; i < effect->GetEffect()->GetNumEmitters(); ++i)
        particles += effect->GetEffect()->GetEmitter(i)->GetParticleCount();
    // About 40 * 0.9 = 36 flame particles plus the 12 of the ring's burst, which live 10 seconds,
    // make about 48. The flame's usual count alone would not pass 40.
    EXPECT_GT(particles, 40);
    ASSERT_NE(host.renderer(), nullptr);
    // Picture rows count from the top, so the 200 rows at the bottom of a screen 720 high start at
    // row 520.
    const umbtest::Picture shot = Crop(umbtest::readPicture(*host.renderer()), 0, 720 - 200, 300, 200);
    ASSERT_TRUE(host.screenshot(dir.file("particles.png")));
    EXPECT_TRUE(umbtest::matchesGolden(shot, "window_particles.png", 6));
}

} // namespace
