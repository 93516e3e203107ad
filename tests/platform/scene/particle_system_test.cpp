/*
 * Checks particle systems by their settings and by how long they live: a plist on disk becomes a
 * system whose getters are read back, and presets added to the scene are stepped until they leave
 * it. Lifetime is counted in time summed over frames, so the number and length of the steps are
 * part of each check. The last test moves a plain node along a closed cardinal spline and compares
 * its position at chosen times.
 */
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/scene/actions.h"
#include "platform/scene/particle_system.h"
#include "scene_fixture.h"

using namespace plat::scene;

namespace {

const char* const kStarsFile = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>maxParticles</key><integer>40</integer>
  <key>duration</key><real>0.5</real>
  <key>particleLifespan</key><real>0.8</real>
  <key>particleLifespanVariance</key><real>0.2</real>
  <key>gravityx</key><real>3</real><key>gravityy</key><real>-9</real>
  <key>startParticleSize</key><real>18</real>
  <key>startColorRed</key><real>0.7</real><key>startColorGreen</key><real>0.6</real>
  <key>startColorBlue</key><real>0.5</real><key>startColorAlpha</key><real>1</real>
  <key>blendFuncSource</key><integer>770</integer><key>blendFuncDestination</key><integer>1</integer>
  <key>textureFileName</key><string>stars.png</string>
</dict></plist>)";

} // namespace

TEST_F(SceneFilesTest, ParticleFilesGiveTheirSettingsOrNull) {
    writeImage("interface/particles/stars.png", 8, 8);
    dir.write("interface/particles/stars.plist", kStarsFile);
    dir.write("interface/particles/broken.plist", "<plist><dict><key>maxParticles");
    dir.write("interface/particles/list.plist", "<plist version=\"1.0\"><array/></plist>");
    // The same file with only its texture name changed, so any difference in the result comes from
    // that name. The 9 is the length of stars.png.
    std::string escaping = kStarsFile;
    escaping.replace(escaping.find("stars.png"), 9, "../../../etc/passwd");
    dir.write("interface/particles/escaping.plist", escaping);

    // A missing file, XML that breaks off and a plist whose root is an array instead of a
    // dictionary each give null, not a system with default settings.
    EXPECT_EQ(ParticleSystemQuad::create("interface/particles/missing.plist"), nullptr);
    EXPECT_EQ(ParticleSystemQuad::create("interface/particles/broken.plist"), nullptr);
    EXPECT_EQ(ParticleSystemQuad::create("interface/particles/list.plist"), nullptr);

    ParticleSystemQuad* stars = ParticleSystemQuad::create("interface/particles/stars.plist");
    ASSERT_NE(stars, nullptr);
    EXPECT_EQ(stars->getTotalParticles(), 40);
    EXPECT_FLOAT_EQ(stars->getDuration(), 0.5f);
    EXPECT_FLOAT_EQ(stars->getLife(), 0.8f);
    EXPECT_EQ(stars->getGravity(), Vec2(3, -9));
    EXPECT_EQ(stars->getStartColor(), Color4F(0.7f, 0.6f, 0.5f, 1));
    EXPECT_TRUE(stars->isBlendAdditive());
    ASSERT_NE(stars->getTexture(), nullptr);
    EXPECT_EQ(stars->getParticleCount(), 0) << "nothing is simulated";

    ParticleSystemQuad* escaped = ParticleSystemQuad::create("interface/particles/escaping.plist");
    // A refused name costs only the texture: the system is still made, so a caller must be ready
    // for getTexture to give null.
    ASSERT_NE(escaped, nullptr);
    EXPECT_EQ(escaped->getTexture(), nullptr);
    EXPECT_TRUE(plat::core::Log::contains("plat.particle", "refused texture name"));
}

TEST_F(SceneTest, ParticleSystemsRemoveThemselvesAfterDurationPlusLife) {
    // The burst as the widget factory sets it up: its preset's tenth of a second, a life of 0.3 s.
    ParticleExplosion* burst = ParticleExplosion::create();
    burst->setLife(0.3f);
    burst->setScale(0.7f);
    burst->setGlobalZOrder(100);
    burst->setBlendAdditive(true);
    burst->setAutoRemoveOnFinish(true);
    burst->setPosition(Vec2(40, 40));
    scene->addChild(burst);
    // A trail that burns for ever.
    ParticleMeteor* trail = ParticleMeteor::createWithTotalParticles(30);
    trail->setLife(1);
    trail->setAutoRemoveOnFinish(true);
    trail->setPositionType(ParticleSystem::PositionType::FREE);
    scene->addChild(trail);
    EXPECT_FLOAT_EQ(trail->getDuration(), ParticleSystem::DURATION_INFINITY);
    EXPECT_EQ(trail->getTotalParticles(), 30);

    // Three frames make 0.3 s. Emission ended at 0.1 s, but the last particles live until 0.4 s,
    // so the burst is still a child of the scene.
    frames(3, 0.1f);
    EXPECT_EQ(burst->getParent(), scene);
    EXPECT_FALSE(burst->isActive()) << "emitting ended after 0.1 s";
    EXPECT_NE(burst->describe().find("dying out"), std::string::npos);
    // The fourth frame reaches 0.4 s and leaves the trail as the only child. The burst is not
    // touched again, since the scene may have held its last reference.
    frame(0.1f);
    EXPECT_EQ(scene->getChildrenCount(), 1u) << "gone at 0.1 + 0.3 s";

    frames(50, 0.1f);
    EXPECT_EQ(trail->getParent(), scene) << "an endless emitter stays";
    // Stopping leaves the trail one life of 1 s: after nine frames it is still there, and the
    // tenth removes it.
    trail->stopSystem();
    frames(9, 0.1f);
    EXPECT_EQ(trail->getParent(), scene);
    frame(0.1f);
    EXPECT_EQ(scene->getChildrenCount(), 0u) << "stopped: gone once its last particle's life is over";
}

