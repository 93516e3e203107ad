// Dropped coins: no effect without a mover or for a rate of 0; otherwise the number comes 1.8 s after
// the start and rises 100 in 0.6 s, and the layer goes 0.7 s after the number came.
#include "hud/DropCoin.h"

#include <gtest/gtest.h>

#include "support/HostScene.h"
#include "world/Mover2D.h"

namespace {

class DropCoinTest : public HostSceneTest {
protected:
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 100 + 0.5f); ++i) host.frame(0.01f);
    }
};

TEST_F(DropCoinTest, TheNumberRisesAfterItsDelayAndTheLayerGoesBeforeItsFadeEnds) {
    auto* mover = new CMover2D();
    mover->SetPosition(CVector3(200, 0, 300));
    CDropCoin* refused = CDropCoin::create();
    ASSERT_NE(refused, nullptr);
    EXPECT_FALSE(refused->SetEffect(nullptr, 500, 1.0f, false));
    EXPECT_FALSE(refused->SetEffect(mover, 500, 0.0f, false)) << "a rate of 0 shows nothing";

    CDropCoin* coin = CDropCoin::create();
    coin->retain(); // kept to look at it after it left the scene
    ASSERT_TRUE(coin->SetEffect(mover, 1500, 1.5f, true));
    EXPECT_EQ(coin->GetDropPoint(), CVector3(200, 0, 300));
    scene->addChild(coin);
    Run(1.75f);
    EXPECT_EQ(coin->GetNumber(), nullptr) << "not before 1.8 s";
    Run(0.1f);
    ASSERT_NE(coin->GetNumber(), nullptr);
    EXPECT_LT(coin->GetNumber()->getPositionY(), 100);
    Run(0.6f); // 2.45 s: risen, the layer still there
    EXPECT_EQ(coin->GetNumber()->getPosition(), plat::core::Vec2(50, 100));
    EXPECT_EQ(coin->getParent(), scene);
    Run(0.1f); // past 2.5 s
    EXPECT_EQ(coin->getParent(), nullptr) << "gone 0.7 s after the number came";
    coin->release();
    host.frame(0);
    mover->release();
}

} // namespace
