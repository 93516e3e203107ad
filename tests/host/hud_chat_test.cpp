// The chat in the field as the player uses it: the chat button brings up the input bar, a line typed on
// the world channel reaches the chatting server as typed and comes back, a party line goes to the game
// server with its prefix; a whisper the game server pushes shows in the whisper colour with its race and
// whisper tags; in the chat window a tap on the whisperer's name opens the menu on them, blocking asks
// the game server, whose answer lists the name in the character's file, and the name's next line is not
// drawn; an item link from the chatting server becomes one underlined system row.
#include "road_fixture.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "host/PlayScript.h"
#include "item/Item.h"
#include "menus/WndTargetPlayerInfo.h"
#include "messages/NetGame.h"
#include "platform/scene/menu_item.h"
#include "social/ChatBlock.h"
#include "social/ChatPopups.h"
#include "social/UIChat.h"
#include "social/WndChat.h"
#include "support/RoadPackets.h"
#include "ui/EditControl.h"
#include "ui/Label.h"
#include "ui/MenuEx.h"
#include "world/User2D.h"

namespace {

// Whether the server's log holds a request of that code whose text reads `text`.
bool Logged(umbtest::LocalServers& servers, const std::string& server, int code, const std::string& text) {
    const std::string head = server + " " + std::to_string(code) + " ";
    for (const std::string& line : servers.RequestLog())
        if (line.rfind(head, 0) == 0 && line.find("\"" + text + "\"") != std::string::npos) return true;
    return false;
}

UIChatItem* RowNamed(const std::deque<UIChatItem*>& rows, const std::string& name) {
    for (UIChatItem* row : rows)
        if (row->m_strName == name) return row;
    return nullptr;
}

// The tappable item of a chat window row (its link or its sender's name).
plat::scene::MenuItem* TapItem(UIChatItem* row) {
    for (plat::scene::Node* child : row->getChildren())
        if (auto* menu = dynamic_cast<CMenuEx*>(child))
            for (plat::scene::Node* item : menu->getChildren())
                if (auto* found = dynamic_cast<plat::scene::MenuItem*>(item)) return found;
    return nullptr;
}

std::string FileText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

} // namespace

TEST(HostHudChat, TypedLinesReachTheirServersAWhisperShowsTaggedAndABlockedSenderGoesQuiet) {
    roadtest::Road road("scripts/roads/hud.play", [](umbtest::Scenario& scenario) {
        std::string error;
        umbtest::Scenario chat;
        ASSERT_TRUE(umbtest::Scenario::Parse("whisper-known \"Bo\"\nblock-id \"Bo\" 77\n", chat, error)) << error;
        scenario.whisperKnown = chat.whisperKnown;
        scenario.blockIds = chat.blockIds;
    });
    const char* keep = std::getenv("UMB_CHAT_SHOTS");
    umbtest::TempDir shots;
    const std::string folder = keep ? keep : shots.path();
    road.AfterEnd([&road, &folder](plat::host::Host& host) {
        const bool drawn = host.enableRendering();
        CUIChat* box = CUIChat::GetInstance();
        ASSERT_NE(box, nullptr) << "the HUD makes the chat box";
        box->Unfold();
        roadtest::Frames(host, 5);
        const std::string me = CUser2D::GetActiveUser()->GetName(true);

        // The world channel: to the chatting server as typed, and back from it.
        ASSERT_TRUE(roadtest::PlayLines(host, "tap CUIChat 1206\ntype CUIChat 1206 \"hello\"\n"));
        EXPECT_TRUE(roadtest::FramesUntil(host, [&] { return Logged(*road.servers, "chatting", 543, "hello"); }))
            << "a world line goes to the chatting server as typed";
        EXPECT_FALSE(box->GetInputBar()->isVisible()) << "the bar goes once the line is sent";
        EXPECT_TRUE(roadtest::FramesUntil(host, [&] { return RowNamed(box->GetRows(), me) != nullptr; }))
            << "the chatting server says the line back";

        // The party channel: to the game server behind its prefix.
        box->SetChatItems(CHAT_PARTY);
        ASSERT_TRUE(roadtest::PlayLines(host, "tap CUIChat 1206\ntype CUIChat 1206 \"hi\"\n"));
        EXPECT_TRUE(roadtest::FramesUntil(host, [&] { return Logged(*road.servers, "game", 543, "/p hi"); }));
        box->SetChatItems(CHAT_WORLD);

        // 298: a whisper from Bo, of race 1.
        road.servers->PushGame({{298, umbtest::Body().str("Bo").i32(77).str("psst").u8(0).str("").b(true).u16(0)}});
        ASSERT_TRUE(roadtest::FramesUntil(host, [box] { return RowNamed(box->GetRows(), "Bo") != nullptr; }));
        const int race = CUser2D::GetActiveUser()->GetRace();
        const std::string tag = race == 2 ? "[VP][귓속말]" : "[SL][귓속말]";
        UIChatItem* row = RowNamed(box->GetRows(), "Bo");
        EXPECT_EQ(row->m_strShown, tag + "Bo : psst");
        CLabel* label = nullptr;
        for (plat::scene::Node* child : row->getChildren())
            for (plat::scene::Node* inner : child->getChildren())
                if (auto* found = dynamic_cast<CLabel*>(inner)) label = found;
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getColor(), plat::core::Color3B(238, 232, 74)) << "the whisper colour";
        if (drawn) { EXPECT_TRUE(host.screenshot(folder + "/hud_chat_whisper.png")); }

        // The chat window from a touch on the box; a tap on Bo's name opens the menu on Bo.
        ASSERT_TRUE(roadtest::PlayLines(host, "tap CUIChat 11\nwait window CWndChat\ntap CWndChat 1020\n"));
        CWndChat* window = CWndChat::GetInstance();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(roadtest::FramesUntil(host, [window] { return RowNamed(window->GetRows(), "Bo") != nullptr; }));
        plat::scene::MenuItem* name = TapItem(RowNamed(window->GetRows(), "Bo"));
        ASSERT_NE(name, nullptr) << "another player's name is a link";
        umbhost::TapNode(host, name);
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return CWndChatInterAction::GetInstance() != nullptr; }));
        EXPECT_EQ(CWndChatInterAction::GetInstance()->GetUserName(), "Bo");
        roadtest::Frames(host, 20);
        if (drawn) { EXPECT_TRUE(host.screenshot(folder + "/chat_window_menu.png")); }

        // Blocking: the game server is asked, its answer lists Bo in the character's file.
        ASSERT_TRUE(roadtest::PlayLines(host, "tap CWndChatInterAction 1057\n"));
        EXPECT_TRUE(roadtest::FramesUntil(host, [&] { return Logged(*road.servers, "game", 2893, "Bo"); }));
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return CChatBlock::GetInstance()->GetCount() == 1; }));
        const uint64_t user = CUser2D::GetActiveUser()->GetUserId();
        EXPECT_EQ(FileText(CChatBlock::GetFilePath(user)), "Bo\t77\n");

        // Bo's next line is not drawn; Ann's item link is one underlined system row.
        road.servers->PushChatLine(543, "Bo", "again");
        road.servers->PushChatLine(543, "Ann", "[#{7,12,345}]");
        const auto linkRow = [window]() -> UIChatItem* {
            for (UIChatItem* shown : window->GetRows())
                if (shown->m_nLinkKind == 1) return shown;
            return nullptr;
        };
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return linkRow() != nullptr; }));
        roadtest::Frames(host, 5);
        int annRows = 0;
        for (UIChatItem* shown : window->GetRows()) {
            EXPECT_EQ(shown->m_strShown.find("again"), std::string::npos) << "a blocked sender's line";
            if (shown->m_strShown.find("Ann") != std::string::npos) ++annRows;
        }
        UIChatItem* link = linkRow();
        EXPECT_EQ(link->m_strShown, "Ann : [" + CItem(345).GetName(true) + "]");
        EXPECT_EQ(link->m_nChatType, CHAT_SYSTEM);
        EXPECT_EQ(link->m_idObj, 7u);
        EXPECT_EQ(link->m_nItemId, 12);
        EXPECT_EQ(annRows, 1) << "no general line besides the link";
        if (drawn) { EXPECT_TRUE(host.screenshot(folder + "/chat_window_link.png")); }

        // A whisper to a name the game server knows.
        ASSERT_TRUE(roadtest::PlayLines(host, "tap CWndChat 1714\nwait window CWndChatWishper\n"
                                              "type CWndChatWishper 1206 \"Bo\"\ntap CWndChatWishper 1043\n"
                                              "wait closed CWndChatWishper\n"));
        EXPECT_TRUE(Logged(*road.servers, "game", 2782, "Bo"));
        EXPECT_EQ(window->GetEdit()->GetString(), "Bo님 에게 : ");
    });
    EXPECT_TRUE(road.Walk());
}

