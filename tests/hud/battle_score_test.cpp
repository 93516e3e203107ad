// The battle score display's digits: placed about the given point, leading zeros hidden, each shown
// digit the pack's frame of its value, only the last five digits of a larger score; a frame the pack
// does not have gives an empty sprite.
#include "hud/BattleFactory.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/scene/sprite.h"
#include "resource/SprPack.h"
#include "support/SpriteFixtures.h"
#include "support/SpritePackScene.h"
#include "ui/FrameLayer.h"

namespace {

class BattleScoreTest : public SpritePackSceneTest {
protected:
    // Ten 16 x 16 frames, frame i at x = 16 i of the sheet.
    CSprPack* DigitPack() {
        umbtest::SprPackSpec layout = umbtest::GridSprPack(10, 1, 256);
        dir.write("sprite/digits.bin", umbtest::BuildSprPack(layout));
        return CSprPack::Load(dir.file("sprite/digits.bin").c_str(), true, true);
    }
};

TEST_F(BattleScoreTest, LeadingZerosHideAndEachDigitShowsItsFrame) {
    CSprPack* pack = DigitPack();
    ASSERT_NE(pack, nullptr);
    auto* layer = new CFrameLayer();
    ASSERT_TRUE(layer->init());
    layer->autorelease();
    layer->setPosition(10, 20);
    scene->addChild(layer);
    std::vector<plat::scene::Sprite*> digits = CBattleFactory::MakeBattleScoreVector(layer);
    ASSERT_EQ(digits.size(), 5u);
    EXPECT_EQ(digits[0]->getPosition(), plat::core::Vec2(100, 250));
    EXPECT_EQ(digits[4]->getPosition(), plat::core::Vec2(220, 250));

    struct Case {
        int score;
        std::vector<int> shown; // the digit each sprite shows, -1 hidden
    };
    const Case cases[] = {{12345, {1, 2, 3, 4, 5}},
                          {345, {-1, -1, 3, 4, 5}},
                          {0, {-1, -1, -1, -1, -1}},
                          {123456, {2, 3, 4, 5, 6}},
                          {10203, {1, 0, 2, 0, 3}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        CBattleFactory::SetBattleScore(c.score, 400, 300, digits, pack);
        EXPECT_EQ(digits[0]->getPosition(), plat::core::Vec2(258, 315));
        EXPECT_EQ(digits[3]->getPosition(), plat::core::Vec2(348, 316));
        for (size_t k = 0; k < 5; ++k) {
            EXPECT_EQ(digits[k]->isVisible(), c.shown[k] >= 0) << k;
            if (c.shown[k] >= 0) {
                EXPECT_EQ(digits[k]->getTextureRect(), pack->GetAt(c.shown[k])->GetTextureRect()) << k;
            }
        }
    }
    // -1 places the digits and leaves what they show.
    CBattleFactory::SetBattleScore(-1, 0, 0, digits, pack);
    EXPECT_EQ(digits[0]->getPosition(), plat::core::Vec2(-142, 15));
    EXPECT_TRUE(digits[1]->isVisible());

    plat::scene::Sprite* none = CBattleFactory::GetSprite(pack, 10);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->getTexture(), nullptr) << "a frame past the pack's count";
    scene->removeAllChildren();
}

} // namespace
