/*
 * Checks the spirit that floats beside a player, at two levels. The factory tests take the path
 * points and section windows as plain data, then look at the curve drawn for debugging. The
 * remaining tests run the effect in a host scene: the fixture owns the zone and the player, a test
 * changes their state, steps a frame, and reads mode, section, position or visibility back from
 * the spirit. Sprite packs have to be on disk before the spirit is made, because SetEffect loads
 * them.
 */
#include "effects/SpiritGuarderEffect.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core/PrefixPath.h"
#include "platform/core/log.h"
#include "platform/scene/draw_node.h"
#include "platform/scene/particle_system.h"
#include "render/AniSpritePack.h"
#include "support/SpriteFixtures.h"
#include "support/SpritePackScene.h"
#include "world/User2D.h"
#include "world/World.h"
#include "world/Zone2D.h"

namespace {

using plat::core::Vec2;

// The size check is fatal so that the loop cannot index past a shorter result. It leaves this
// helper only; the calling test goes on with its next line.
void ExpectPoints(const std::vector<Vec2>& actual, const std::vector<Vec2>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_FLOAT_EQ(actual[i].x, expected[i].x) << "point " << i;
        EXPECT_FLOAT_EQ(actual[i].y, expected[i].y) << "point " << i;
    }
}

TEST(SpiritGuarderFactory, ThePathsAndTheMobiusWindows) {
    // Like the two paths below, this one ends on the point it began with, (0, 0), so a repeated
    // run has no jump.
    ExpectPoints(CSpiritGuarderEffectFactory::MakeUpAndDownPos(100), {{0, 0}, {0, 100}, {0, 0}});
    // For size 50 the path spans x 0 to 50 and y -25 to 25. The points between the extremes lie at
    // 1/8 and 7/8 of the width (6.25, 43.75) and a quarter of the size up or down (12.5), so they
    // are about 22.5 from the centre (25, 0), not exactly 25.
    ExpectPoints(CSpiritGuarderEffectFactory::MakeCirclePos(50), {{0, 0},
                                                                  {6.25f, 12.5f},
                                                                  {25, 25},
                                                                  {43.75f, 12.5f},
                                                                  {50, 0},
                                                                  {43.75f, -12.5f},
                                                                  {25, -25},
                                                                  {6.25f, -12.5f},
                                                                  {0, 0}});
    // Width 100 and height 40 give y peaks of 20, half the height, with 14 (0.35 of it) on either
    // side. The path passes the centre (50, 0) twice, at index 4 and index 12, and reaches the far
    // end (100, 0) at index 8, halfway through the 17 points.
    ExpectPoints(CSpiritGuarderEffectFactory::MakeMobiusPos(100, 40), {{0, 0},
                                                                       {7.5f, -14},
                                                                       {25, -20},
                                                                       {42.5f, -14},
                                                                       {50, 0},
                                                                       {57.5f, 14},
                                                                       {75, 20},
                                                                       {92.5f, 14},
                                                                       {100, 0},
                                                                       {92.5f, -14},
                                                                       {75, -20},
                                                                       {57.5f, -14},
                                                                       {50, 0},
                                                                       {42.5f, 14},
                                                                       {25, 20},
                                                                       {7.5f, 14},
                                                                       {0, 0}});
    // Odd sizes divide as whole numbers first: 51 wide is X = 25.
    EXPECT_FLOAT_EQ(CSpiritGuarderEffectFactory::MakeCirclePos(51)[2].x, 25);
    // Eleven equal windows share a loop of 3 seconds, about 0.273 s each, and one window's end is
    // the next one's start. The sections climb from 0 to 6 and come back as 4, 3, 2, passing over
    // 5.
    const auto windows = CSpiritGuarderEffectFactory::MakeMobiusInfo();
    ASSERT_EQ(windows.size(), 11u);
    const int sections[11] = {1, 0, 1, 2, 3, 4, 5, 6, 4, 3, 2};
    for (int i = 0; i < 11; ++i) {
        EXPECT_FLOAT_EQ(windows[i].start, i * 3.0f / 11);
        EXPECT_FLOAT_EQ(windows[i].end, (i + 1) * 3.0f / 11);
        EXPECT_EQ(windows[i].section, sections[i]);
    }
}

