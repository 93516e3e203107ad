// The gold and soul fly-ins: the curve by the player's facing (jittered for directions 0-3, the plain
// control points for the others), and a soul's life of 0.8 s on its curve and 2 s at the target before
// it leaves its manager.
#include "hud/ComingSoul.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "shell/Resolution.h"
#include "support/HostScene.h"

namespace {

using plat::core::Vec2;

struct Draws {
    long rx, ry, sign, k;
};
Draws DrawFour(long seed) {
    srand48(seed);
    Draws d{};
    d.rx = lrand48(), d.ry = lrand48(), d.sign = lrand48(), d.k = lrand48();
    return d;
}

TEST(ComingCurve, TheControlPointsLieBetweenStartAndTargetPushedByTheFacingsJitter) {
    const Vec2 start(100, 200), target(500, 600);
    // Unjittered: M = (300, 400), C1 = (200, 300), C2 = (400, 700).
    unsigned char flag = 1;
    srand48(3);
    const plat::scene::BezierConfig plain = GetBezierFromDirection(7, start, target, 30, 100, 50, flag);
    EXPECT_EQ(plain.endPosition, target);
    EXPECT_EQ(plain.controlPoint_1, Vec2(200, 300));
    EXPECT_EQ(plain.controlPoint_2, Vec2(400, 700));

    // A seed whose draws give a negative sign and k = 1, in direction 0 with the gold's constants.
    long seed = 1;
    while (DrawFour(seed).sign % 2 != 1 || DrawFour(seed).k % 3 != 1) ++seed;
    const Draws d = DrawFour(seed);
    const float rx = static_cast<float>(d.rx % 30), ry = static_cast<float>(d.ry % 30);
    srand48(seed);
    flag = 1;
    const plat::scene::BezierConfig pushed = GetBezierFromDirection(0, start, target, 30, 100, 50, flag);
    EXPECT_EQ(flag, 0) << "the negative sign clears the flag";
    EXPECT_FLOAT_EQ(pushed.controlPoint_1.x, 200 + (100 - rx));
    EXPECT_FLOAT_EQ(pushed.controlPoint_2.x, 400 - (100 - rx));
    EXPECT_FLOAT_EQ(pushed.controlPoint_1.y, 300 - (50 + ry));
    EXPECT_FLOAT_EQ(pushed.controlPoint_2.y, 700 - (50 + ry));
}

class SoulTest : public HostSceneTest {};

TEST_F(SoulTest, ASoulCurvesToTheLowerRightWaitsTwoSecondsAndLeavesItsManager) {
    CSoulManager* manager = CSoulManager::create();
    ASSERT_NE(manager, nullptr);
    scene->addChild(manager);
    EXPECT_EQ(CSoulManager::GetInstance(), manager);
    manager->AddSoul(Vec2(300, 300));
    EXPECT_TRUE(manager->getChildren().empty()) << "no player: no soul";

    CComingSoul* soul = CComingSoul::create();
    ASSERT_NE(soul, nullptr);
    manager->addChild(soul);
    soul->SetAni(Vec2(300, 300));
    EXPECT_EQ(soul->GetTargetPoint(), g_hudResolution.GetRightBottom() + Vec2(-260, 65));
    for (int frame = 0; frame < 25; ++frame) host.frame(1.0f / 30); // 0.83 s
    EXPECT_NEAR(soul->GetHolder()->getPositionX(), soul->GetTargetPoint().x, 0.5f) << "at the target";
    EXPECT_NEAR(soul->GetHolder()->getPositionY(), soul->GetTargetPoint().y, 0.5f);
    for (int frame = 0; frame < 55; ++frame) host.frame(1.0f / 30); // 2.67 s
    ASSERT_EQ(manager->getChildren().size(), 1u) << "still waiting";
    for (int frame = 0; frame < 10; ++frame) host.frame(1.0f / 30); // 3.0 s
    EXPECT_TRUE(manager->getChildren().empty()) << "gone after its wait";
    scene->removeAllChildren();
    host.frame(0);
    EXPECT_EQ(CSoulManager::GetInstance(), nullptr);
}

} // namespace
