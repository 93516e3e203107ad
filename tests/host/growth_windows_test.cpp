// The growth windows as a player meets them in the field, opened from the main menu's icons: the skill
// window lists the skill the player knows, an empty hot-key slot of its page asks which skill to put
// there, and the choice lands on the slot and reaches the game server. Screenshots under the test's temp
// folder.
#include <filesystem>
#include <string>
#include <vector>

#include "road_fixture.h"
#include "PlayScript.h"
#include "growth/skill/SkillWindow.h"
#include "growth/trait/TraitWindows.h"
#include "hud/menus/WndMainMenu.h"
#include "support/SampleFolder.h"
#include "ui/ButtonControl.h"
#include "ui/RootLayer.h"

namespace {

using roadtest::FramesUntil;

std::string Shot(const std::string& name) {
    const std::string folder = ::testing::TempDir() + "umb_growth_windows";
    std::filesystem::create_directories(folder);
    return folder + "/" + name;
}

// The main menu opened, its icon of that page tapped, the menu closed again.
void OpenFromMainMenu(plat::host::Host& host, int page) {
    if (!CWndMainMenu::GetInstance()) CRootLayer::GetInstance()->OpenHUDFrame("CWndMainMenu", false);
    CWndMainMenu* menu = CWndMainMenu::GetInstance();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->GetSummaryButton(page), nullptr) << page;
    roadtest::Frames(host, 20);
    umbhost::TapNode(host, menu->GetSummaryButton(page));
    roadtest::Frames(host, 21);
    if (CWndMainMenu* open = CWndMainMenu::GetInstance()) open->MenuClose();
    roadtest::Frames(host, 2);
}

TEST(HostGrowthWindows, TheSkillWindowRegistersAKnownSkillOnAnEmptySlot) {
    roadtest::Road road("scripts/roads/growth-windows.play");
    road.AfterEnd([&road](plat::host::Host& host) {
        ASSERT_TRUE(host.enableRendering());
        roadtest::SettlePings(host);
        OpenFromMainMenu(host, umbtest::kSampleSkillPage);
        CWndSkill* window = CWndSkill::GetInstance();
        ASSERT_NE(window, nullptr);
        auto* page = dynamic_cast<CTabSkillList*>(window->GetCurTabLayer());
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(page->GetRowCount(), 1) << "the hunting skill";
        ASSERT_TRUE(host.screenshot(Shot("skill-window.png")));

        // The first hot-key slot is empty: its "+" asks which skill, beside it.
        ASSERT_FALSE(page->HasHotKeyIcon(0));
        umbhost::TapNode(host, page->GetNodeAt(1054));
        roadtest::Frames(host, 21);
        CWndSkillRegisterPopup* popup = CWndSkillRegisterPopup::GetInstance();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->GetListedRows(), std::vector<int>{0});
        ASSERT_TRUE(host.screenshot(Shot("skill-register-popup.png")));
        umbhost::TapNode(host, popup->GetListedControl(0));
        ASSERT_TRUE(FramesUntil(host, [] { return CWndSkillRegisterPopup::GetInstance() == nullptr; })) << "the choice closes it";
        page = dynamic_cast<CTabSkillList*>(CWndSkill::GetInstance()->GetCurTabLayer());
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(page->HasHotKeyIcon(0)) << "the skill is on the slot";
        EXPECT_FALSE(page->IsHotKeyEffectShown(0));
        // The slot emptied (331), then the skill put on it by its id (330: slot 0, kind 2, skill 0).
        ASSERT_TRUE(FramesUntil(host, [&road] { return road.servers->GameReceived(330); }));
        EXPECT_EQ(roadtest::GameBodies(road, 330), (std::vector<umbtest::Bytes>{{0x00, 0x02, 0x00, 0x00}}));
        EXPECT_EQ(roadtest::GameBodies(road, 331), (std::vector<umbtest::Bytes>{{0x00}}));
        roadtest::Frames(host, 3);
        ASSERT_TRUE(host.screenshot(Shot("skill-registered.png")));
        CRootLayer::GetInstance()->DeleteFrame("CWndSkill");
        roadtest::Frames(host, 3);
    });
    ASSERT_TRUE(road.Walk());
}

} // namespace
