// The currency and value controls: amounts grouped in thousands, the two-decimal form whose whole part
// always comes from the amount, each kind's wallet amount once there is a player, and a new icon only
// for a control built from its record.
#include <gtest/gtest.h>

#include <string>

#include "maps/ValueControls.h"
#include "ui/PropWnd.h"
#include "ui/ui_node_fixture.h"
#include "world/AttrMover.h"
#include "world/User2D.h"
#include "world/Wallet.h"

namespace {

// Gives each test a scene, two 20 x 20 pictures and controls built from a record. The tests name
// the pictures without their folder, as in "gem.png".
class ValueControls : public UiNodeTest {
protected:
    void SetUp() override {
        UiNodeTest::SetUp();
        UseDefaultFonts();
        WriteImage("interface/coin.png", 20, 20);
        WriteImage("interface/gem.png", 20, 20);
    }
    void TearDown() override {
        // The active player and the wallet outlive a test body, so they are cleared here.
        // Otherwise a later test could start with a player, and the empty text expected before
        // there is one would not hold.
        CObj2D::ClearActiveObj();
        CWallet::DestroyInstance();
        UiNodeTest::TearDown();
    }
    // A control of the class built from a record of 120 x 24 with the coin picture.
    template <class T> T* Built() {
        T* control = T::create();
        if (!control) return nullptr;
        // Tag 77 and width 120 are read back by the grouping test. The record lives only until
        // this function returns, while ChangeImage is called on the control later.
        CPropWndCtrl record(0, 0, 120, 24, 77, {}, "coin.png", 1);
        control->InitWithProp(&record, nullptr);
        scene->addChild(control);
        return control;
    }
};

} // namespace

TEST_F(ValueControls, AmountsAreGroupedAndTheDecimalsComeFromTheFractionsPrint) {
    CGoldControl* gold = Built<CGoldControl>();
    ASSERT_NE(gold, nullptr);
    struct Case {
        unsigned long long value;
        double fraction; // negative: the whole-number form
        const char* shown;
    };
    // With a fraction, only its two printed decimals are used: 7.25 gives ".25" and its 7 is
    // dropped, while 0.999 prints as 1.00 and gives ".00" without raising 10 to 11. The last
    // amount is 2^53 + 1, which a double cannot hold, so a detour through floating point would
    // show a different last digit.
    const Case cases[] = {
        {1234567, -1, "1,234,567"}, {0, -1, "0"},         {1234, 0.5, "1,234.50"},
        {1234, 7.25, "1,234.25"},   {10, 0.999, "10.00"}, {9007199254740993ull, -1, "9,007,199,254,740,993"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        if (c.fraction < 0)
            gold->SetGold(c.value);
        else
            gold->SetGold(c.value, c.fraction);
        EXPECT_EQ(gold->GetString(), c.shown);
    }
    EXPECT_EQ(gold->getTag(), 77);
    EXPECT_EQ(gold->getContentSize().width, 120);
}

TEST_F(ValueControls, EachKindShowsItsWalletAmountOnceThereIsAPlayer) {
    CWallet* wallet = CWallet::GetInstance();
    wallet->SetGold(1500);
    wallet->SetCash(2500);
    wallet->SetMileage(3500);
    wallet->SetTierValue(4500);
    wallet->SetSapphire(5500);
    CGoldControl* controls[] = {Built<CGoldControl>(),  Built<CCashControl>(),     Built<CSoulControl>(),
                                Built<CBadgeControl>(), Built<CSapphireControl>(), Built<CExpControl>()};
    for (CGoldControl* control : controls) {
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->GetString(), "") << "made before the player's character";
    }
    CUser2D player;
    player.GetAttr()->SetExperience(6500);
    // From here there is an active player. The controls made earlier pick up their amounts at the
    // next Update and need not be rebuilt.
    player.ApplyActiveObj();
    const char* shown[] = {"1,500", "2,500", "3,500", "4,500", "5,500", "6,500"};
    for (size_t i = 0; i < std::size(controls); ++i) {
        SCOPED_TRACE(shown[i]);
        controls[i]->Update(0);
        EXPECT_EQ(controls[i]->GetString(), shown[i]);
    }
    // The cash control can show the gold.
    static_cast<CCashControl*>(controls[1])->UpdateGold(0);
    // The same control showed 2,500 a moment ago, so this text can only come from the gold.
    EXPECT_EQ(controls[1]->GetString(), "1,500");
}

TEST_F(ValueControls, ANewIconOnlyForAControlBuiltFromItsRecord) {
    CGoldControl* bare = CGoldControl::create();
    ASSERT_NE(bare, nullptr);
    scene->addChild(bare);
    bare->ChangeImage("gem.png");
    EXPECT_EQ(bare->GetIcon(), nullptr);
    EXPECT_EQ(bare->getChildrenCount(), 0u);

    CGoldControl* gold = Built<CGoldControl>();
    ASSERT_NE(gold, nullptr);
    // Serials are compared rather than pointers, since a new icon could be allocated at the old
    // one's address. A serial of 0 stands for no icon at all.
    const uint64_t serial = gold->GetIcon() ? gold->GetIcon()->serial() : 0;
    ASSERT_NE(serial, 0u);
    const size_t children = gold->getChildrenCount();
    gold->ChangeImage("gem.png");
    ASSERT_NE(gold->GetIcon(), nullptr);
    EXPECT_NE(gold->GetIcon()->serial(), serial);
    EXPECT_EQ(gold->getChildrenCount(), children) << "the old icon goes";
}
