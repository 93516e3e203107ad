// Dropped coins: no effect without a mover or for a rate of 0; otherwise the number comes 1.8 s after
// the start and rises 100 in 0.6 s, and the layer goes 0.7 s after the number came. The gold brings
// its coins, scattered about the point, each with its stars and light sweep, flashing gold at 2 s.
#include "hud/DropCoin.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/scene/clipping_node.h"
#include "render/AniSpritePack.h"
#include "support/ImageFixtures.h"
#include "support/SpriteFixtures.h"
#include "ui/ui_node_fixture.h"
#include "world/Mover2D.h"

namespace {

class DropCoinTest : public UiNodeTest {
protected:
    // Steps the scene in frames of 0.01 s, so the clock stops close to the moment a test names:
    // Run(1.75f) makes 175 frames. The rounding matters because a product just under a whole
    // number would otherwise be cut down and lose a frame.
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds * 100)); ++i) host.frame(0.01f);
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
    // At 1.85 s the number is 0.05 s into its 0.6 s rise, so it must still be below its final
    // height of 100.
    EXPECT_LT(coin->GetNumber()->getPositionY(), 100);
    Run(0.6f); // 2.45 s: risen, the layer still there
    EXPECT_EQ(coin->GetNumber()->getPosition(), plat::core::Vec2(50, 100));
    EXPECT_EQ(coin->getParent(), scene);
    // 1.8 + 0.7 = 2.5 s, and the steps now add up to 2.55 s. Reading the layer after this point is
    // what needs the retain above, since the scene has let go of it.
    Run(0.1f); // past 2.5 s
    EXPECT_EQ(coin->getParent(), nullptr) << "gone 0.7 s after the number came";
    coin->release();
    host.frame(0);
    mover->release();
}

TEST_F(DropCoinTest, TheGoldBringsItsCoinsEachWithStarsALightSweepAndAGoldFlash) {
    dir.write(std::string("interface/") + CDropCoin::kCoinPack, umbtest::BuildSprPack(umbtest::GridSprPack(3, 1, 64)));
    // Fills a picture with w * h * 4 bytes of 220, four channels to a pixel, so 8 x 8 takes 256
    // bytes. The files are written before the loop builds its first drop.
    auto image = [&](const std::string& name, int w, int h) {
        dir.write("interface/" + name,
                  umbtest::encodePng(std::vector<uint8_t>(static_cast<size_t>(w * h * 4), 220), w, h, true));
    };
    image(CDropCoin::kStar, 8, 8);
    image(CDropCoin::kLightBar, 40, 120);
    for (const char* light :
         {"event/giant/gold_light_small.png", "event/giant/gold_light_middle.png", "event/giant/gold_light_big.png"})
        image(light, 80, 80);
    auto* mover = new CMover2D();
    mover->SetPosition(CVector3(200, 0, 300));
    struct Case {
        int amount;
        size_t coins;
    };
    // Both tables are indexed by the coin's place in GetCoins, which the tag check below ties to
    // its size; 250000 therefore expects 5, 7 and 10 stars in turn.
    const int stars[3] = {5, 7, 10};
    const plat::core::Vec2 lights[3] = {{-38, -44}, {-40, -33}, {-70, -81}};
    // An amount of 0 brings no coin, yet SetEffect accepts it and the layer still runs and leaves.
    // 1500 and 99999 both give two coins, so the step to three lies above 99999.
    for (const Case c : {Case{0, 0}, Case{500, 1}, Case{1500, 2}, Case{99999, 2}, Case{250000, 3}}) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(static_cast<size_t>(CDropCoin::CoinCount(c.amount)), c.coins);
        CDropCoin* drop = CDropCoin::create();
        ASSERT_TRUE(drop->SetEffect(mover, c.amount, 1.0f, false));
        scene->addChild(drop);
        ASSERT_EQ(drop->GetCoins().size(), c.coins);
        for (size_t i = 0; i < c.coins; ++i) {
            CAniSpritePack* coin = drop->GetCoins()[i];
            SCOPED_TRACE(i);
            EXPECT_EQ(coin->getParent(), drop);
            // The scatter is lopsided: x lies within 70 to either side of the point, while y runs
            // from 0 up to 70 and not below it.
            EXPECT_LT(std::abs(coin->getPositionX()), 70.0f);
            EXPECT_GE(coin->getPositionY(), 0.0f);
            EXPECT_LT(coin->getPositionY(), 70.0f);
            EXPECT_TRUE(coin->IsEndWithStopFrame());
            EXPECT_EQ(coin->getTag(), static_cast<int>(i)) << "its size";
            int count = 0;
            // The comparison adds 1 or 0. Children are told apart by tag because the light sweep
            // hangs on the coin as well.
            for (plat::scene::Node* child : coin->getChildren()) count += child->getTag() == CDropCoin::kStarTag;
            EXPECT_EQ(count, stars[i]);
            auto* sweep = dynamic_cast<plat::scene::ClippingNode*>(coin->getChildByTag(CDropCoin::kSweepTag));
            ASSERT_NE(sweep, nullptr);
            EXPECT_EQ(sweep->getPosition(), lights[i]);
            EXPECT_EQ(coin->getChildByTag(CDropCoin::kFlashTag), nullptr);
        }
        drop->retain();
        // At 2.05 s the flash is due and the layer has 0.45 s left, so its coins can still be
        // read; the further 0.5 s below passes the end at 2.5 s.
        Run(2.05f);
        for (size_t i = 0; i < c.coins; ++i) {
            plat::scene::Node* flash = drop->GetCoins()[i]->getChildByTag(CDropCoin::kFlashTag);
            ASSERT_NE(flash, nullptr) << "the gold flash at 2 s";
            EXPECT_EQ(flash->getPosition(), lights[i]);
        }
        Run(0.5f);
        EXPECT_EQ(drop->getParent(), nullptr) << "gone with its coins";
        drop->release();
        host.frame(0);
    }
    mover->release();
}

} // namespace
