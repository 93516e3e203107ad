// The information window of another player: its name, level and combat power, its figure wearing the
// glow of its weapon's enhancement, and its worn items on two pages of slots that the tabs switch, as
// a player taps them. The character the window is given is its own unless the opener keeps it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/LabelControl.h"
#include "core/PrefixPath.h"
#include "data/PropItem.h"
#include "item/Bag.h"
#include "item/Container.h"
#include "item/Item.h"
#include "itemuse/ItemControl.h"
#include "menus/WndTargetPlayerInfo.h"
#include "platform/spine/skeleton_animation.h"
#include "support/FieldWindowLayouts.h"
#include "support/ItemFixtures.h"
#include "support/PlaceholderTheme.h"
#include "support/SkeletonFixtures.h"
#include "support/UiTableWriter.h"
#include "support/WindowProbe.h"
#include "support/WindowStage.h"
#include "ui/window_fixture.h"
#include "world/User2D.h"

using namespace umbtest::items;

namespace {

class TargetPlayerInfoTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        WriteLayouts({umbtest::TargetPlayerInfoLayout()});
        for (const auto& [name, bytes] : umbtest::PlaceholderThemeImages()) dir.write(name, bytes);
        // The class has no figure name in the script texts: the stem is the folder alone.
        umbtest::writeEnhanceSkinnedSkeleton(dir, PrefixPath::gui + "/spine/character/");
        dir.write("configure/propitem.dat", BuildTable());
        CPropItem* items = CPropItem::GetInstance();
        items->SetFileName("configure/propitem.dat");
        ASSERT_TRUE(items->Load());
    }
    void TearDown() override {
        root->DeleteFrame("CWndTargetPlayerInfo");
        WindowTest::TearDown();
    }
    // Another player of level 40 with every equipment slot open, wearing a sword of that level in slot
    // 15 and a ring in slot 17 (a slot of the second page).
    static std::unique_ptr<CUser2D> Rival(int swordLevel) {
        auto user = std::make_unique<CUser2D>();
        user->SetName("Rival");
        user->SetLevel(40);
        user->SetClass(1);
        CBag* worn = user->GetContainer()->GetEquipment();
        worn->SetPackSize(CContainer::kEquipmentSlots);
        worn->SetPackCount(CContainer::kEquipmentSlots);
        CItem sword(kSword);
        sword.SetId(1);
        sword.SetItemNum(1);
        sword.SetSpecialLevel(swordLevel);
        worn->SetItemAt(15, &sword);
        CItem ring(kRing);
        ring.SetId(2);
        ring.SetItemNum(1);
        worn->SetItemAt(17, &ring);
        return user;
    }
    CWndTargetPlayerInfo* OpenWith(CUser2D* user, int power) {
        auto* window = dynamic_cast<CWndTargetPlayerInfo*>(Open("CWndTargetPlayerInfo"));
        if (!window) return nullptr;
        window->m_anValue[0] = power;
        window->SetUserInfo(user);
        host.frames(2, 1.0f / 30);
        return window;
    }
};