// With debug set, each path is drawn as well: a magenta line of 100 pieces along the curve the node
// follows, by a drawing node at the node's start in its parent, over its siblings (local order 20).
TEST(SpiritGuarderFactory, DebugDrawsEachPathWhereTheNodeStartsIt) {
    // The three functions take different arguments, so each case wraps its call in one common
    // shape and the loop varies nothing but the debug flag.
    struct Case {
        const char* name;
        std::function<void(plat::scene::Node*, bool)> run;
        Vec2 far; // the path's point furthest along it from the start
    };
    // The far points are the middle entries of the paths tested above, which is why they can be
    // compared with the middle of the drawn line.
    const Case cases[] = {
        {"up and down",
         [](plat::scene::Node* n, bool d) { CSpiritGuarderEffectFactory::AddMovingUpAndDown(n, 100, 3, d); },
         {0, 100}},
        {"circle",
         [](plat::scene::Node* n, bool d) { CSpiritGuarderEffectFactory::AddMovingCircle(n, 50, 3, d); },
         {50, 0}},
        {"mobius",
         [](plat::scene::Node* n, bool d) { CSpiritGuarderEffectFactory::AddMovingMobius(n, 100, 40, 3, nullptr, d); },
         {100, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool debug : {false, true}) {
            plat::scene::Node* parent = plat::scene::Node::create();
            // The parent belongs to no scene, so the test holds its own reference until the
            // release at the end of the pass.
            parent->retain();
            plat::scene::Node* node = plat::scene::Node::create();
            // Set before the movement is added, since the path starts where the node stands at
            // that moment. A position other than zero tells a curve placed at the node from one
            // left at the parent's origin.
            node->setPosition(Vec2(30, 40));
            parent->addChild(node);
            c.run(node, debug);
            plat::scene::DrawNode* curve = nullptr;
            // The drawing node is searched for among the node's siblings, as it is added to the
            // parent and not to the moving node.
            for (plat::scene::Node* child : parent->getChildren())
                if (auto* drawn = dynamic_cast<plat::scene::DrawNode*>(child)) curve = drawn;
            EXPECT_EQ(curve != nullptr, debug);
            if (curve) {
                EXPECT_EQ(curve->getPosition(), Vec2(30, 40));
                EXPECT_EQ(curve->getLocalZOrder(), 20);
                ASSERT_EQ(curve->shapes().size(), 1u);
                const auto& line = curve->shapes()[0];
                // A piece is stored as its own start and end point. Index 100 is therefore the
                // start of piece 50 of 100, halfway along the curve, which is what the far point
                // is compared with below.
                EXPECT_EQ(line.points.size(), 200u) << "100 pieces of two points each";
                EXPECT_EQ(line.color, plat::core::Color4F(1, 0, 1, 1));
                EXPECT_EQ(line.points.front(), Vec2(0, 0));
                EXPECT_NEAR(line.points[100].x, c.far.x, 1e-3);
                EXPECT_NEAR(line.points[100].y, c.far.y, 1e-3);
            }
            parent->release();
        }
    }
}

// A player in the field with a spirit beside it.
class SpiritGuarderTest : public SpritePackSceneTest {
protected:
    void SetUp() override {
        SpritePackSceneTest::SetUp();
        CWorld::GetInstance()->SetActZone(&m_zone);
        m_user.SetGuildId(7);
    }
    // The spirit holds the player's address and the world holds the zone's, both members of this
    // fixture. The scene is emptied and stepped once while they still exist, then the world lets
    // go of the zone.
    void TearDown() override {
        scene->removeAllChildren();
        host.frame(0);
        CWorld::GetInstance()->SetActZone(nullptr);
        SpritePackSceneTest::TearDown();
    }
    // Writes the same pack under the normal and the siege name, so a test can switch between the
    // two forms. It has to run before Spirit().
    void WritePacks() {
        const std::string pack = umbtest::BuildSprPack(umbtest::GridSprPack(16, 16, 64));
        dir.write(PrefixPath::gui + "/" + CSpiritGuarderEffect::kSpiritPack, pack);
        dir.write(PrefixPath::sprite + "/" + CSpiritGuarderEffect::kSiegePack, pack);
    }
    // SetEffect is expected to succeed even when the pack is absent; the last test relies on that.
    CSpiritGuarderEffect* Spirit() {
        CSpiritGuarderEffect* spirit = CSpiritGuarderEffect::create();
        scene->addChild(spirit);
        EXPECT_TRUE(spirit->SetEffect(&m_user, CSpiritGuarderEffect::kNoBackground, 0));
        return spirit;
    }

    CZone2D m_zone;
    CUser2D m_user;
};

TEST_F(SpiritGuarderTest, AStandingPlayersSpiritGlidesHomeThenLoopsTheFigureEight) {
    WritePacks();
    CSpiritGuarderEffect* spirit = Spirit();
    CAniSpritePack* image = spirit->GetSprite();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getLocalZOrder(), 100);
    EXPECT_EQ(image->getPosition(), Vec2(-50, 40));
    ASSERT_NE(spirit->GetTail(), nullptr);
    EXPECT_EQ(spirit->GetTail()->getParent(), image);
    EXPECT_FLOAT_EQ(spirit->GetTail()->getEmissionRate(), 20);
    EXPECT_EQ(spirit->GetBackground()->getParent(), image);
    EXPECT_EQ(spirit->GetBackground()->getPosition(), Vec2(10, 10));

    // 50 to the right of home: half a second back at 100 a second.
    image->setPosition(0, 40);
    // A frame of no time lets the effect choose its mode while the image is still at x 0. The
    // figure eight mode is already reported during the glide home.
    host.frame(0);
    EXPECT_EQ(spirit->GetMoving(), CSpiritGuarderEffect::MOVING_MOBIUS);
    host.frame(0.25f);
    // 0.25 s at 100 a second is 25 of the 50 units, so x is near -25.
    EXPECT_NEAR(image->getPositionX(), -25, 2.5);
    host.frame(0.25f);
    EXPECT_NEAR(image->getPositionX(), -50, 0.5);
    // The loop starts on section 1 with its clock at 0, then shows the windows' sections in turn.
    int frames = 0;
    while (!(spirit->GetMobiusTime() == 0 && spirit->GetSection() == 1) && frames++ < 10) host.frame(0.05f);
    // When the loop gives up, the last post-increment leaves frames at 11, so this check fails. A
    // start found after at most nine steps passes.
    ASSERT_LT(frames, 10) << "the loop began";
    // The frame counts add up from the loop's start: 16, 18 and 24 frames are 0.8, 0.9 and 1.2 s.
    // None falls on a window's edge, so rounding in the summed steps does not change the section.
    host.frames(16, 0.05f); // 0.8 s: the window from 0.545 to 0.818 s, section 1
    EXPECT_EQ(spirit->GetSection(), 1);
    host.frames(2, 0.05f); // 0.9 s: the window from 0.818 to 1.09 s, section 2
    EXPECT_EQ(spirit->GetSection(), 2);
    // 1.2 s lies in window 4, from 1.09 to 1.36 s.
    host.frames(6, 0.05f); // 1.2 s: section 3
    EXPECT_EQ(spirit->GetSection(), 3);
    EXPECT_NE(image->getPosition(), Vec2(-50, 40)) << "on its way round the figure eight";
}

