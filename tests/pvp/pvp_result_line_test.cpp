// The PvP kill line the quick menu shows for each PvP record, built from its layout (frame 1118): the
// names, the class icons, the banner of the killer's race, and the line gone after its five seconds.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "controls/LabelControl.h"
#include "data/PropManager.h"
#include "menus/WndConvenientMenu.h"
#include "platform/scene/sprite.h"
#include "pvp/WndTierPvpResultHud.h"
#include "support/LoginLayouts.h"
#include "ui/window_fixture.h"

namespace {

// Checks the kill lines from message to expiry. The fixture writes a hand-made layout, the class
// races and the icon files into the test folder, then puts a quick menu in the scene. Each test
// calls MakePvpResultMessage with a name and a class for both sides, finds the new line among the
// children of GetPvpLines, and reads its labels, banners and icons by control id. Frames then
// moves time on until lines expire.
constexpr std::pair<const char*, int> kIcons[] = {
    {"ui_tier_assault_icon.png", 28},       {"ui_tier_chaser_icon.png", 30},   {"ui_tier_titan_icon.png", 32},
    {"ui_tier_bloody_walker_icon.png", 34}, {"ui_tier_dark_eye_icon.png", 24}, {"ui_tier_demonica_icon.png", 36}};

class PvpResultLine : public WindowTest {
protected:
    // The layout, the races and the icons are written before the menu exists, so that whatever a
    // line loads when it is built is already in place.
    void SetUp() override {
        WindowTest::SetUp();
        umbtest::UiWindow line = Window(CWndTierPvpResultHud::kFrameId, 400, 40, 0);
        line.image = "";
        // Kind 4 carries no image and is read back as a label by Text; kind 2 is read back as a
        // sprite by IconWidth. The right edge is left plus width, so the killer's icon spans 10 to
        // 42.
        auto control = [](int16_t id, int16_t kind, int16_t left, int16_t width) {
            umbtest::UiControl c;
            c.id = id;
            c.kind = kind;
            c.image = kind == 4 ? "" : "icon_test.png";
            c.imageStyle = 0;
            c.left = left, c.top = 4;
            c.right = static_cast<int16_t>(left + width), c.bottom = 36;
            return c;
        };
        // The band and both banners share the rectangle from 0 to 400, so visibility is what tells
        // one banner from the other.
        line.controls = {control(CWndTierPvpResultHud::kBand, 2, 0, 400),
                         control(CWndTierPvpResultHud::kRaceOneBanner, 2, 0, 400),
                         control(CWndTierPvpResultHud::kOtherBanner, 2, 0, 400),
                         control(CWndTierPvpResultHud::kKillerIcon, 2, 10, 32),
                         control(CWndTierPvpResultHud::kKillerName, 4, 50, 120),
                         control(CWndTierPvpResultHud::kVictimIcon, 2, 210, 32),
                         control(CWndTierPvpResultHud::kVictimName, 4, 250, 120)};
        WriteLayouts({line});
        ASSERT_TRUE(umbtest::LoadClassRaces(dir)); // 1-3 race 1, 6-8 race 2
        // Each class's icon of its own width, so that a line shows which file it took.
        for (const auto& [file, width] : kIcons) WriteImage(std::string("interface/tier/") + file, width, 20);
        m_pMenu = CWndConvenientMenu::create();
        ASSERT_NE(m_pMenu, nullptr);
        scene->addChild(m_pMenu);
    }
    // GoogleTest runs this even after a failed assertion in SetUp, when the menu can still be
    // null. The menu leaves the scene before the base fixture is torn down.
    void TearDown() override {
        if (m_pMenu) m_pMenu->removeFromParentAndCleanup(true);
        CWndConvenientMenu::ClearInstance();
        CPropManager::DestroyInstance();
        WindowTest::TearDown();
    }
    static std::string Text(CFrameLayer* line, int id) {
        auto* label = dynamic_cast<CLabelControl*>(line->GetNodeAt(static_cast<unsigned>(id)));
        return label ? label->GetString() : "<none>";
    }
    // A node that is not there counts as hidden.
    static bool Shown(CFrameLayer* line, int id) {
        plat::scene::Node* node = line->GetNodeAt(static_cast<unsigned>(id));
        return node && node->isVisible();
    }
    // Measures the texture's rectangle and not the control's box, which is 32 wide for both icons,
    // so the result follows the file. The -1 matches no icon width.
    static float IconWidth(CFrameLayer* line, int id) {
        auto* icon = dynamic_cast<plat::scene::Sprite*>(line->GetNodeAt(static_cast<unsigned>(id)));
        return icon ? icon->getTextureRect().size.width : -1;
    }

