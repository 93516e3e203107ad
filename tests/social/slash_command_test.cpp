// The slash-command parser as the chat views use it: plain lines go to the chatting server, "/" lines
// the client has no command for go whole to the game server, both as the servers receive them.
#include "social/SlashCommand.h"

#include <gtest/gtest.h>

#include <string>

#include "core/LogText.h"
#include "core/ResourcePath.h"
#include "net/net_road_fixture.h"
#include "social/ChatSend.h"
#include "support/TempDir.h"
#include "system/slash_road.h"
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

// A chat command whose first word is "i" switches the client's log files on, named from the time; the
// lines then land in the log folder under the resource root.
TEST(ChatLogCommand, ACommandWhoseFirstWordIsISwitchesTheLogFilesOn) {
    umbtest::TempDir dir;
    SetResourcePath(dir.path().c_str());
    const struct {
        const char* line;
        bool on;
    } cases[] = {
        {"/i", true}, {"  /i now", true}, {"/i/who", true}, {"/ii", false}, {"i", false}, {"/p i", false}, {"/", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        CLogText::m_bWriteFile = false;
        CLogText::m_bExecTimeLogFile = false;
        CLogText::SetLogFile("logmobile.txt");
        EXPECT_TRUE(ParseChatLine(c.line, 0));
        EXPECT_EQ(CLogText::m_bWriteFile.load(), c.on);
        EXPECT_EQ(CLogText::m_bExecTimeLogFile.load(), c.on);
        EXPECT_EQ(CLogText::GetLogFile().rfind("log-", 0) == 0, c.on) << CLogText::GetLogFile();
    }
    ParseChatLine("/i", 0);
    CLogText::LogMobile(plat::core::kInfo, "after the command");
    EXPECT_NE(dir.read("log/" + CLogText::GetLogFile()).find("after the command"), std::string::npos);
    CLogText::m_bWriteFile = false;
    CLogText::m_bExecTimeLogFile = true;
    CLogText::SetLogFile("logmobile.txt");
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