// A tap on another player's name in the chat window, then the menu's information button: the game
// server is asked by name (1122), and its answer opens the player's information window with the name,
// the level and the combat power; closing it lets the next request go.
TEST(HostHudChat, TheMenusInformationButtonShowsTheSendersCharacter) {
    roadtest::Road road("scripts/roads/hud.play");
    const char* keep = std::getenv("UMB_CHAT_SHOTS");
    umbtest::TempDir shots;
    const std::string folder = keep ? keep : shots.path();
    road.AfterEnd([&road, &folder](plat::host::Host& host) {
        const bool drawn = host.enableRendering();
        CUIChat* box = CUIChat::GetInstance();
        ASSERT_NE(box, nullptr);
        box->Unfold();
        road.servers->PushChatLine(543, "Brann", "hello there");
        ASSERT_TRUE(roadtest::PlayLines(host, "tap CUIChat 11\nwait window CWndChat\ntap CWndChat 1020\n"));
        CWndChat* window = CWndChat::GetInstance();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(roadtest::FramesUntil(host, [window] { return RowNamed(window->GetRows(), "Brann") != nullptr; }));
        plat::scene::MenuItem* name = TapItem(RowNamed(window->GetRows(), "Brann"));
        ASSERT_NE(name, nullptr);
        umbhost::TapNode(host, name);
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return CWndChatInterAction::GetInstance() != nullptr; }));
        ASSERT_TRUE(roadtest::PlayLines(host, "tap CWndChatInterAction 1056\nwait window CWndTargetPlayerInfo\n"));
        ASSERT_TRUE(roadtest::FramesUntil(host, [&road] { return road.servers->GameReceived(1122); }));
        EXPECT_EQ(road.servers->GamePackets(1122).back().body, umbtest::Bytes(umbtest::Body().str("Brann")));
        ASSERT_TRUE(roadtest::PlayLines(host, "wait label CWndTargetPlayerInfo 1404 \"Brann\"\n"
                                              "wait label CWndTargetPlayerInfo 1382 \"Lv.30\"\n"
                                              "wait label CWndTargetPlayerInfo 1407 \"3002\"\nframes 20\n"));
        if (drawn) { EXPECT_TRUE(host.screenshot(folder + "/target_player_info.png")); }
        ASSERT_TRUE(roadtest::PlayLines(host, "tap CWndTargetPlayerInfo 1\nwait closed CWndTargetPlayerInfo\n"));
        EXPECT_FALSE(NetGame().m_bCharacterInfo) << "the next request may go";
    });
    ASSERT_TRUE(road.Walk());
}