TEST_F(SpiritGuarderTest, AWalkingPlayersSpiritCirclesAndShowsThePlayersDirection) {
    WritePacks();
    CSpiritGuarderEffect* spirit = Spirit();
    // A move action in the command queue is what counts as walking; the spirit sees it on the next
    // frame.
    m_user.GetCommand()->AddAction(CAction::TYPE_MOVE, true);
    m_user.SetDir(5);
    host.frame(0.1f);
    EXPECT_EQ(spirit->GetMoving(), CSpiritGuarderEffect::MOVING_CIRCLE);
    EXPECT_EQ(spirit->GetSection(), 5);
    // The direction changes while the circle is already running, so the section has to be
    // refreshed during the mode and not just on entering it. 9 is also beyond the figure eight's
    // sections, which end at 6.
    m_user.SetDir(9);
    host.frame(0.1f);
    EXPECT_EQ(spirit->GetSection(), 9);
    // A stop still under way (a stop action primary) is no standing still yet; a queue with nothing
    // left to do switches to the figure eight.
    m_user.GetCommand()->DoStop(true);
    // DoStop may leave no stop action primary. The circle is then not checked and the test goes on
    // to the emptied queue.
    if (m_user.GetCommand()->IsPrimaryAction(CAction::TYPE_STOP)) {
        host.frame(0.1f);
        EXPECT_EQ(spirit->GetMoving(), CSpiritGuarderEffect::MOVING_CIRCLE);
    }
    m_user.GetCommand()->InitCommand();
    host.frame(0.1f);
    EXPECT_EQ(spirit->GetMoving(), CSpiritGuarderEffect::MOVING_MOBIUS);
}