TEST_F(TargetPlayerInfoTest, TheCharacterShowsWithItsPowerFigureAndFirstPageOfItems) {
    CWndTargetPlayerInfo* window = OpenWith(Rival(12).release(), 4321);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(umbtest::LabelControlText(window, CWndTargetPlayerInfo::kName), "Rival");
    EXPECT_EQ(umbtest::LabelControlText(window, CWndTargetPlayerInfo::kLevel), "Lv.40");
    EXPECT_EQ(umbtest::LabelControlText(window, CWndTargetPlayerInfo::kPowerLabel), "4321");
    EXPECT_TRUE(umbtest::NodeVisible(window, CWndTargetPlayerInfo::kPowerImage));
    ASSERT_NE(window->GetFigure(), nullptr);
    EXPECT_EQ(window->GetFigure()->getSkinName(), "enhance_fx_blue") << "a weapon of level 12";
    CItemControl* sword = window->GetSlotControl(0, 15);
    ASSERT_NE(sword, nullptr);
    EXPECT_TRUE(sword->isVisible());
    EXPECT_EQ(sword->GetItem()->GetIndex(), kSword);
    EXPECT_TRUE(sword->IsTooltip());
    EXPECT_FALSE(umbtest::NodeVisible(window, 1518)) << "the filled slot's empty image is hidden";
    EXPECT_TRUE(umbtest::NodeVisible(window, 1529)) << "an empty slot keeps its image";
    EXPECT_FALSE(umbtest::NodeVisible(window, 1325)) << "the second page's slots are hidden";
    EXPECT_TRUE(umbtest::NodeVisible(window, CWndTargetPlayerInfo::kFirstPageMark));

    // Another character in the same window: the glow follows its weapon (the window deletes the first).
    const struct {
        int level;
        const char* skin;
    } cases[] = {{5, "enhance_fx_none"}, {20, "enhance_fx_red"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        window->SetUserInfo(Rival(c.level).release());
        ASSERT_NE(window->GetFigure(), nullptr);
        EXPECT_EQ(window->GetFigure()->getSkinName(), c.skin);
    }
}

TEST_F(TargetPlayerInfoTest, TheTabsSwitchBetweenTheTwoPagesOfSlots) {
    CWndTargetPlayerInfo* window = OpenWith(Rival(12).release(), 100);
    ASSERT_NE(window, nullptr);
    PressNode(window->GetControlAt(CWndTargetPlayerInfo::kTabSecond));
    EXPECT_EQ(window->GetPage(), 1);
    CItemControl* ring = window->GetSlotControl(1, 17);
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(ring->isVisible());
    EXPECT_EQ(ring->GetItem()->GetIndex(), kRing);
    EXPECT_FALSE(umbtest::NodeVisible(window, 1523)) << "the ring's empty image is hidden";
    EXPECT_TRUE(umbtest::NodeVisible(window, 1524));
    EXPECT_FALSE(window->GetSlotControl(0, 15)->isVisible()) << "the first page is hidden";
    EXPECT_FALSE(umbtest::NodeVisible(window, 1518));
    EXPECT_FALSE(umbtest::NodeVisible(window, CWndTargetPlayerInfo::kFirstPageMark));
    // The tab of the page shown changes nothing.
    PressNode(window->GetControlAt(CWndTargetPlayerInfo::kTabSecond));
    EXPECT_EQ(window->GetPage(), 1);
    EXPECT_TRUE(ring->isVisible());
    PressNode(window->GetControlAt(CWndTargetPlayerInfo::kTabFirst));
    EXPECT_EQ(window->GetPage(), 0);
    EXPECT_TRUE(window->GetSlotControl(0, 15)->isVisible());
    EXPECT_FALSE(ring->isVisible());
    EXPECT_TRUE(umbtest::NodeVisible(window, CWndTargetPlayerInfo::kFirstPageMark));
}

TEST_F(TargetPlayerInfoTest, AKeptCharacterShowsNoPowerAndOutlivesTheWindow) {
    std::unique_ptr<CUser2D> kept = Rival(0);
    auto* window = dynamic_cast<CWndTargetPlayerInfo*>(Open("CWndTargetPlayerInfo"));
    ASSERT_NE(window, nullptr);
    window->m_anValue[0] = 0;
    window->m_bShowAttackPower = false;
    window->m_bReleaseUser = false;
    window->SetUserInfo(kept.get());
    EXPECT_FALSE(umbtest::NodeVisible(window, CWndTargetPlayerInfo::kPowerLabel));
    EXPECT_FALSE(umbtest::NodeVisible(window, CWndTargetPlayerInfo::kPowerImage));
    root->DeleteFrame("CWndTargetPlayerInfo");
    EXPECT_EQ(CWndTargetPlayerInfo::GetInstance(), nullptr);
    EXPECT_EQ(kept->GetName(true), "Rival") << "still the opener's";
}

} // namespace