    CWndConvenientMenu* m_pMenu = nullptr;
};

} // namespace

TEST_F(PvpResultLine, ALineNamesBothSidesUnderTheKillersBannerAndGoesAfterFiveSeconds) {
    // Class 1 is of race 1 and class 7 of race 2, so a banner chosen by the victim would come out
    // the other way round.
    m_pMenu->MakePvpResultMessage("Aria", 1, "Brann", 7);
    ASSERT_EQ(m_pMenu->GetPvpLines()->getChildrenCount(), 1u);
    auto* line = dynamic_cast<CWndTierPvpResultHud*>(m_pMenu->GetPvpLines()->getChildren().front());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(Text(line, CWndTierPvpResultHud::kKillerName), "Aria");
    EXPECT_EQ(Text(line, CWndTierPvpResultHud::kVictimName), "Brann");
    EXPECT_TRUE(Shown(line, CWndTierPvpResultHud::kRaceOneBanner));
    EXPECT_FALSE(Shown(line, CWndTierPvpResultHud::kOtherBanner));
    EXPECT_EQ(IconWidth(line, CWndTierPvpResultHud::kKillerIcon), 28) << "the assault's icon";
    EXPECT_EQ(IconWidth(line, CWndTierPvpResultHud::kVictimIcon), 24) << "the dark eye's icon";

    // A killer of the other race: the other banner.
    m_pMenu->MakePvpResultMessage("Owls", 7, "Aria", 1);
    ASSERT_EQ(m_pMenu->GetPvpLines()->getChildrenCount(), 2u);
    // The newest line is the last child and the oldest the first.
    auto* second = dynamic_cast<CWndTierPvpResultHud*>(m_pMenu->GetPvpLines()->getChildren().back());
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(Shown(second, CWndTierPvpResultHud::kRaceOneBanner));
    EXPECT_TRUE(Shown(second, CWndTierPvpResultHud::kOtherBanner));

    Frames(60, 1.0f / 30); // 2 s: still there
    EXPECT_EQ(m_pMenu->GetPvpLines()->getChildrenCount(), 2u);
    Frames(100, 1.0f / 30); // past 5 s: both gone
    EXPECT_EQ(m_pMenu->GetPvpLines()->getChildrenCount(), 0u);
}

TEST_F(PvpResultLine, EachClassShowsItsOwnIconAndAnUnknownOneTheAssaults) {
    // Classes 4, 0 and 99 have no icon of their own here and expect the assault's width of 28.
    const struct {
        int cls, width;
    } classes[] = {{1, 28}, {2, 30}, {3, 32}, {4, 28}, {6, 34}, {7, 24}, {8, 36}, {0, 28}, {99, 28}};
    // No frames run inside the loop, so the earlier lines are still present and the one to read is
    // the last child.
    for (const auto& c : classes) {
        SCOPED_TRACE(c.cls);
        m_pMenu->MakePvpResultMessage("Aria", c.cls, "Brann", c.cls);
        auto* line = dynamic_cast<CWndTierPvpResultHud*>(m_pMenu->GetPvpLines()->getChildren().back());
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(IconWidth(line, CWndTierPvpResultHud::kKillerIcon), c.width);
        EXPECT_EQ(IconWidth(line, CWndTierPvpResultHud::kVictimIcon), c.width);
    }
}

TEST_F(PvpResultLine, EachLineKeepsItsOwnFiveSecondsWhenANewerOneComes) {
    m_pMenu->MakePvpResultMessage("Aria", 1, "Brann", 7);
    Frames(60, 1.0f / 30); // 2 s on, a second line
    m_pMenu->MakePvpResultMessage("Owls", 7, "Aria", 1);
    ASSERT_EQ(m_pMenu->GetPvpLines()->getChildrenCount(), 2u);
    auto* newer = dynamic_cast<CWndTierPvpResultHud*>(m_pMenu->GetPvpLines()->getChildren().back());
    ASSERT_NE(newer, nullptr);
    // The serial is copied while the line is surely alive; the survivor is later known by it
    // without reading through this pointer again.
    const uint64_t newerSerial = newer->serial();
    // The newer line is only 100 / 30 = 3.3 s old after this, still short of its own five.
    Frames(100, 1.0f / 30); // 5.3 s after the first: it is gone, the newer stays
    ASSERT_EQ(m_pMenu->GetPvpLines()->getChildrenCount(), 1u);
    EXPECT_EQ(m_pMenu->GetPvpLines()->getChildren().front()->serial(), newerSerial);
    Frames(60, 1.0f / 30); // 5.3 s after the newer
    EXPECT_EQ(m_pMenu->GetPvpLines()->getChildrenCount(), 0u);
}
