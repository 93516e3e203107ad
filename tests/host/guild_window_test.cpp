// The guild window in the host against the local servers, as a player uses it: a player without a guild
// opens it from the main menu's guild icon on the guild list, founds a guild with a name and a mark, and
// the window turns to the new guild's information; a member of rank 1 opens another member's menu, which
// offers neither the authorization nor the exile.
#include "road_fixture.h"

#include <filesystem>
#include <string>

#include "guild/Guild.h"
#include "guild/GuildManager.h"
#include "guild/TabGuildCreate.h"
#include "guild/TabGuildInfo.h"
#include "guild/TabGuildList.h"
#include "guild/TabGuildMember.h"
#include "guild/WndGuild.h"
#include "guild/WndGuildMemberOption.h"
#include "hud/menus/WndMainMenu.h"
#include "support/RoadPackets.h"
#include "support/WindowProbe.h"
#include "support/WindowStage.h"
#include "ui/EditControl.h"
#include "ui/FrameLayerFinder.h"
#include "ui/MenuEx.h"
#include "ui/RootLayer.h"
#include "ui/WndAlert.h"

namespace {

std::string Shots() {
    const char* keep = std::getenv("UMB_GUILD_SHOTS");
    const std::string shots = keep ? keep : ::testing::TempDir() + "umb_guild_window";
    std::filesystem::create_directories(shots);
    return shots;
}

void TapNode(plat::host::Host& host, const plat::scene::Node* node) {
    ASSERT_NE(node, nullptr);
    roadtest::Frames(host, 21);
    const plat::core::Size& size = node->getContentSize();
    const plat::core::Vec2 at = umbtest::WindowStage::PixelOf(node, {size.width / 2, size.height / 2});
    host.tap(at.x, at.y);
    roadtest::Frames(host, 3);
}

// The guild window as a player opens it: the main menu's guild icon, which opens it by its frame id.
CWndGuild* OpenFromMainMenu(plat::host::Host& host) {
    if (!CWndMainMenu::GetInstance()) CRootLayer::GetInstance()->OpenHUDFrame("CWndMainMenu", false);
    CWndMainMenu* menu = CWndMainMenu::GetInstance();
    if (!menu || !menu->GetSummaryButton(umbtest::kSampleGuildPage)) return nullptr;
    roadtest::Frames(host, 20);
    umbhost::TapNode(host, menu->GetSummaryButton(umbtest::kSampleGuildPage));
    roadtest::Frames(host, 21);
    if (CWndMainMenu* open = CWndMainMenu::GetInstance()) open->MenuClose();
    roadtest::Frames(host, 2);
    return CWndGuild::GetInstance();
}

umbtest::Bytes BodyOf(const umbtest::LocalServers& servers, uint16_t code, size_t index) {
    const std::vector<umbtest::NetPacket> packets = servers.GamePackets(code);
    return index < packets.size() ? packets[index].body : umbtest::Bytes{};
}

TEST(HostGuildWindow, AGuildlessPlayerFoundsAGuildFromTheListAndTheWindowTurnsToIt) {
    roadtest::Road road("scripts/roads/guild-found.play");
    road.AfterEnd([&road](plat::host::Host& host) {
        const bool drawn = host.enableRendering();
        const int zone = CRootLayer::GetZoneVisibleCount();
        CWndGuild* window = OpenFromMainMenu(host);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(CRootLayer::GetZoneVisibleCount(), zone - 1);
        // The list page asks for the first page and shows the server's two guilds.
        ASSERT_TRUE(roadtest::FramesUntil(host, [] {
            CTabGuildList* page = CTabGuildList::GetInstance();
            return page && page->GetRows().size() == 2;
        }));
        EXPECT_EQ(BodyOf(*road.servers, 1088, 0), (umbtest::Bytes{0x01, 0x00, 0x05}));
        CTabGuildList* list = CTabGuildList::GetInstance();
        EXPECT_EQ(umbtest::LabelControlText(list->GetRows()[0], CPanelGuildList::kName), "Owls");
        EXPECT_EQ(umbtest::LabelControlText(list, CTabGuildList::kPageLabel), "1/1");
        roadtest::Frames(host, 10);
        if (drawn) EXPECT_TRUE(host.screenshot(Shots() + "/guild_list.png"));

        // The founding page: a name, mark 3, create, Yes.
        roadtest::TapControl(host, window, CWndGuild::kTabCreate);
        CTabGuildCreate* page = CTabGuildCreate::GetInstance();
        ASSERT_NE(page, nullptr);
        dynamic_cast<CEditControl*>(page->GetNodeAt(CTabGuildCreate::kNameEdit))->SetString("Hawks");
        CMenuEx* mark = page->GetGuildMarkMenu(3);
        ASSERT_NE(mark, nullptr);
        ASSERT_FALSE(mark->getChildren().empty());
        TapNode(host, mark->getChildren()[0]);
        EXPECT_EQ(page->GetSelectedMark(), 3);
        roadtest::TapControl(host, page, CTabGuildCreate::kCreate);
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return CWndAlert::GetInstance() != nullptr; }));
        EXPECT_EQ(umbtest::AlertText(), "길드명 Hawks로 길드를 생성하시겠습니까?");
        ASSERT_TRUE(roadtest::PlayLines(host, "tap CWndAlert 1715\nwait closed CWndAlert\n"));
        // The name check, then the founding with mark 3 and free joining; the answer turns the window.
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return CGuildManager::GetInstance()->IsHaveGuild(); }));
        EXPECT_EQ(BodyOf(*road.servers, 1103, 0), umbtest::Bytes(umbtest::Body().str("Hawks")));
        EXPECT_EQ(BodyOf(*road.servers, 1072, 0), umbtest::Bytes(umbtest::Body().str("Hawks").u16(3).b(true)));
        EXPECT_TRUE(road.ReceivedInOrder({"game 1088", "game 1103", "game 1072"}));
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return CWndAlert::GetInstance() != nullptr; }));
        ASSERT_TRUE(roadtest::PlayLines(host, "tap CWndAlert 1484\nwait closed CWndAlert\n"));
        EXPECT_TRUE(window->IsGuildLayout());
        EXPECT_EQ(window->GetCurrentTab(), CWndGuild::kTabInfo);
        CTabGuildInfo* info = CTabGuildInfo::GetInstance();
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(umbtest::LabelControlText(info, CTabGuildInfo::kName), "Hawks");
        EXPECT_EQ(umbtest::LabelControlText(info, CTabGuildInfo::kLevel), "Lv.1");
        EXPECT_EQ(umbtest::LabelControlText(info, CTabGuildInfo::kMembers),
                  "1/" + std::to_string(CGuild::GetInstance()->m_nMemberLimit));
        roadtest::Frames(host, 10);
        if (drawn) EXPECT_TRUE(host.screenshot(Shots() + "/guild_info.png"));

        window->OnTouchClose(nullptr);
        roadtest::Frames(host, 5);
        EXPECT_EQ(CRootLayer::GetZoneVisibleCount(), zone) << "the zone shows again";
    });
    ASSERT_TRUE(road.Walk(325));
}

