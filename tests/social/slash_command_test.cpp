// The slash-command parser as the chat views use it: plain lines go to the chatting server, "/" lines
// the client has no command for go whole to the game server, both as the servers receive them.
#include "social/SlashCommand.h"

#include <gtest/gtest.h>

#include <string>

#include "net/net_road_fixture.h"
#include "system/slash_road.h"
#include "social/ChatSend.h"
#include "world/User2D.h"

namespace {

using namespace nettest;
using umbtest::Body;

TEST(SlashCommandLine, CutsSkipsBlanksAndPicksTheServer) {
    struct Case {
        const char* what;
        std::string text;
        std::string sent;
        bool toGame;
        bool empty;
    };
    const std::string korean = std::string(253, 'a') + "가나"; // 가 stands at bytes 253-255
    const Case cases[] = {
        {"plain chat", "hello", "hello", false, false},
        {"leading blanks are skipped", "  \thi", "hi", false, false},
        {"a party line", "/p hi", "/p hi", true, false},
        {"a command after blanks", "   /who", "/who", true, false},
        {"only blanks", "   ", "", false, true},
        {"nothing", "", "", false, true},
        {"a long line is cut at 255 bytes", std::string(300, 'x'), std::string(255, 'x'), false, false},
        {"never inside a character", korean, std::string(253, 'a'), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SlashCommand::ParsedLine line = SlashCommand::ParseLine(c.text.c_str());
        EXPECT_EQ(line.strText, c.sent);
        EXPECT_EQ(line.bToGame, c.toGame);
        EXPECT_EQ(line.bEmpty, c.empty);
    }
    EXPECT_TRUE(SlashCommand::ParseLine(nullptr).bEmpty);
}

TEST_F(SlashRoadTest, ChatLinesReachTheChattingServerAndCommandsTheGameServer) {
    CUser2D me;
    ConnectBoth(me);
    if (HasFatalFailure()) return;

    chatting.expectPacket(543, Body().u32(11).u16(42).str("").str("Hero").str("hello").u8(0).u8(1));
    game.expectPacket(543, Body().str("/p hi"));
    EXPECT_TRUE(ParseChatLine("hello", 0)) << "the chat's own parser takes the line";
    EXPECT_TRUE(ParseChatLine(" /p hi", 0));
    EXPECT_TRUE(Settle(chatting));
    EXPECT_TRUE(Settle(game));
    EXPECT_TRUE(chatting.errors().empty()) << chatting.errors().front();
    EXPECT_TRUE(game.errors().empty()) << game.errors().front();
    CObj2D::ClearActiveObj();
}

} // namespace
