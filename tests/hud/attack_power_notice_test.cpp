// The battle-power notice: the change counted up from 0 over the count time (a count time of 0 shows
// it whole at once), the arrow and colour by the change's sign, no notice for the first total after
// entering the world, and the notice closing itself once its life time is over. The new-skill notice's
// two texts on its picture.
#include "menus/WndNoticeAttackpower.h"

#include <gtest/gtest.h>

#include <string>

#include "controls/LabelControl.h"
#include "hud/WndNewSkill.h"
#include "platform/scene/sprite.h"
#include "shell/FRKParticleNode3D.h"
#include "support/FieldWindowLayouts.h"
#include "ui/Label.h"
#include "ui/window_fixture.h"

namespace {

TEST(AttackPowerCount, TheChangeRisesLinearlyOverTheCountTimeAndThenStays) {
    struct Case {
        int size;
        float elapsed, count;
        int shown;
    };
    for (const Case& c : {Case{1000, 0, 0.5f, 0}, Case{1000, 0.125f, 0.5f, 250}, Case{1000, 0.25f, 0.5f, 500},
                          Case{1000, 0.625f, 0.5f, 1000}, Case{1234, 0.2f, 0.4f, 617}, Case{1234, 0.4f, 0.4f, 1234},
                          Case{1234, 0, 0, 1234}, Case{1234, 1, 0, 1234}, Case{0, 0.1f, 0.4f, 0}}) {
        SCOPED_TRACE(testing::Message() << c.size << " at " << c.elapsed << " of " << c.count);
        EXPECT_EQ(CWndNoticeAttackpower::CountedPart(c.size, c.elapsed, c.count), c.shown);
    }
}

class AttackPowerNotice : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        WriteImage("interface/base/ui_attackpower_up.png", 30, 30);
        WriteImage("interface/base/ui_attackpower_down.png", 30, 30);
        dir.write(std::string("interface/") + umbtest::kPromoParticle, umbtest::kPromoParticleText);
        WriteLayouts(umbtest::FieldWindowLayouts());
    }
    std::string Label(CWndNoticeAttackpower* notice, int id) {
        auto* label = dynamic_cast<CLabelControl*>(notice->GetNodeAt(static_cast<unsigned>(id)));
        return label ? label->GetString() : "(none)";
    }
    plat::core::Color3B Colour(CWndNoticeAttackpower* notice, int id) {
        auto* label = dynamic_cast<CLabelControl*>(notice->GetNodeAt(static_cast<unsigned>(id)));
        return label ? label->GetColor() : plat::core::Color3B(1, 2, 3);
    }
};

TEST_F(AttackPowerNotice, ALossCountsUpUnderTheRedArrowAndTheNoticeClosesAfterItsLife) {
    CWndNoticeAttackpower* notice = CWndNoticeAttackpower::OpenWindow(5000, -1000, 0.5f, 2.0f);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->getLocalZOrder(), CWndNoticeAttackpower::kZOrder);
    EXPECT_FLOAT_EQ(notice->getPositionY(), 560) << "no HUD chat box";
    EXPECT_EQ(Label(notice, CWndNoticeAttackpower::kTotal), "5000");
    EXPECT_TRUE(notice->GetNodeAt(CWndNoticeAttackpower::kArrow)->isVisible());
    const plat::core::Color3B red = Colour(notice, CWndNoticeAttackpower::kChange);
    EXPECT_EQ(std::make_tuple(red.r, red.g, red.b), std::make_tuple(240, 10, 10));
    // Frames of 0.125 s: 0, 250, 500, 750, then the whole of it.
    for (const char* shown : {"0", "250", "500", "750", "1000", "1000"}) {
        host.frame(0.125f);
        EXPECT_EQ(Label(notice, CWndNoticeAttackpower::kChange), shown);
    }
    // The effects start a moment after the notice opens.
    for (int id : CWndNoticeAttackpower::kEffects) {
        auto* effect = dynamic_cast<FRKParticleNode3D*>(notice->GetNodeAt(static_cast<unsigned>(id)));
        ASSERT_NE(effect, nullptr) << id;
        EXPECT_EQ(effect->GetState(), FRKParticleNode3D::STATE_RUNNING) << id;
    }
    // 2 s have gone by after the tenth more frame; the next one closes it.
    for (int i = 0; i < 10; ++i) host.frame(0.125f);
    EXPECT_NE(CWndNoticeAttackpower::GetInstance(), nullptr);
    host.frame(0.125f);
    host.frame(0);
    EXPECT_EQ(CWndNoticeAttackpower::GetInstance(), nullptr) << "closed after 2 s";
}

TEST_F(AttackPowerNotice, AGainIsGreenNoChangeHidesTheArrowAndTheFirstTotalShowsNothing) {
    EXPECT_EQ(CWndNoticeAttackpower::OpenWindow(700, 700, 0.4f, 2.0f), nullptr) << "the first total";
    CWndNoticeAttackpower* notice = CWndNoticeAttackpower::OpenWindow(1934, 1234, 0, 2.0f);
    ASSERT_NE(notice, nullptr);
    const plat::core::Color3B green = Colour(notice, CWndNoticeAttackpower::kChange);
    EXPECT_EQ(std::make_tuple(green.r, green.g, green.b), std::make_tuple(10, 240, 10));
    host.frame(0.01f);
    EXPECT_EQ(Label(notice, CWndNoticeAttackpower::kChange), "1234") << "no count time: all at once";
    notice->Make(1934, 0, 0.4f, 2.0f);
    EXPECT_FALSE(notice->GetNodeAt(CWndNoticeAttackpower::kArrow)->isVisible());
}

// The title at the picture's top left in gold, the skill's name from 10 units left of the middle, or 30
// for a name longer than six bytes (bytes, not letters), both anchored at their lower-left corner.
TEST_F(AttackPowerNotice, TheNewSkillTitleStandsTopLeftInGoldAndTheNameLeftOfTheMiddleByItsBytes) {
    WriteImage("interface/notice_new_menu_item_skill_alarm.png", 400, 100);
    const struct {
        const char* name;
        float x;
    } cases[] = {{"Strike", 190}, {"Strikes", 170}, {"베기", 190}, {"베어내기", 170}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CWndNewSkill* notice = CWndNewSkill::create();
        ASSERT_NE(notice, nullptr);
        ASSERT_EQ(notice->GetNotice()->getContentSize(), plat::core::Size(400, 100));
        notice->SetNewSkillInfo(nullptr, c.name);
        CLabel* title = notice->GetHeading();
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->getParent(), notice->GetNotice());
        EXPECT_EQ(title->getPosition(), plat::core::Vec2(35, 70));
        EXPECT_EQ(title->getAnchorPoint(), plat::core::Vec2(0, 0));
        EXPECT_EQ(title->getColor(), plat::core::Color3B(255, 194, 0));
        EXPECT_FLOAT_EQ(title->getFontSize(), 20);
        CLabel* name = notice->GetSkillName();
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->getString(), c.name);
        EXPECT_EQ(name->getPosition(), plat::core::Vec2(c.x, 10));
        EXPECT_EQ(name->getAnchorPoint(), plat::core::Vec2(0, 0));
        EXPECT_FLOAT_EQ(name->getFontSize(), 15);
    }
}

} // namespace