TEST(HostGuildWindow, AMemberOfRankOneSeesNeitherAuthorizationNorExileInAnotherMembersMenu) {
    roadtest::Road road("scripts/roads/guild-member.play");
    road.AfterEnd([](plat::host::Host& host) {
        const bool drawn = host.enableRendering();
        CWndGuild* window = OpenFromMainMenu(host);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->GetCurrentTab(), CWndGuild::kTabInfo);
        roadtest::TapControl(host, window, CWndGuild::kTabMember);
        CTabGuildMember* page = CTabGuildMember::GetInstance();
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(page->GetMemberRows().size(), 3u);
        CPanelGuildMemeber* bo = nullptr;
        for (CPanelGuildMemeber* row : page->GetMemberRows())
            if (umbtest::LabelControlText(row, CPanelGuildMemeber::kName) == "Bo") bo = row;
        ASSERT_NE(bo, nullptr);
        roadtest::TapControl(host, bo, CPanelGuildMemeber::kMenu);
        CWndGuildMemberOption* menu = CWndGuildMemberOption::GetInstance();
        ASSERT_NE(menu, nullptr);
        EXPECT_FALSE(umbtest::NodeVisible(menu, CWndGuildMemberOption::kAuthority));
        EXPECT_FALSE(umbtest::NodeVisible(menu, CWndGuildMemberOption::kExile));
        EXPECT_TRUE(umbtest::NodeVisible(menu, CWndGuildMemberOption::kParty));
        roadtest::Frames(host, 10);
        if (drawn) EXPECT_TRUE(host.screenshot(Shots() + "/guild_member_menu.png"));
    });
    ASSERT_TRUE(road.Walk(325));
}

} // namespace
