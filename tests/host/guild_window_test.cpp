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
#include "guild/TabGuildDungeon.h"
#include "guild/TabGuildInfo.h"
#include "guild/TabGuildList.h"
#include "guild/TabGuildMember.h"
#include "guild/TabGuildMission.h"
#include "guild/TabGuildSkill.h"
#include "guild/WndGuild.h"
#include "guild/WndGuildDonate.h"
#include "guild/WndGuildMemberOption.h"
#include "guild/WndNoticeModify.h"
#include "menus/WndMainMenu.h"
#include "support/RoadPackets.h"
#include "support/WindowProbe.h"
#include "support/WindowStage.h"
#include "ui/EditControl.h"
#include "ui/Event.h"
#include "ui/FrameLayerFinder.h"
#include "ui/MenuEx.h"
#include "ui/RootLayer.h"
#include "ui/WndAlert.h"
#include "world/Wallet.h"

namespace {

// Pictures go to the folder named by UMB_GUILD_SHOTS when it is set, otherwise to a folder under
// the test's temporary directory. TempDir already ends in a separator, so the folder name is
// appended without one. The folder is created on each call, which does nothing if it is already
// there, so callers can append a file name straight away.
std::string Shots() {
    const char* keep = std::getenv("UMB_GUILD_SHOTS");
    const std::string shots = keep ? keep : ::testing::TempDir() + "umb_guild_window";
    std::filesystem::create_directories(shots);
    return shots;
}

// Taps the middle of a node that has no control code of its own to tap by. The null check is an
// ASSERT inside a helper, so it fails the test but returns from this function alone; the caller
// goes on with its next line.
void TapNode(plat::host::Host& host, const plat::scene::Node* node) {
    ASSERT_NE(node, nullptr);
    // The pixel is worked out after these frames, so a node that is still moving or being laid out
    // when the helper is called is hit where it ends up.
    roadtest::Frames(host, 21);
    const plat::core::Size& size = node->getContentSize();
    const plat::core::Vec2 at = umbtest::WindowStage::PixelOf(node, {size.width / 2, size.height / 2});
    host.tap(at.x, at.y);
    roadtest::Frames(host, 3);
}

// The guild window as a player opens it: the main menu's guild icon, which opens it by its frame id.
CWndGuild* OpenFromMainMenu(plat::host::Host& host) {
    roadtest::TapMenuIcon(host, umbtest::kSampleGuildPage);
    // The menu may or may not still be there after its icon was tapped, hence the null test. It is
    // closed so that later taps are meant for the guild window alone.
    if (CWndMainMenu* open = CWndMainMenu::GetInstance()) open->MenuClose();
    roadtest::Frames(host, 2);
    // Null when the icon opened nothing, so each caller asserts on the result before using it.
    return CWndGuild::GetInstance();
}

// Finds the body of the request at a zero-based place among those of one code. A place past the
// end gives an empty body, so a missing request shows up as a failed comparison instead of a read
// out of range.
umbtest::Bytes BodyOf(const umbtest::LocalServers& servers, uint16_t code, size_t index) {
    const std::vector<umbtest::NetPacket> packets = servers.GamePackets(code);
    return index < packets.size() ? packets[index].body : umbtest::Bytes{};
}

TEST(HostGuildWindow, AGuildlessPlayerFoundsAGuildFromTheListAndTheWindowTurnsToIt) {
    roadtest::Road road("scripts/roads/guild-found.play");
    road.AfterEnd([&road](plat::host::Host& host) {
        // Rendering may be unavailable where the test runs. The result decides just whether
        // screenshots are taken; the other checks run either way.
        const bool drawn = host.enableRendering();
        // Taken before the window opens, as the base for two checks: one less while the window
        // covers the zone, and the same number again once it is closed.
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
        if (drawn) { EXPECT_TRUE(host.screenshot(Shots() + "/guild_list.png")); }

        // The founding page: a name, mark 3, create, Yes.
        roadtest::TapControl(host, window, CWndGuild::kTabCreate);
        CTabGuildCreate* page = CTabGuildCreate::GetInstance();
        ASSERT_NE(page, nullptr);
        // The name is put straight into the edit control, with no keyboard played. Both later
        // requests and the question's text are expected to carry it unchanged.
        dynamic_cast<CEditControl*>(page->GetNodeAt(CTabGuildCreate::kNameEdit))->SetString("Hawks");
        CMenuEx* mark = page->GetGuildMarkMenu(3);
        ASSERT_NE(mark, nullptr);
        ASSERT_FALSE(mark->getChildren().empty());
        // The tap goes to the menu's first child, the item that is pressed, which is why the list
        // of children is checked for being non-empty first.
        TapNode(host, mark->getChildren()[0]);
        EXPECT_EQ(page->GetSelectedMark(), 3);
        roadtest::TapControl(host, page, CTabGuildCreate::kCreate);
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return CWndAlert::GetInstance() != nullptr; }));
        // The full text is kept because it is used twice: to check the box, and below to tell this
        // question from a box that follows it.
        const std::string question = "길드명 Hawks로 길드를 생성하시겠습니까?";
        EXPECT_EQ(umbtest::AlertText(), question);
        ASSERT_TRUE(roadtest::PlayLines(host, "tap CWndAlert 1715\n"));
        // The question goes; the founding's answer may bring its own box within the same few frames, so
        // the wait is for the question, not for no box at all.
        ASSERT_TRUE(
            roadtest::FramesUntil(host, [&] { return !CWndAlert::GetInstance() || umbtest::AlertText() != question; }));
        // The name check, then the founding with mark 3 and free joining; the answer turns the window.
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return CGuildManager::GetInstance()->IsHaveGuild(); }));
        // Holding a guild means the founding has been answered, so both requests are already at
        // the server and their bodies can be read without another wait. The name travels alone in
        // 1103 first, then again in 1072 with the mark and the joining flag.
        EXPECT_EQ(BodyOf(*road.servers, 1103, 0), umbtest::Bytes(umbtest::Body().str("Hawks")));
        EXPECT_EQ(BodyOf(*road.servers, 1072, 0), umbtest::Bytes(umbtest::Body().str("Hawks").u16(3).b(true)));
        // The body checks look at one code at a time and say nothing about sequence, so the order
        // of list, name check and founding is checked separately.
        EXPECT_TRUE(road.ReceivedInOrder({"game 1088", "game 1103", "game 1072"}));
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return CWndAlert::GetInstance() != nullptr; }));
        // The box after the founding has a different button code from the question's. Waiting
        // until it has closed keeps it from lying over the window in the picture taken below.
        ASSERT_TRUE(roadtest::PlayLines(host, "tap CWndAlert 1484\nwait closed CWndAlert\n"));
        // The pointer from the opening is still used here: the founding changes the layout of the
        // same window instead of opening another.
        EXPECT_TRUE(window->IsGuildLayout());
        EXPECT_EQ(window->GetCurrentTab(), CWndGuild::kTabInfo);
        CTabGuildInfo* info = CTabGuildInfo::GetInstance();
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(umbtest::LabelControlText(info, CTabGuildInfo::kName), "Hawks");
        EXPECT_EQ(umbtest::LabelControlText(info, CTabGuildInfo::kLevel), "Lv.1");
        // The founder is the one member. The limit is read from the guild, so with a limit of 30
        // the label would have to read 1/30.
        EXPECT_EQ(umbtest::LabelControlText(info, CTabGuildInfo::kMembers),
                  "1/" + std::to_string(CGuild::GetInstance()->m_nMemberLimit));
        roadtest::Frames(host, 10);
        if (drawn) { EXPECT_TRUE(host.screenshot(Shots() + "/guild_info.png")); }

        window->OnTouchClose(nullptr);
        roadtest::Frames(host, 5);
        EXPECT_EQ(CRootLayer::GetZoneVisibleCount(), zone) << "the zone shows again";
    });
    // The checks above sit in a lambda, so a failed ASSERT there leaves the lambda and not this
    // test body; the walk's own result is asserted here.
    ASSERT_TRUE(road.Walk(325));
}