TEST_F(SpiritGuarderTest, ASiegeZoneHidesTheSpiritAndLeavingShowsItAgain) {
    WritePacks();
    CSpiritGuarderEffect* spirit = Spirit();
    host.frame(0.1f);
    EXPECT_TRUE(spirit->isVisible());
    // The zone's type is changed under a living spirit: visibility follows on the next frame
    // without another SetEffect.
    m_zone.SetInstanceType(12);
    host.frame(0.1f);
    EXPECT_FALSE(spirit->isVisible());
    m_zone.SetInstanceType(0);
    host.frame(0.1f);
    EXPECT_TRUE(spirit->isVisible());
}

TEST_F(SpiritGuarderTest, AGuildLeaderOfSiegeSideOneGetsTheSiegeSpiritAndLosesItAgain) {
    WritePacks();
    CSpiritGuarderEffect* spirit = Spirit();
    host.frame(0.1f);
    EXPECT_FALSE(spirit->IsSiegeAvatar());
    // Side and grade are set one at a time to show that the side alone is not enough.
    m_user.SetSiegeType(1);
    host.frame(0.1f);
    EXPECT_FALSE(spirit->IsSiegeAvatar()) << "only the guild's leader";
    m_user.SetGuildGrade(CUser2D::kGuildLeaderGrade);
    host.frame(0.1f);
    EXPECT_TRUE(spirit->IsSiegeAvatar());
    ASSERT_NE(spirit->GetSprite(), nullptr);
    EXPECT_EQ(spirit->GetSprite()->getPosition(), Vec2(-70, 50));
    // In the normal form the tail and the background are children of the sprite, so both getters
    // must give null once that sprite has been replaced.
    EXPECT_EQ(spirit->GetTail(), nullptr);
    EXPECT_EQ(spirit->GetBackground(), nullptr);
    EXPECT_EQ(spirit->GetMobiusSize(), Vec2(140, 50));
    EXPECT_EQ(spirit->getChildrenCount(), 1u) << "the normal spirit is gone";
    // The grade stays at leader; dropping the side is enough to bring back the normal form with
    // its own home and loop size.
    m_user.SetSiegeType(0);
    host.frame(0.1f);
    EXPECT_FALSE(spirit->IsSiegeAvatar());
    EXPECT_NE(spirit->GetTail(), nullptr);
    EXPECT_EQ(spirit->GetHomePos(), Vec2(-50, 40));
    EXPECT_EQ(spirit->GetMobiusSize(), Vec2(100, 40));
}

TEST_F(SpiritGuarderTest, WithoutItsPackTheLayerStaysEmptyAndOnlyFollowsTheModes) {
    // Cleared first, so that the message found below can only come from this spirit.
    plat::core::Log::clear();
    CSpiritGuarderEffect* spirit = Spirit();
    EXPECT_EQ(spirit->GetSprite(), nullptr);
    EXPECT_TRUE(plat::core::Log::contains("QUORINHALLS", "spirit_pet_walk.bin cannot be loaded"));
    host.frames(3, 0.1f);
    EXPECT_EQ(spirit->getChildrenCount(), 0u);
    CSpiritGuarderEffect* alone = CSpiritGuarderEffect::create();
    scene->addChild(alone);
    // Without a player SetEffect reports failure, yet the layer is still in the scene and has to
    // get through a frame.
    EXPECT_FALSE(alone->SetEffect(nullptr, 1, 0));
    host.frame(0.1f);
}

} // namespace