TEST_F(SceneTest, FireAndFlowerPresetsBurnForEverAdditively) {
    struct Case {
        ParticleSystem* system;
        float angleVar;
    };
    // The number is the expected angle variance. Fire is made with its default particle count and
    // the flower with 40 given, so the totals below cover both ways of creating a preset.
    const Case cases[] = {{ParticleFire::create(), 10}, {ParticleFlower::createWithTotalParticles(40), 360}};
    for (const Case& c : cases) {
        ASSERT_NE(c.system, nullptr);
        SCOPED_TRACE(c.system->className());
        EXPECT_FLOAT_EQ(c.system->getDuration(), ParticleSystem::DURATION_INFINITY);
        EXPECT_TRUE(c.system->isBlendAdditive());
        EXPECT_FLOAT_EQ(c.system->getAngle(), 90);
        EXPECT_FLOAT_EQ(c.system->getAngleVar(), c.angleVar);
        EXPECT_GT(c.system->getEmissionRate(), 0);
    }
    EXPECT_EQ(cases[0].system->getTotalParticles(), 250);
    EXPECT_EQ(cases[1].system->getTotalParticles(), 40);
}

TEST_F(SceneTest, ACardinalSplineRunsThroughItsPointsAroundANode) {
    // The meteor trail's lap round a 200 x 100 node with insets 10 and 20, one lap in 4 s.
    Node* emitter = Node::create();
    emitter->setPosition(Vec2(50, 60));
    scene->addChild(emitter);
    PointArray* path = PointArray::create(20);
    for (Vec2 p : {Vec2(0, 0), Vec2(190, 20), Vec2(190, 80), Vec2(10, 80), Vec2(0, 0)}) path->addControlPoint(p);
    // The path's points count from where the node stands at the start: (190, 20) is reached at
    // (240, 80). The last point equals the first, so a lap ends where it began and the 5 s stop
    // repeats the 1 s one.
    emitter->runAction(RepeatForever::create(Sequence::create(CardinalSplineBy::create(4, path, 0), nullptr)));
    struct Stop {
        float at{};
        Vec2 position;
    };
    // Five points make four segments of 1 s. Half way along the first, tension 0 gives 9/16 of the
    // second point less 1/16 of the third: y = 11.25 - 5 = 6.25, plus the start's 60.
    const Stop stops[] = {
        {0.5f, Vec2(145, 66.25f)}, // on the curve, below the straight chord's (145, 70)
        {1, Vec2(240, 80)},        {2, Vec2(240, 140)}, {3, Vec2(60, 140)}, {4, Vec2(50, 60)}, {5, Vec2(240, 80)},
    };
    float now = 0;
    for (const auto& s : stops) {
        SCOPED_TRACE(s.at);
        // Stopping within half a step of the target keeps rounding in now from adding a frame: 0.5
        // s takes five steps, not six. The shorter frame after the loop makes up a shortfall above
        // 0.01 s.
        while (now + 0.05f < s.at) {
            frame(0.1f);
            now += 0.1f;
        }
        if (s.at - now > 0.01f) {
            frame(s.at - now);
            now = s.at;
        }
        EXPECT_NEAR(emitter->getPositionX(), s.position.x, 1e-2);
        EXPECT_NEAR(emitter->getPositionY(), s.position.y, 1e-2);
    }
    EXPECT_EQ(CardinalSplineTo::create(1, PointArray::create(0), 0), nullptr) << "no points, no path";
    PointArray* reversed = path->reverse();
    EXPECT_EQ(reversed->getControlPointAtIndex(1), Vec2(10, 80));
    // Indexes before the start and past the end still give a point: (0, 0), which is both the
    // first and the last one here.
    EXPECT_EQ(reversed->getControlPointAtIndex(-3), Vec2(0, 0));
    EXPECT_EQ(reversed->getControlPointAtIndex(99), Vec2(0, 0));
}
