// The total attack power display: the sixteen flashes of a new value with their growing gaps, the
// value after the last, a change of 0 that changes nothing, a second value that starts again, and the
// range of a flash, which holds inside an int however long the value.
#include "hud/AttackPowerBaseMgr.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

#include "core/ResourcePath.h"
#include "platform/gfx/texture_cache.h"
#include "support/HostScene.h"
#include "support/ImageFixtures.h"
#include "ui/TextureManager.h"

namespace {

TEST(AttackPowerFlashRange, ANumberOfItsLengthHeldInsideAnInt) {
    struct Case {
        int characters, low, high;
    };
    for (const Case& c : {Case{1, 1, 10}, Case{3, 100, 1000}, Case{4, 1000, 10000}, Case{9, 100000000, 1000000000},
                          Case{10, 1000000000, INT_MAX}, Case{11, INT_MAX, INT_MAX}, Case{40, INT_MAX, INT_MAX}}) {
        SCOPED_TRACE(c.characters);
        int low = 0, high = 0;
        CAttackPowerBaseMgr::FlashRange(c.characters, low, high);
        EXPECT_EQ(low, c.low);
        EXPECT_EQ(high, c.high);
    }
}

class AttackPowerTest : public HostSceneTest {
protected:
    void SetUp() override {
        HostSceneTest::SetUp();
        SetResourcePath(dir.path().c_str());
        // Eleven 10 x 16 cells: the digits and the comma.
        dir.write(std::string("interface/") + CAttackPowerBaseMgr::kDigits,
                  umbtest::encodePng(std::vector<uint8_t>(110 * 16 * 4, 255), 110, 16, true));
        display = CAttackPowerBaseMgr::create();
        ASSERT_NE(display, nullptr);
        scene->addChild(display);
    }
    void TearDown() override {
        scene->removeAllChildren();
        host.frame(0);
        CTextureManager::GetInstance()->ReleaseTexture();
        plat::gfx::TextureCache::getInstance()->removeAllTextures();
        ClearResourcePath();
        HostSceneTest::TearDown();
    }
    // Steps the scene by `seconds` in frames of 1 ms.
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds * 1000)); ++i) host.frame(0.001f);
    }
    size_t Shown() const {
        size_t shown = 0;
        for (plat::scene::Node* flash : display->GetFlashes()) shown += flash->isVisible() ? 1 : 0;
        return shown;
    }
    CAttackPowerBaseMgr* display = nullptr;
};

TEST_F(AttackPowerTest, SixteenFlashesOneAtATimeThenTheValueAfterTheLast) {
    display->SetTotalAttackPower(1234, 0);
    EXPECT_EQ(display->GetNumber(), nullptr) << "a change of 0 changes nothing";
    EXPECT_TRUE(display->GetFlashes().empty());

    display->SetTotalAttackPower(1234, 1234);
    ASSERT_NE(display->GetNumber(), nullptr);
    EXPECT_FALSE(display->GetNumber()->isVisible()) << "even the first value waits for its flashes";
    EXPECT_EQ(display->GetFlashes().size(), 16u);
    EXPECT_EQ(Shown(), 1u);
    // Flash i is due at 0.03 i + 0.0015 i (i - 1) / 2: the eighth (i = 7) at 0.2415 s.
    Run(0.240f);
    EXPECT_EQ(display->GetFlashes().size(), 16u - 7);
    EXPECT_EQ(Shown(), 1u);
    Run(0.004f);
    EXPECT_EQ(display->GetFlashes().size(), 16u - 8);
    Run(0.360f); // 0.604 s
    EXPECT_EQ(display->GetFlashes().size(), 1u);
    EXPECT_FALSE(display->GetNumber()->isVisible());
    Run(0.006f); // past 0.6075 s
    EXPECT_TRUE(display->GetFlashes().empty());
    EXPECT_TRUE(display->GetNumber()->isVisible());
}

TEST_F(AttackPowerTest, ASecondValueWithinTheFlashesStartsThemAgain) {
    display->SetTotalAttackPower(500, 500);
    Run(0.2f);
    EXPECT_LT(display->GetFlashes().size(), 16u);
    display->SetTotalAttackPower(75000, 74500);
    EXPECT_EQ(display->GetFlashes().size(), 16u);
    EXPECT_EQ(Shown(), 1u);
    EXPECT_FALSE(display->GetNumber()->isVisible());
    Run(0.61f);
    EXPECT_TRUE(display->GetNumber()->isVisible());
    // A value of ten digits and more flashes numbers that fit (no overflow of 10^n).
    display->SetTotalAttackPower(2000000000, 1);
    EXPECT_EQ(display->GetFlashes().size(), 16u);
}

} // namespace
