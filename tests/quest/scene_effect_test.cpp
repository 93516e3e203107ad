/*
 * Steps a scene in small frames and reads back what the two effect factories put into it. A flash
 * is a colour layer that fades in, calls its update function, fades out, calls its end function
 * and leaves the scene, while the distortion types act on the zone at creation. Screen filters
 * stay until their factory, which allows one of a type, removes them. The zone layer's build is
 * driven as well, to see which effects it adds and what fade time it sets. The factories are
 * shared between tests, so the fixture clears the filters after each.
 */
#include "guide/SceneEffect.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/scene/layer.h"
#include "shell/ClientOption.h"
#include "support/HostScene.h"
#include "world/ZoneLayer2D.h"

namespace {

constexpr float kFrame = 1.0f / 100;

class SceneEffectTest : public HostSceneTest {
protected:
    void TearDown() override {
        CScreenFilterFactory::GetInstance()->RemoveAllFilters();
        scene->removeAllChildren();
        host.frame(0);
        HostSceneTest::TearDown();
    }
    // Frames of kFrame until `seconds` have passed since the last call.
    void Play(float seconds) {
        // Rounded, not truncated: a quotient such as 0.04 / 0.01 may come out just under 4 and
        // would lose a frame.
        const int frames = static_cast<int>(std::lround(seconds / kFrame));
        host.frames(frames, kFrame);
    }
    // Compares addresses only and does not read through `node`, so it can also be asked about a
    // node that may have left the scene.
    bool InScene(const plat::scene::Node* node) const {
        for (plat::scene::Node* child : scene->getChildren())
            if (child == node) return true;
        return false;
    }
};

TEST_F(SceneEffectTest, TypeZeroMakesNothing) {
    EXPECT_EQ(CSceneEffectFactory::GetInstance()->Create(0), nullptr);
    EXPECT_EQ(CScreenFilterFactory::GetInstance()->Create(0), nullptr);
    EXPECT_EQ(CScreenFilterFactory::GetInstance()->GetFilterCount(), 0u);
}

TEST_F(SceneEffectTest, FlashesRiseToFullColourAndLeaveAfterTheirFadeOut) {
    struct Case {
        int type{};
        plat::core::Color3B colour;
        float in{}, out{};
    };
    const Case cases[] = {
        {1, {0, 0, 0}, 0.8f, 0.8f},
        {2, {255, 255, 255}, 0.8f, 0.8f},
        {3, {255, 255, 255}, 0.1f, 0.15f},
        {4, {255, 0, 0}, 0.1f, 0.15f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        CSceneEffect* effect = CSceneEffectFactory::GetInstance()->Create(c.type);
        ASSERT_NE(effect, nullptr);
        int updates = 0, ends = 0, opacityAtUpdate = -1;
        // The opacity is taken inside the callback, because the fade-out starts lowering it
        // straight afterwards.
        effect->SetUpdateFunction([&](CSceneEffect* self) {
            ++updates;
            opacityAtUpdate = self->GetColorLayer()->getOpacity();
        });
        effect->SetEndFunction([&](CSceneEffect*) { ++ends; });
        scene->addChild(effect);
        EXPECT_FLOAT_EQ(effect->GetDuration(), c.in + c.out);
        plat::scene::LayerColor* layer = effect->GetColorLayer();
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->getColor(), c.colour);
        EXPECT_EQ(layer->getOpacity(), 0) << "a flash starts clear";
        const plat::core::Size win = plat::scene::Director::getInstance()->getWinSize();
        EXPECT_EQ(layer->getContentSize().width, win.width);
        EXPECT_EQ(layer->getContentSize().height, win.height);

        // Half of the fade-in should give about 127; the wide limits allow for a frame more or
        // less.
        Play(c.in / 2);
        EXPECT_GT(layer->getOpacity(), 60);
        EXPECT_LT(layer->getOpacity(), 195);
        // The extra frame carries the effect past the end of its fade-in. For the 0.15 s fade-out
        // that costs about a fifteenth of 255, hence 200 as the limit and not 255.
        Play(c.in / 2 + kFrame);
        EXPECT_EQ(updates, 1);
        EXPECT_EQ(opacityAtUpdate, 255) << "full colour at the end of the fade-in";
        EXPECT_GT(layer->getOpacity(), 200);
        EXPECT_EQ(ends, 0);
        EXPECT_TRUE(InScene(effect));
        Play(c.out);
        EXPECT_EQ(ends, 1);
        EXPECT_EQ(updates, 1);
        // The end function has run by now, but the node is given one more frame to leave the
        // scene. Neither `layer` nor `effect` is used after this.
        host.frame(kFrame);
        EXPECT_EQ(scene->getChildrenCount(), 0u) << "gone once its fade-out ends";
    }
}

TEST_F(SceneEffectTest, DistortionTypesStartTheZonesDistortionAndLeaveOnTheirFirstFrame) {
    CClientOption::GetInstance()->m_nEnvEffect = 2;
    CZoneLayer2D* zone = CZoneLayer2D::create();
    ASSERT_NE(zone, nullptr);
    scene->addChild(zone);
    for (int type : {5, 6}) {
        SCOPED_TRACE(type);
        // Takes away the distortion of the previous type, which would otherwise satisfy the check
        // below for this one.
        zone->GetRootNode()->removeChildByName(CZoneLayer2D::kDistortionName);
        CSceneEffect* effect = CSceneEffectFactory::GetInstance()->Create(type);
        ASSERT_NE(effect, nullptr);
        EXPECT_NE(zone->GetRootNode()->getChildByName(CZoneLayer2D::kDistortionName), nullptr) << "started at creation";
        zone->addChild(effect);
        EXPECT_EQ(effect->getParent(), zone) << "not removed while its parent adds it";
        host.frame(kFrame);
        // Searches by type, not by pointer, since the effect may already be deleted.
        for (plat::scene::Node* child : zone->getChildren()) EXPECT_EQ(dynamic_cast<CSceneEffect*>(child), nullptr);
    }
}

// The zone layer's build adds the effect of its type, and a flash makes the phasing fade quick.
TEST_F(SceneEffectTest, TheZoneBuildAddsTheEffectOfItsType) {
    CClientOption::GetInstance()->m_nEnvEffect = 2;
    CZoneLayer2D* zone = CZoneLayer2D::create();
    ASSERT_NE(zone, nullptr);
    scene->addChild(zone);
    // The build hands out no pointer to the effect it makes, so the zone's children are counted by
    // type.
    auto effects = [zone] {
        int count = 0;
        for (plat::scene::Node* child : zone->getChildren()) count += dynamic_cast<CSceneEffect*>(child) != nullptr;
        return count;
    };
    struct Case {
        int type;
        bool zoneChanged;
        int effects;
        float fade;
    };
    // Flashes shorten the fade to 0.2 s; no effect or a distortion leaves it at 0.5 s. In the last
    // case the changed zone suppresses even the flash, and the fade with it. All cases share one
    // zone, so each build has to set the fade anew.
    const Case cases[] = {
        {0, false, 0, 0.5f}, {1, false, 1, 0.2f}, {4, false, 1, 0.2f}, {5, false, 1, 0.5f}, {1, true, 0, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << (c.zoneChanged ? " changed" : ""));
        zone->BuildZone(nullptr, c.zoneChanged, "", false, c.type);
        // Counted before any frame runs, because a distortion effect would leave on the first one.
        EXPECT_EQ(effects(), c.effects);
        EXPECT_FLOAT_EQ(zone->GetLastFadeTime(), c.fade);
        // Longer than the slowest flash (0.8 + 0.8 = 1.6 s), so the next case starts with none.
        Play(2);
        EXPECT_EQ(effects(), 0) << "each plays once and goes";
    }
}

// An unlisted type still yields a node with a clear layer, but nothing fades it or takes it away.
TEST_F(SceneEffectTest, AnOtherTypeIsAClearNodeThatStays) {
    CSceneEffect* effect = CSceneEffectFactory::GetInstance()->Create(9);
    ASSERT_NE(effect, nullptr);
    scene->addChild(effect);
    EXPECT_EQ(effect->getLocalZOrder(), 1010);
    Play(3);
    EXPECT_TRUE(InScene(effect));
    EXPECT_EQ(effect->GetColorLayer()->getOpacity(), 0);
}

TEST_F(SceneEffectTest, AScreenFilterBlinksUntilRemovedAndOneOfATypeIsMade) {
    CScreenFilterFactory* factory = CScreenFilterFactory::GetInstance();
    CScreenFilterEffect* filter = factory->Create(1);
    ASSERT_NE(filter, nullptr);
    // The refusal lasts as long as the first filter is registered, whether or not it is in a
    // scene.
    EXPECT_EQ(factory->Create(1), nullptr) << "one filter a type";
    CScreenFilterEffect* other = factory->Create(2);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(factory->GetFilterCount(), 2u);
    EXPECT_EQ(filter->GetScreenFilterType(), 1);
    EXPECT_EQ(filter->getLocalZOrder(), 1000);
    scene->addChild(filter);
    plat::scene::LayerColor* layer = filter->GetColorLayer();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getOpacity(), 0);
    // 0.04 s in, 0.1 s out, again and again.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        // One frame moves the opacity by about 64 on the way in and 25 on the way out, so the
        // limits 240 and 15 allow less than a frame of drift over the three rounds.
        Play(0.04f);
        EXPECT_GE(layer->getOpacity(), 240);
        Play(0.1f);
        EXPECT_LE(layer->getOpacity(), 15);
    }
    factory->RemoveAllFilters();
    EXPECT_EQ(factory->GetFilterCount(), 0u);
    // The filter is out of the scene at once, before another frame runs.
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    host.frame(kFrame);
    CScreenFilterEffect* again = factory->Create(1);
    ASSERT_NE(again, nullptr) << "a removed type can be made again";
    EXPECT_EQ(again->GetScreenFilterType(), 1);
    factory->RemoveAllFilters();
}

TEST_F(SceneEffectTest, AFilterTypeThatDoesNotBlinkStaysClear) {
    CScreenFilterEffect* filter = CScreenFilterFactory::GetInstance()->Create(3);
    ASSERT_NE(filter, nullptr);
    scene->addChild(filter);
    Play(0.5f);
    // It has the layer of a blinking filter but no action on it, so it is clear for good and not
    // just between two blinks.
    EXPECT_EQ(filter->GetColorLayer()->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(filter->GetColorLayer()->getOpacity(), 0);
}

} // namespace