TEST(HostGuildWindow, AMemberOfRankOneSeesNeitherAuthorizationNorExileInAnotherMembersMenu) {
    roadtest::Road road("scripts/roads/guild-member.play");
    road.AfterEnd([](plat::host::Host& host) {
        const bool drawn = host.enableRendering();
        CWndGuild* window = OpenFromMainMenu(host);
        ASSERT_NE(window, nullptr);
        // With a guild the window opens on the information tab, so the member tab has to be tapped
        // first.
        EXPECT_EQ(window->GetCurrentTab(), CWndGuild::kTabInfo);
        roadtest::TapControl(host, window, CWndGuild::kTabMember);
        CTabGuildMember* page = CTabGuildMember::GetInstance();
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(page->GetMemberRows().size(), 3u);
        // The row is found by its name label, so the test does not depend on how the member list
        // is sorted. It stays null if no row bears the name.
        CPanelGuildMemeber* bo = nullptr;
        for (CPanelGuildMemeber* row : page->GetMemberRows())
            if (umbtest::LabelControlText(row, CPanelGuildMemeber::kName) == "Bo") bo = row;
        ASSERT_NE(bo, nullptr);
        roadtest::TapControl(host, bo, CPanelGuildMemeber::kMenu);
        CWndGuildMemberOption* menu = CWndGuildMemberOption::GetInstance();
        ASSERT_NE(menu, nullptr);
        EXPECT_FALSE(umbtest::NodeVisible(menu, CWndGuildMemberOption::kAuthority));
        EXPECT_FALSE(umbtest::NodeVisible(menu, CWndGuildMemberOption::kExile));
        // A button that must be visible shows that the menu was really filled in; without it, the
        // two checks above would also pass on an empty menu.
        EXPECT_TRUE(umbtest::NodeVisible(menu, CWndGuildMemberOption::kParty));
        roadtest::Frames(host, 10);
        if (drawn) { EXPECT_TRUE(host.screenshot(Shots() + "/guild_member_menu.png")); }
    });
    ASSERT_TRUE(road.Walk(325));
}

