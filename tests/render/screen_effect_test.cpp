/*
 * Checks three screen effects by stepping them frame by frame: the shake that moves a layer, the
 * cinema bars that darken the zone's edges, and the danger layer. The shake is driven by hand
 * through OnUpdate, while the bars update themselves when the host runs a frame. These effects are
 * reached through a shared instance, so what one test leaves in it, or in the options and
 * resolutions it reads, can reach the next. The bars and the danger layer drop out of GetInstance
 * once they are destroyed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/log.h"
#include "platform/scene/layer.h"
#include "platform/scene/node.h"
#include "render/CinemaScreenEffect.h"
#include "render/DangerScreenEffect.h"
#include "render/EarthQuake.h"
#include "shell/ClientOption.h"
#include "shell/Resolution.h"
#include "support/HostScene.h"
#include "world/Mover2D.h"

namespace {

constexpr float kFrame30 = 1.0f / 30;

// The shake drives a plain node as the zone layer drives its world layer.
class EarthQuakeTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_layer = plat::scene::Node::create();
        // The test holds its own reference, paired with the release in TearDown, because the node
        // has no parent to keep it.
        m_layer->retain();
        m_quake = CEarthQuake::GetInstance();
        ASSERT_NE(m_quake, nullptr);
    }
    void TearDown() override { m_layer->release(); }

    plat::scene::Node* m_layer = nullptr;
    CEarthQuake* m_quake = nullptr;
};

// An unforced shake with the option off does more than not start: it also ends the one already
// running. Hence a forced shake of amplitude 10 comes first in each case, and the 13 afterwards
// tells the new shake from the old.
TEST_F(EarthQuakeTest, TheOptionStopsUnforcedShakesOnly) {
    struct Case {
        const char* label;
        bool option;
        bool forced;
        bool shaking;
    };
    const Case cases[] = {
        {"option on, unforced", true, false, true},
        {"option on, forced", true, true, true},
        {"option off, unforced: stops the running shake", false, false, false},
        {"option off, forced", false, true, true},
    };
    CClientOption* options = CClientOption::GetInstance();
    ASSERT_NE(options, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The option is on while the first shake starts and takes the case's value just before the
        // second, so only the second Play is under test.
        options->m_earthQuake = true;
        m_quake->Play(10, 5, 1.0f, 1, true); // a shake runs already
        options->m_earthQuake = c.option;
        m_quake->Play(13, 5, 0.5f, 1, c.forced);
        EXPECT_EQ(m_quake->IsShaking(), c.shaking);
        if (c.shaking) { EXPECT_EQ(m_quake->GetAmplitude(), 13.0f) << "the new shake replaces the old one"; }
    }
    // The option object is shared, so it is left switched on for the tests that follow.
    options->m_earthQuake = true;
}

// Amplitude 13, speed 5, half a second at 30 frames a second: the phase moves 60 degrees a frame and
// the amplitude shrinks with the time left, so the offsets run 0, (int)(sin 60 * 12) = 10, ...
TEST_F(EarthQuakeTest, OffsetsFollowThePhaseAndShrinkWithTheTimeLeft) {
    struct Case {
        const char* label;
        int type;
        float x1, y1, x2, y2; // the layer after frames 1 and 2, from base (100, 50)
    };
    // Frame 1 still has phase 0 and shows the bare base. In frame 2 the 10 is taken off the base:
    // 50 - 10 = 40 for y, 100 - 10 = 90 for x. The horizontal type writes y as 0 instead of the
    // base's 50.
    const Case cases[] = {
        {"vertical", 1, 100, 50, 100, 40},
        {"horizontal: y stays 0", 0, 100, 0, 90, 0},
        {"both", 7, 100, 50, 90, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        m_quake->Play(13, 5, 0.5f, c.type, true);
        m_quake->OnUpdate(kFrame30, 100, 50, m_layer);
        EXPECT_EQ(m_layer->getPosition(), plat::core::Vec2(c.x1, c.y1));
        // A speed of 5 gives 5 * 360 / 30 = 60 degrees for one frame, added after the offset is
        // taken.
        EXPECT_FLOAT_EQ(m_quake->GetPhase(), 60.0f);
        m_quake->OnUpdate(kFrame30, 100, 50, m_layer);
        EXPECT_EQ(m_layer->getPosition(), plat::core::Vec2(c.x2, c.y2));
    }
    // The shake ends after its half second; the layer keeps its last shaken place.
    for (int i = 0; i < 20; ++i) m_quake->OnUpdate(kFrame30, 100, 50, m_layer);
    EXPECT_FALSE(m_quake->IsShaking());
    const plat::core::Vec2 last = m_layer->getPosition();
    // The base is now (0, 0), so a finished shake that still wrote to the layer would move it.
    m_quake->OnUpdate(kFrame30, 0, 0, m_layer);
    EXPECT_EQ(m_layer->getPosition(), last);
}

TEST_F(EarthQuakeTest, TheHudMarginsComeOffThePosition) {
    const ResolutionSize device = RES_DEVICE;
    // At a height of 720 a 16:9 picture is 1280 wide, which leaves 320 of the 1600 for the
    // margins.
    RES_DEVICE = {1600, 720}; // wider than 16:9: margins left and right
    g_hudResolution.SetResolution(1280, 720, false);
    const double margin = g_hudResolution.GetPosWidth();
    ASSERT_GT(margin, 0);
    m_quake->Play(13, 5, 0.5f, 1, true);
    // One frame is enough: its offset is 0, so the difference from the base is the margin alone.
    m_quake->OnUpdate(kFrame30, 100, 50, m_layer);
    EXPECT_FLOAT_EQ(m_layer->getPosition().x, static_cast<float>(100 - margin));
    EXPECT_FLOAT_EQ(m_layer->getPosition().y, static_cast<float>(50 - g_hudResolution.GetPosHeight()));
    RES_DEVICE = device;
}

TEST_F(EarthQuakeTest, ADurationOfZeroMovesNothing) {
    // A place unlike the base (100, 50), so that even an update with offset 0 would be noticed.
    m_layer->setPosition(7, 9);
    m_quake->Play(13, 5, 0.0f, 1, true);
    m_quake->OnUpdate(kFrame30, 100, 50, m_layer);
    EXPECT_EQ(m_layer->getPosition(), plat::core::Vec2(7, 9));
}

// The server sends the duration as a float: a huge one keeps the phase within a turn however long the
// shake runs; one that is not a number, infinite or negative starts nothing.
TEST_F(EarthQuakeTest, ServerDurationsOutOfRange) {
    // Taking 1/30 from 1e30 leaves the float as it is, so this shake does not run out. Speed 30000
    // turns the phase by 360000 degrees a frame, which has to be brought back below 360 before it
    // grows too large for exact steps.
    m_quake->Play(13, 30000, 1e30f, 1, true);
    for (int i = 0; i < 2000; ++i) {
        m_quake->OnUpdate(kFrame30, 100, 50, m_layer);
        ASSERT_LT(std::fabs(m_quake->GetPhase()), 360.0f) << "frame " << i;
        ASSERT_LE(std::fabs(m_layer->getPosition().y - 50), 13.0f);
    }
    EXPECT_TRUE(m_quake->IsShaking());
    for (float duration : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), -1.0f}) {
        SCOPED_TRACE(duration);
        // Without this stop the long shake could still be running, and IsShaking would say nothing
        // about the refused one.
        m_quake->Play(0, 0, 0.0f, 1, true); // stops the running one
        plat::core::Log::clear();
        m_quake->Play(13, 5, duration, 1, true);
        EXPECT_FALSE(m_quake->IsShaking());
        EXPECT_TRUE(plat::core::Log::contains("QUORINHALLS", "is not started"));
    }
}

// The bars run their own update in a host-run scene.
class CinemaBarsTest : public HostSceneTest {
protected:
    void SetUp() override {
        HostSceneTest::SetUp();
        // The bars fade only while there is an active object, so the mover is set before they get
        // a frame.
        m_mover.ApplyActiveObj();
        m_bars = CCinemaScreenEffect::create();
        ASSERT_NE(m_bars, nullptr);
        scene->addChild(m_bars);
    }
    void TearDown() override {
        // Bars that have faded in have already removed themselves, and m_bars then points to
        // nothing. The pointer is therefore compared with the instance and not followed unless
        // they match.
        if (m_bars == CCinemaScreenEffect::GetInstance()) m_bars->removeFromParent();
        // The active object is the fixture's own member, so it is cleared before the fixture goes.
        CObj2D::ClearActiveObj();
        HostSceneTest::TearDown();
    }
    // Start and end opacities of the four bars.
    std::vector<int> Opacities() const {
        std::vector<int> out;
        for (int i = 0; i < 4; ++i)
            out.insert(out.end(), {m_bars->GetBar(i)->getStartOpacity(), m_bars->GetBar(i)->getEndOpacity()});
        return out;
    }

    CMover2D m_mover;
    CCinemaScreenEffect* m_bars = nullptr;
};

TEST_F(CinemaBarsTest, FourTransparentBarsAtTheEdgesOfTheZoneArea) {
    EXPECT_EQ(CCinemaScreenEffect::GetInstance(), m_bars);
    const float top = static_cast<float>(g_zoneResolution.GetBottom() + g_zoneResolution.GetHeight());
    const float left = static_cast<float>(g_zoneResolution.GetLeft());
    const float bottom = static_cast<float>(g_zoneResolution.GetBottom());
    // Heights count upwards from the bottom. Bars 0 and 1 hang below the top edge, outer first;
    // bars 2 and 3 stand on the bottom edge, outer first.
    const plat::core::Vec2 places[4] = {{left, top - 40}, {left, top - 80}, {left, bottom}, {left, bottom + 40}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(m_bars->GetBar(i)->getPosition(), places[i]);
        EXPECT_EQ(m_bars->GetBar(i)->getContentSize().height, 40);
        EXPECT_EQ(m_bars->GetBar(i)->getContentSize().width, static_cast<float>(g_zoneResolution.GetWidth()));
    }
    EXPECT_EQ(Opacities(), std::vector<int>(8, 0));
}

TEST_F(CinemaBarsTest, DarkenInThreeFramesThenClearAndLeave) {
    m_bars->FadeOut();
    // The opacity rises by 700 a second, 70 for a frame of 0.1 s. The outer value ends at 210 and
    // the middle one is held at 160, where a third step would make it 210 too.
    const float outer[] = {70, 140, 210};
    const float middle[] = {70, 140, 160};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(m_bars->IsUpdating());
        host.frame(0.1f);
        EXPECT_FLOAT_EQ(m_bars->GetOuterOpacity(), outer[i]);
        EXPECT_FLOAT_EQ(m_bars->GetMiddleOpacity(), middle[i]);
    }
    EXPECT_FALSE(m_bars->IsUpdating()) << "the update stops on the third frame";
    // Top outer, top inner, bottom outer, bottom inner: edge 210, 40 units in 160, 80 units in 0.
    EXPECT_EQ(Opacities(), (std::vector<int>{210, 160, 160, 0, 160, 210, 0, 160}));
    host.frame(0.1f);
    EXPECT_EQ(m_bars->getParent(), scene) << "dark bars stay";

    // Two frames bring 210 down to 70, so the bars are still there; the third reaches 0 and
    // removes them. After that m_bars must not be used.
    m_bars->FadeIn();
    host.frame(0.1f);
    host.frame(0.1f);
    EXPECT_EQ(m_bars->getLocalZOrder(), 1000);
    EXPECT_EQ(CCinemaScreenEffect::GetInstance(), m_bars);
    host.frame(0.1f); // 210 / 700 = 0.3 s
    EXPECT_EQ(CCinemaScreenEffect::GetInstance(), nullptr) << "cleared, removed and gone";
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(CinemaBarsTest, WithoutThePlayersMoverTheBarsWait) {
    CObj2D::ClearActiveObj();
    m_bars->FadeOut();
    host.frame(0.1f);
    host.frame(0.1f);
    EXPECT_EQ(m_bars->GetOuterOpacity(), 0);
    EXPECT_TRUE(m_bars->IsUpdating());
    m_mover.ApplyActiveObj();
    host.frame(0.1f);
    // 70 is one frame's step: the two frames spent waiting are not made up for.
    EXPECT_FLOAT_EQ(m_bars->GetOuterOpacity(), 70);
}

TEST_F(HostSceneTest, TheDangerLayerIsTheInstanceWhileItLives) {
    CDangerScreenEffect* danger = CDangerScreenEffect::create();
    ASSERT_NE(danger, nullptr);
    EXPECT_EQ(CDangerScreenEffect::GetInstance(), danger);
    // The global variable and GetInstance have to agree, both after create and after the layer is
    // gone.
    EXPECT_EQ(CDangerScreenEffectInstance, danger);
    scene->addChild(danger);
    danger->UpdateStatus();
    danger->removeFromParent();
    host.frame(0); // the pool lets its reference go
    EXPECT_EQ(CDangerScreenEffect::GetInstance(), nullptr);
    EXPECT_EQ(CDangerScreenEffectInstance, nullptr);
}

} // namespace
