// The main menu in the host, opened on the HUD as the menu bar's button opens it and tapped as a player
// taps it: one icon per page of the sample's page table in the HUD's top-right corner, each whole on a
// page of the menu's paged view, every page but sleep mode with its (hidden) count badge; an icon, on
// the first page or on one a swipe brings, opens its page's window by its frame id (the guild war
// window's asks the game server for its guilds) and the menu stays; the sleep icon turns sleep mode on
// and closes the menu.
#include "road_fixture.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "menus/WndMainMenu.h"
#include "shell/Resolution.h"
#include "shell/SleepMode.h"
#include "support/SampleFolder.h"
#include "ui/ButtonControl.h"
#include "ui/Label.h"

namespace {

std::string Shots() {
    const std::string shots = ::testing::TempDir() + "umb_main_menu";
    std::filesystem::create_directories(shots);
    return shots;
}

TEST(HostMainMenu, OneIconAPageEachOpensItsWindowAndSleepClosesTheMenu) {
    roadtest::Road road("scripts/roads/leftpane.play");
    road.AfterEnd([&road](plat::host::Host& host) {
        ASSERT_TRUE(host.enableRendering());
        CRootLayer* root = CRootLayer::GetInstance();
        ASSERT_NE(root, nullptr);
        ASSERT_NE(root->OpenHUDFrame("CWndMainMenu", false), nullptr);
        CWndMainMenu* menu = CWndMainMenu::GetInstance();
        ASSERT_NE(menu, nullptr);
        roadtest::Frames(host, 20);

        std::vector<int> pages, expected;
        for (const auto& [id, button] : menu->GetSummaryButtons()) pages.push_back(id);
        for (const umbtest::SampleMenuPage& page : umbtest::SampleMenuPages()) expected.push_back(page.page);
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(pages, expected);
        auto* scroll = menu->GetNodeAt(CWndMainMenu::kScroll);
        ASSERT_NE(scroll, nullptr);
        const plat::core::Size view = scroll->getContentSize();
        for (int id : pages) {
            SCOPED_TRACE(id);
            CButtonControl* icon = menu->GetSummaryButton(id);
            ASSERT_NE(icon, nullptr);
            EXPECT_TRUE(umbhost::ShowsOnScreen(icon));
            EXPECT_EQ(icon->GetBadge() != nullptr, id != CWndMainMenu::kSleepPage) << "sleep mode has no badge";
            // Its own picture (a cell of its strip) with its caption, and whole on one page of the
            // view, none cut by the page's edge.
            EXPECT_EQ(icon->getContentSize(),
                      plat::core::Size(umbtest::kSampleMenuIconWidth, umbtest::kSampleMenuIconHeight));
            const float x = icon->getPositionX() - view.width * std::floor(icon->getPositionX() / view.width);
            EXPECT_LE(x + icon->getContentSize().width, view.width);
            EXPECT_GE(icon->getPositionY(), 0);
            EXPECT_LE(icon->getPositionY() + icon->getContentSize().height, view.height);
        }
        const plat::core::Vec2 corner = g_hudResolution.GetRightTop();
        EXPECT_FLOAT_EQ(menu->getPositionX() + menu->getContentSize().width, corner.x);
        EXPECT_FLOAT_EQ(menu->getPositionY() + menu->getContentSize().height, corner.y);
        EXPECT_TRUE(host.screenshot(Shots() + "/main_menu.png"));

        struct Case {
            int page;
            const char* window;
        };
        // The icons on the first page, and some on the pages a swipe brings.
        for (const Case& c :
             {Case{11, "CWndCharacterInven"}, Case{12, "CWndQuest"}, Case{umbtest::kSampleSettingsPage, "CWndSystem"},
              Case{umbtest::kSampleGuildPage, "CWndGuild"}, Case{umbtest::kSampleGuildWarPage, "CWndGuildWar"},
              Case{umbtest::kSampleCommunityPage, "CWndCommunityWindow"}}) {
            SCOPED_TRACE(c.window);
            roadtest::TapMenuIcon(host, c.page);
            EXPECT_NE(root->FindFrame(c.window), nullptr) << "its window opened";
            EXPECT_NE(CWndMainMenu::GetInstance(), nullptr) << "the menu stays open";
            if (c.page == 11) { EXPECT_TRUE(host.screenshot(Shots() + "/main_menu_inventory.png")); }
            root->DeleteFrame(c.window);
        }
        // The war window, opened by its frame id, asks for the first page: five guilds from rank 1.
        ASSERT_TRUE(roadtest::FramesUntil(host, [&road] { return !road.servers->GamePackets(1088).empty(); }));
        EXPECT_EQ(road.servers->GamePackets(1088)[0].body, (umbtest::Bytes{0x01, 0x00, 0x05}));

        roadtest::TapMenuIcon(host, CWndMainMenu::kSleepPage);
        EXPECT_EQ(CWndMainMenu::GetInstance(), nullptr) << "sleep mode closes the menu";
        ASSERT_NE(CSleepMode::PeekInstance(), nullptr);
        EXPECT_TRUE(CSleepMode::PeekInstance()->IsSleepMode());
    });
    ASSERT_TRUE(road.Walk());
}

// The "Event" label a page's icon carries, or null.
CLabel* EventMark(CButtonControl* icon) {
    for (plat::scene::Node* child : icon->getChildren())
        if (auto* label = dynamic_cast<CLabel*>(child); label && label->getString() == "Event") return label;
    return nullptr;
}

// The menu opened over a road whose player record holds one event buff of the enhancement's gold
// (kind 6, the sample's event of the enhancement page): each icon is marked "Event" exactly when
// `marked` and it is that page's.
void CheckEventMarks(long long end, uint8_t race, bool marked) {
    roadtest::Road road("scripts/roads/leftpane.play", [&](umbtest::Scenario& scenario) {
        scenario.eventBuffs.push_back({.id = 1, .kind = 6, .race = race, .rate = 0.5f, .end = end});
    });
    road.AfterEnd([&](plat::host::Host& host) {
        ASSERT_NE(CRootLayer::GetInstance()->OpenHUDFrame("CWndMainMenu", false), nullptr);
        CWndMainMenu* menu = CWndMainMenu::GetInstance();
        ASSERT_NE(menu, nullptr);
        roadtest::Frames(host, 5);
        for (const auto& [id, icon] : menu->GetSummaryButtons()) {
            SCOPED_TRACE(id);
            CLabel* mark = EventMark(icon);
            EXPECT_EQ(mark != nullptr, marked && id == umbtest::kSampleEnhancePage);
            if (mark) { EXPECT_EQ(mark->getColor(), plat::core::Color3B(215, 200, 120)); }
        }
    });
    ASSERT_TRUE(road.Walk());
}

TEST(HostMainMenu, TheIconOfARunningEventsPageIsMarked) {
    CheckEventMarks(4000000000LL, 0, true);
}

// An event that has ended marks nothing, nor does one for another race.
TEST(HostMainMenu, AnEndedEventMarksNoIcon) {
    CheckEventMarks(1, 0, false);
}

TEST(HostMainMenu, AnotherRacesEventMarksNoIcon) {
    CheckEventMarks(4000000000LL, 200, false);
}

} // namespace