// Waits until the game server has received `count` requests of that code.
bool Received(plat::host::Host& host, const umbtest::LocalServers& servers, uint16_t code, size_t count = 1) {
    // The count covers all requests of the code so far, not those since the call. The default of 1
    // therefore suits a code's first use, as in the test below; a second request of the same code
    // needs a count of 2.
    return roadtest::FramesUntil(host, [&servers, code, count] { return servers.GamePackets(code).size() >= count; });
}

// One continuous session: each part starts from the window as the part before left it, so moving
// or removing a part can break those after it.
TEST(HostGuildWindow, ALeaderRaisesASkillTakesAMissionSummonsTheBossReadsItsResultAndSavesTheNotice) {
    roadtest::Road road("scripts/roads/guild-activity.play");
    road.AfterEnd([&road](plat::host::Host& host) {
        const bool drawn = host.enableRendering();
        const umbtest::LocalServers& servers = *road.servers;
        CWndGuild* window = OpenFromMainMenu(host);
        ASSERT_NE(window, nullptr);

        // Skills: the page asks for the list (i64 0) and shows skill 1; its raise sends the id byte and
        // the next level's cost, and the answer lifts the row to level 2.
        roadtest::TapControl(host, window, CWndGuild::kTabSkill);
        // The page is looked up anew on each frame because it may not exist yet right after the
        // tap, and its rows come with the server's answer.
        ASSERT_TRUE(roadtest::FramesUntil(host, [] {
            CTabGuildSkill* page = CTabGuildSkill::GetInstance();
            return page && page->GetRows().size() == 1;
        }));
        // The latest request is compared, since the list may have been asked for before. With no
        // request at all, size() - 1 wraps to the largest size_t, and BodyOf answers with an empty
        // body, which fails the comparison.
        EXPECT_EQ(BodyOf(servers, 2097, servers.GamePackets(2097).size() - 1), umbtest::Bytes(umbtest::Body().i64(0)));
        CTabGuildSkill* skills = CTabGuildSkill::GetInstance();
        TapNode(host, skills->GetRows()[0]);
        ASSERT_NE(skills->GetSelected(), nullptr) << "the touched row fills the detail area";
        EXPECT_EQ(umbtest::LabelControlText(skills, CTabGuildSkill::kRaiseCost), "300");
        roadtest::TapControl(host, skills, CTabGuildSkill::kRaise);
        // The tap returns before the request has crossed to the server, so the body is read after
        // this wait. The 300 shown as the cost must be the 300 sent.
        ASSERT_TRUE(Received(host, servers, 2095));
        EXPECT_EQ(BodyOf(servers, 2095, 0), umbtest::Bytes(umbtest::Body().u8(1).i32(300)));
        ASSERT_TRUE(roadtest::FramesUntil(host, [] {
            CTabGuildSkill* page = CTabGuildSkill::GetInstance();
            // Emptiness is tested before the first row is read, so the wait also holds if the list
            // is cleared and filled again by the answer.
            return page && !page->GetRows().empty() && page->GetRows()[0]->GetRecord()->level == 2;
        }));
        roadtest::Frames(host, 10);
        if (drawn) { EXPECT_TRUE(host.screenshot(Shots() + "/guild_skills.png")); }

        // Missions: accepting sends the id as a u16; the answer shows the progress and the give-up.
        roadtest::TapControl(host, window, CWndGuild::kTabMission);
        ASSERT_TRUE(roadtest::FramesUntil(host, [] {
            CTabGuildMission* page = CTabGuildMission::GetInstance();
            return page && page->GetRows().size() == 2;
        }));
        CGuildMissionPanel* hunt = CTabGuildMission::GetInstance()->GetRows()[0];
        roadtest::TapControl(host, hunt, CGuildMissionPanel::kAccept);
        ASSERT_TRUE(Received(host, servers, 2112));
        EXPECT_EQ(BodyOf(servers, 2112, 0), umbtest::Bytes(umbtest::Body().u16(1)));
        // The give-up button stands for the server's answer here; reading the progress sooner
        // could catch the row as it was before the mission was accepted.
        ASSERT_TRUE(roadtest::FramesUntil(host, [] {
            CTabGuildMission* page = CTabGuildMission::GetInstance();
            return page && umbtest::NodeVisible(page->GetRows()[0], CGuildMissionPanel::kGiveUp);
        }));
        EXPECT_EQ(
            umbtest::LabelControlText(CTabGuildMission::GetInstance()->GetRows()[0], CGuildMissionPanel::kProgress),
            "0 / 5");

        // The boss: summon (u32 3, false), the state answer turns the button to entering (u32 3), and the
        // result the server sends after it ranks the three by damage.
        roadtest::TapControl(host, window, CWndGuild::kTabDungeon);
        ASSERT_TRUE(roadtest::FramesUntil(host, [] {
            CTabGuildDungeon* page = CTabGuildDungeon::GetInstance();
            return page && page->GetRows().size() == 1;
        }));
        roadtest::TapControl(host, CTabGuildDungeon::GetInstance()->GetRows()[0], CPanelGuildDungeon::kButton);
        ASSERT_TRUE(Received(host, servers, 2117));
        EXPECT_EQ(BodyOf(servers, 2117, 0), umbtest::Bytes(umbtest::Body().u32(3).b(false)));
        // Summoning and entering share one button, told apart by its caption, here the word for
        // entering. Tapping again before the caption changes would not test the entering.
        ASSERT_TRUE(roadtest::FramesUntil(host, [] {
            CTabGuildDungeon* page = CTabGuildDungeon::GetInstance();
            return page && umbtest::ButtonCaption(page->GetRows()[0], CPanelGuildDungeon::kButton) == "입장";
        }));
        roadtest::TapControl(host, CTabGuildDungeon::GetInstance()->GetRows()[0], CPanelGuildDungeon::kButton);
        ASSERT_TRUE(Received(host, servers, 2118));
        EXPECT_EQ(BodyOf(servers, 2118, 0), umbtest::Bytes(umbtest::Body().u32(3)));
        ASSERT_TRUE(roadtest::FramesUntil(host, [] {
            CWndGuildDungeonResult* result = CWndGuildDungeonResult::GetInstance();
            return result && result->GetRows().size() == 3;
        }));
        CWndGuildDungeonResult* result = CWndGuildDungeonResult::GetInstance();
        // Cy and Bo show the same share, so the test also fixes the order of that tie: Cy stands
        // before Bo.
        const char* names[] = {"Aria", "Cy", "Bo"};
        const char* shares[] = {"60.00%", "20.00%", "20.00%"};
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(umbtest::LabelControlText(result->GetRows()[i], CPanelGuildDungeonResultList::kName), names[i]);
            EXPECT_EQ(umbtest::LabelControlText(result->GetRows()[i], CPanelGuildDungeonResultList::kShare), shares[i]);
        }
        EXPECT_EQ(umbtest::LabelControlText(result, CWndGuildDungeonResult::kOwnRank), "1위");
        roadtest::Frames(host, 10);
        if (drawn) { EXPECT_TRUE(host.screenshot(Shots() + "/guild_dungeon_result.png")); }
        // The result window is removed by its frame name, without a tap, so that it no longer
        // covers the guild window whose tabs are used next.
        CRootLayer::GetInstance()->DeleteFrame("CWndGuildDungeonResult");
        roadtest::Frames(host, 3);

        // The notice: 90 characters typed, saved as typed (the shown line feeds stay on the screen).
        roadtest::TapControl(host, window, CWndGuild::kTabInfo);
        roadtest::TapControl(host, CTabGuildInfo::GetInstance(), CTabGuildInfo::kNoticeEdit);
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return CWndNoticeModify::GetInstance() != nullptr; }));
        CWndNoticeModify* editor = CWndNoticeModify::GetInstance();
        std::string notice;
        // The letters run through the alphabet and start over: three full rounds make 78, and the
        // last twelve end at l, since 89 % 26 is 11. A lost or swapped character would change the
        // body.
        for (int i = 0; i < 90; ++i) notice += static_cast<char>('a' + i % 26);
        dynamic_cast<CEditControl*>(editor->GetNodeAt(CWndNoticeModify::kEdit))->SetString(notice);
        // Setting the text from code is followed by a hand-made edit event, passed straight to the
        // editor's listener as if the control had reported the typing. The event lives on the
        // stack and is needed just for that call.
        CEvent typed(CWndNoticeModify::kEdit, nullptr, 3);
        editor->OnEditBoxLinstner(&typed);
        roadtest::TapControl(host, editor, CWndNoticeModify::kSave);
        ASSERT_TRUE(Received(host, servers, 1092));
        EXPECT_EQ(BodyOf(servers, 1092, 0), umbtest::Bytes(umbtest::Body().str(notice)));

        // A gold donation of two steps: the popup opens on gold, "+" twice, and the donation goes out.
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return CWndNoticeModify::GetInstance() == nullptr; }));
        // The client's wallet is filled directly, so the gold the popup can offer does not depend
        // on what the road left the player with.
        CWallet::GetInstance()->SetGold(10000);
        roadtest::TapControl(host, CTabGuildInfo::GetInstance(), CTabGuildInfo::kDonate);
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return CWndMainGuildDonateList::GetInstance() != nullptr; }));
        ASSERT_TRUE(CWndMainGuildDonateList::GetInstance()->IsGoldMode());
        for (int step = 0; step < 2; ++step)
            roadtest::TapControl(host, CWndMainGuildDonateList::GetInstance(), CWndMainGuildDonateList::kMore);
        // Two taps on the plus button must read 2, so the count starts from zero. The daily limit
        // comes from the manager, not from a fixed number.
        EXPECT_EQ(umbtest::LabelControlText(CWndMainGuildDonateList::GetInstance(), CWndMainGuildDonateList::kCount),
                  "2 / " + std::to_string(CGuildManager::GetInstance()->GetDonation(CGuildManager::kGoldStepsADay)) +
                      "회");
        roadtest::TapControl(host, CWndMainGuildDonateList::GetInstance(), CWndMainGuildDonateList::kDonate);
        ASSERT_TRUE(Received(host, servers, 1085));
        // The last byte is the number of steps, 2, and not an amount of gold.
        EXPECT_EQ(BodyOf(servers, 1085, 0), (umbtest::Bytes{0x01, 0x02}));
        EXPECT_EQ(CWndMainGuildDonatePopup::GetInstance(), nullptr) << "a donation closes the popup";
        EXPECT_TRUE(
            road.ReceivedInOrder({"game 2095", "game 2112", "game 2117", "game 2118", "game 1092", "game 1085"}));
    });
    ASSERT_TRUE(road.Walk(325));
}

} // namespace
