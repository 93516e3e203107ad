// The built-in operator words: what they change on the client and what the servers receive.
#include "social/SlashCommand.h"
#include "system/SlashCommands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "guide/GuideManager.h"
#include "net/net_road_fixture.h"
#include "platform/scene/director.h"
#include "social/ChatSend.h"
#include "social/Friends.h"
#include "social/NetMsgFriend.h"
#include "support/ChatLines.h"
#include "system/slash_road.h"
#include "world/PlayerBot.h"
#include "world/User2D.h"
#include "world/World.h"
#include "world/Zone2D.h"

namespace {

using namespace nettest;
using umbtest::Body;

// Runs typed command lines against the slash-command table and checks what changes: the director's
// frame interval, chat lines, manager state, or packets at the scripted game and chatting servers.
// The table tests look at entries and one helper directly, the chat-line tests call ParsingCommand
// with an authorization number, and the road test goes through ParseChatLine, which also accepts
// plain chat. InitInternalSlashCommand has to run before a word is looked up or typed. Much of the
// touched state is static or held in singletons, so it is put back or cleared before the next
// test.
TEST(SlashCommandTable, EveryWordIsRegisteredWithItsMask) {
    InitInternalSlashCommand();
    // The exact total also catches a word added or dropped that has no row below.
    EXPECT_EQ(SlashCommand::GetCommandCount(), 65u);
    struct Row {
        const char* word;
        unsigned long mask;
        const char* help;
    };
    // A word runs when its mask shares a bit with the caller's authorization: 1 & 0x81 is 1, so
    // bot mode gets the word, while 1 & 0x80 is 0 and it is held back.
    const Row rows[] = {{"명령어", 0x81, "Command List"},
                        {"fc", 0xff, "Command List"},
                        {"aco", 0x81, "Command List"},
                        {"전해", 0x81, "Command List"},
                        {"별초", 0xff, "Command List"},
                        {"il", 0xff, ""},
                        {"zv", 0x80, ""},
                        {"zonevisible", 0x80, ""},
                        {"weight", 0xff, ""},
                        {"esr", 0xff, ""},
                        {"chi", 0x80, ""},
                        {"crash", 0x81, "Command List"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.word);
        const SlashCommandElem* elem = SlashCommand::Find(r.word);
        // Must be the fatal form, since the next lines dereference elem.
        ASSERT_NE(elem, nullptr);
        EXPECT_EQ(elem->dwMask, r.mask);
        EXPECT_EQ(elem->dwType, 0u);
        EXPECT_STREQ(elem->szHelp, r.help);
    }
    EXPECT_EQ(SlashCommand::Find("zv")->pfnHandler, SlashCommand::Find("zonevisible")->pfnHandler);
}

TEST(SlashCommandTable, SpeedUpPassesTwoThousandToZero) {
    struct Case {
        double velocity;
        int speed;
    };
    // The result is the velocity plus 500 with the fraction dropped before the limit is tested:
    // 1500.9 still gives 2000, but 1501 would give 2001 and so falls to 0.
    const Case cases[] = {{0, 500}, {1500, 2000}, {1500.9, 2000}, {1501, 0}, {3000, 0}};
    for (const Case& c : cases) EXPECT_EQ(SpeedUpValue(c.velocity), c.speed) << c.velocity;
}

class SlashChatLinesTest : public ::testing::Test {
protected:
    void SetUp() override {
        InitInternalSlashCommand();
        // The director outlives the test and /fps changes its interval, so the old value is kept
        // for TearDown.
        m_interval = plat::scene::Director::getInstance()->getAnimationInterval();
        m_player.SetName("Me");
        m_player.ApplyActiveObj();
        CWorld::GetInstance()->SetActZone(&m_zone);
    }
    void TearDown() override {
        plat::scene::Director::getInstance()->setAnimationInterval(m_interval);
        // The world and the active-object slot refer to members of this fixture, so both are
        // cleared before m_zone and m_player are destroyed.
        CWorld::GetInstance()->SetActZone(nullptr);
        CObj2D::ClearActiveObj();
        CChatManager::DestroyInstance();
        CGuideManager::DestroyInstance();
    }
    double m_interval = 0;
    CUser2D m_player;
    CZone2D m_zone;
};

TEST_F(SlashChatLinesTest, FpsChangesTheRateOnlyFromFiveToSixty) {
    struct Case {
        const char* line;
        double fps; // the rate afterwards
        const char* shown;
    };
    // Order matters: the rate carries over from row to row. 4, a missing number and 61 are
    // refused, so they must still show the 30 set by the first row; 60 and 5 are the accepted
    // ends.
    const Case cases[] = {
        {"/fps 30", 30, "-FPS 30"}, {"/fps 4", 30, "-FPS 30"},  {"/fps", 30, "-FPS 30"},
        {"/fps 61", 30, "-FPS 30"}, {"/fps 60", 60, "-FPS 60"}, {"/fps 5", 5, "-FPS 5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        SlashCommand::ParsingCommand(c.line, 128);
        EXPECT_NEAR(plat::scene::Director::getInstance()->getAnimationInterval(), 1.0 / c.fps, 1e-9);
        // Stops the test here if nothing was printed, because back() on an empty vector is
        // undefined.
        ASSERT_FALSE(umbtest::ChatTextsOf(6).empty());
        EXPECT_NE(umbtest::ChatTextsOf(6).back().find(c.shown), std::string::npos) << umbtest::ChatTextsOf(6).back();
        EXPECT_EQ(umbtest::ChatRgb(umbtest::ChatLinesOf(6).back()), 0xFFA200u);
    }
}

// The operators' "fa" asks for the fixed friend "ssss"; "qb" sets whether auto-hunting stops in an NPC talk.
TEST_F(SlashChatLinesTest, TheFriendAndTalkStopWordsActOnTheFriendRequestAndTheAutoPlay) {
    SlashCommand::ParsingCommand("/fa", 1);
    EXPECT_EQ(CNetMsgFriend::GetInstance()->GetRequireName(), "ssss");
    CPlayerBot* bot = CPlayerBot::GetInstance();
    EXPECT_TRUE(bot->IsStopAutoHuntInTalk()) << "on from the start";
    // Only 1 turns the stop on; 0, 2 and a missing number turn it off. The 1 placed before the 2
    // makes that off a real change.
    for (const auto& [line, on] :
         {std::pair{"/qb 0", false}, std::pair{"/qb 1", true}, std::pair{"/qb 2", false}, std::pair{"/qb", false}}) {
        SCOPED_TRACE(line);
        SlashCommand::ParsingCommand(line, 1);
        EXPECT_EQ(bot->IsStopAutoHuntInTalk(), on);
    }
    // TearDown doesn't touch the bot or the friends, so the starting value and an empty friend
    // state are restored here.
    bot->SetStopAutoHuntInTalk(true);
    CFriends::GetInstance()->Clear();
}

TEST_F(SlashChatLinesTest, GuideStatusFollowsASegmentAndMasksHoldWordsBack) {
    // One line can hold several commands: leading blanks are skipped and each slash starts a new
    // one, run in order.
    SlashCommand::ParsingCommand("  /fps 30/gs", 128);
    const std::vector<std::string> lines = umbtest::ChatTextsOf(6);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("-FPS 30"), std::string::npos);
    EXPECT_NE(lines[1].find("-1"), std::string::npos) << "no guide is current";
    // Authorization 4 shares no bit with the 0x81 words.
    SlashCommand::ParsingCommand("/gs", 4);
    EXPECT_EQ(umbtest::ChatTextsOf(6).size(), 2u);
    SlashCommand::ParsingCommand("/crash/fz", 128); // only logged
    EXPECT_EQ(umbtest::ChatTextsOf(6).size(), 2u);
}

TEST_F(SlashRoadTest, BuiltInWordsReachTheServersAsTheyExpect) {
    CUser2D me;
    ConnectBoth(me);
    // A fatal failure inside ConnectBoth only leaves that helper, so it has to be checked here to
    // end the test.
    if (HasFatalFailure()) return;
    InitInternalSlashCommand();

    // Words that must send nothing come first: the first packet would show them.
    game.expectPacket(293, Body().u8(3).b(true))
        .expectPacket(543, Body().str("/w hi"))
        .expectPacket(543, Body().str("/퀘전삭"))
        .expectPacket(543, Body().str("/rg"))
        .expectPacket(20998, {})
        .expectPacket(20999, {})
        .expectPacket(543, Body().str("/speed 0"))
        .expectPacket(371, Body().u8(5).b(true));
    chatting.expectPacket(543, Body().u32(11).u16(42).str("").str("Hero").str("hi").u8(0).u8(1))
        .expectPacket(543, Body().u32(11).u16(42).str("").str("Hero").str(std::string(5, '\xFF')).u8(0).u8(1));
    // The lines before "/gd 3 1" send nothing: 96 and -1 are out of range, 2 is no valid switch,
    // one line lacks its second number, and the rest are masked or local. "hi" has no slash and
    // goes to the chatting server.
    const char* lines[] = {"/gd 96 1", "/gd 3 2", "/gd -1 1", "/gd 3", "/fg 96",  "/zv 4", "/crash", "/fz",  "/gd 3 1",
                           "/w hi",    "hi",      "/rg",      "/오픈", "/오픈 x", "/3",    "/is",    "/fg 5"};
    for (const char* line : lines) {
        // The zone visibility word needs 0x80; bot mode (1) runs the rest.
        EXPECT_TRUE(ParseChatLine(line, 1)) << line;
        // Checked inside the loop because "/rg" later empties both sets.
        if (std::string(line) == "/gd 3 1") {
            EXPECT_TRUE(CUser2D::m_guideStart.GetAt(3));
            EXPECT_TRUE(CUser2D::m_guideFinish.GetAt(3));
        }
    }
    EXPECT_TRUE(Settle(game));
    EXPECT_TRUE(Settle(chatting));
    // front() is evaluated only when the check fails, and then the list has an entry.
    EXPECT_TRUE(game.errors().empty()) << game.errors().front();
    EXPECT_TRUE(chatting.errors().empty()) << chatting.errors().front();
    EXPECT_FALSE(CUser2D::m_guideFinish.GetAt(3)) << "the reset emptied the sets again";
    // Comes from the closing "/fg 5", whose packet carries the same 5; the refused "/fg 96" left
    // no guide behind.
    EXPECT_EQ(CGuideManager::GetInstance()->GetId(), 5);
    EXPECT_TRUE(CGuideManager::GetInstance()->IsWaitStart());
    CGuideManager::DestroyInstance();
    CUser2D::m_guideStart.Clear();
    CUser2D::m_guideFinish.Clear();
    // me is a local, so the active object is dropped before it goes out of scope.
    CObj2D::ClearActiveObj();
}

} // namespace
