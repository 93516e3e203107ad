// The chat model: how AddChat tags and files a line per type, the links it finds in a text, the
// lists' bounds, the custom view, the trace buffer, the chat ban and the limits on invitations.
#include "social/ChatManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "item/Item.h"
#include "platform/core/clock.h"
#include "platform/store/user_default.h"
#include "support/ChatLines.h"
#include "world/User2D.h"
#include "world/World.h"
#include "world/Zone2D.h"

namespace {

// The fixture sets up what AddChat needs, an active player and an active zone, and reads the
// results back through the support helpers. The clock is stepped by hand, so bans and invitation
// gaps that last seconds are tested without waiting.
class ChatModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        plat::core::Clock::useStepped();
        m_player.SetName("Me");
        // The player's race decides how senders are shown: a line of race 1 is from the own side,
        // one of race 2 from the other.
        m_player.SetRace(1);
        m_player.ApplyActiveObj();
        CWorld::GetInstance()->SetActZone(&m_zone);
    }
    void TearDown() override {
        CWorld::GetInstance()->SetActZone(nullptr);
        CObj2D::ClearActiveObj();
        // The chat lists, the ban and the invitation times live in singletons, so destroying them
        // gives every test a fresh start. The clock is global as well and is set back to real
        // time.
        CChatManager::DestroyInstance();
        CChatGruop::DestroyInstance();
        plat::core::Clock::useReal();
    }
    static CChatManager& Chat() { return *CChatManager::GetInstance(); }
    // AddChat takes many arguments; this wrapper fixes those that no case here varies and gives
    // defaults to the rest. The result is AddChat's own, which the link and zone tests depend on.
    static bool Add(const std::string& text, int type, const std::string& name, int race, unsigned colour = 0xFFFFFF,
                    const std::string& target = "", int side = 0, bool command = false, bool toWorld = true) {
        return Chat().AddChat(text, colour, type, 0, name, 0, 0, toWorld, target, side, race, false, command);
    }

    CUser2D m_player;
    CZone2D m_zone;
};

TEST_F(ChatModelTest, EachTypeGetsItsTagsAndItsList) {
    struct Case {
        const char* what;
        std::string text;
        int type;
        std::string name;
        int race;
        std::string target;
        int side;
        bool command;
        // what is filed under the type
        std::string prefix, shownName, shownText;
        unsigned colour;
    };
    // The player's own whisper is filed under the receiver, Bo, with the text turned to "to Bo".
    // General lines of the other race change colour as well as tag. For a siege, side 1 is the
    // defender and 3 the attacker, and any other side tried here gets no tag. The command flag
    // gives a battle line both its tag and its red colour.
    const Case cases[] = {
        {"own whisper to Bo", "hi", 2, "Me", 1, "Bo", 0, false, "[SL][귓속말]", "Bo", " 님에게 : hi", 0xFFFFFF},
        {"whisper from the other race", "hi", 2, "Cy", 2, "", 0, false, "[VP][귓속말]", "Cy", " : hi", 0xFFFFFF},
        {"general of the own race", " : yo", 1, "Ann", 1, "", 0, false, "[SL]", "Ann", " : yo", 0xFFFFFF},
        {"general of the other race", " : yo", 1, "Ann", 2, "", 0, false, "[VP]", "Ann", " : yo", 0xFF39DC},
        {"party", " : go", 3, "Ann", 1, "", 0, false, "[파티]", "Ann", " : go", 0xFFFFFF},
        {"party without a sender", "gone", 3, "", -1, "", 0, false, "", "", "gone", 0xFFFFFF},
        {"guild", " : gg", 4, "Ann", 1, "", 0, false, "[길드]", "Ann", " : gg", 0xFFFFFF},
        {"siege defender", " : d", 5, "Ann", 1, "", 1, false, "[수성]", "Ann", " : d", 0xFFFFFF},
        {"siege attacker", " : a", 5, "Ann", 1, "", 3, false, "[공성]", "Ann", " : a", 0xFFFFFF},
        {"siege of no side", " : n", 5, "Ann", 1, "", 2, false, "", "Ann", " : n", 0xFFFFFF},
        {"territory war", " : t", 10, "Ann", 1, "", 0, false, "[아지트]", "Ann", " : t", 0xFFFFFF},
        {"battle command", " : c", 12, "Ann", 1, "", 0, true, "[지휘]", "Ann", " : c", 0xE60012},
        {"battle chat without the flag", " : c", 12, "Ann", 1, "", 0, false, "", "Ann", " : c", 0xFFFFFF},
        {"race", " : r", 13, "Ann", 1, "", 0, false, "[종족]", "Ann", " : r", 0xFFFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(Add(c.text, c.type, c.name, c.race, 0xFFFFFF, c.target, c.side, c.command));
        // The lists aren't emptied between cases, so several lines may share a list; back() picks
        // the one just added.
        const std::vector<CHAT_ITEM> lines = umbtest::ChatLinesOf(c.type);
        ASSERT_FALSE(lines.empty());
        const CHAT_ITEM& line = lines.back();
        EXPECT_EQ(line.strPrefix, c.prefix);
        EXPECT_EQ(line.strName, c.shownName);
        EXPECT_EQ(line.strText, c.shownText);
        EXPECT_EQ(umbtest::ChatRgb(line), c.colour);
        EXPECT_EQ(line.nChatType, c.type);
        // Kind 3 stands for a line without a link. Item links have kind 1 and party links kind 2,
        // as the link test shows.
        EXPECT_EQ(line.nLinkKind, 3);
        EXPECT_EQ(line.nRace, c.race);
        ASSERT_FALSE(umbtest::ChatLinesOf(CHAT_WORLD).empty());
        EXPECT_EQ(umbtest::ChatLinesOf(CHAT_WORLD).back().strText, c.shownText) << "and in the world list";
    }
}

TEST_F(ChatModelTest, SystemLinesStayOutOfTheWorldListAndTypeEightIsNeverKept) {
    EXPECT_TRUE(Add("gold", 6, "", -1));
    EXPECT_EQ(umbtest::ChatTextsOf(CHAT_SYSTEM), std::vector<std::string>{"gold"});
    EXPECT_TRUE(umbtest::ChatLinesOf(CHAT_WORLD).empty()) << "a system line is never a world line";
    Add("x", 8, "Ann", 1);
    // The last argument keeps this line from the world list, though it still goes into the list of
    // its own type.
    Add("y", 1, "Ann", 1, 0xFFFFFF, "", 0, false, false);
    EXPECT_TRUE(umbtest::ChatLinesOf(CHAT_WORLD).empty())
        << "type 8 is dropped; a line not sent to the world stays out";
    EXPECT_EQ(umbtest::ChatTextsOf(CHAT_GENERAL), std::vector<std::string>{"y"});

    CWorld::GetInstance()->SetActZone(nullptr);
    // Without a zone the line is refused before it is filed, so the general list still holds just
    // the "y" from before.
    EXPECT_FALSE(Add("late", 1, "Ann", 1)) << "without an active zone";
    EXPECT_EQ(umbtest::ChatTextsOf(CHAT_GENERAL).size(), 1u);
}

TEST_F(ChatModelTest, TheHundredAndFirstLinePushesTheOldestOut) {
    // The lines are "0" to "100", one more than a list holds, so "0" is dropped and "1" becomes
    // the oldest. The world list gets the same 101 lines and is cut to 100 on its own.
    for (int i = 0; i < 101; ++i) Add(std::to_string(i), 3, "Ann", 1);
    Add("sys", 6, "", -1);
    const std::vector<std::string> party = umbtest::ChatTextsOf(CHAT_PARTY);
    ASSERT_EQ(party.size(), 100u);
    EXPECT_EQ(party.front(), "1");
    EXPECT_EQ(party.back(), "100");
    EXPECT_EQ(umbtest::ChatLinesOf(CHAT_WORLD).size(), 100u);
    EXPECT_EQ(umbtest::ChatLinesOf(CHAT_SYSTEM).size(), 1u) << "each list counts on its own";
    EXPECT_EQ(Chat().GetChatList(7), nullptr) << "type 7 has no list";

    Chat().SetChatSelectorFunc(1);
    // In mode 1 the new line isn't kept either: the party list had 100 lines and has none
    // afterwards, and the world list goes the same way.
    Add("clear", 3, "Ann", 1);
    EXPECT_TRUE(umbtest::ChatLinesOf(CHAT_PARTY).empty()) << "mode 1 empties the list a line goes to";
    EXPECT_TRUE(umbtest::ChatLinesOf(CHAT_WORLD).empty());
    Chat().SetChatSelectorFunc(0);
}

TEST_F(ChatModelTest, LinksInATextBecomeOneSystemLine) {
    // The expected name is taken from the item itself, so the test doesn't depend on the text of a
    // name table.
    const std::string itemName = CItem(345).GetName(true);
    struct Case {
        const char* what;
        std::string text;
        bool link; // one system link line, no general line
        int kind;
        std::string shown;
    };
    // An item link carries three numbers, the owner, the item id and the item index, and a party
    // link three fields split by bars. With one missing, the text stays plain chat. One broken
    // link spoils the whole line, even after a good one.
    const Case cases[] = {
        {"an item link", "[#{7,12,345}]", true, 1, "Ann : [" + itemName + "]"},
        {"an item link inside a line", "look [#{7,12,345}] here", true, 1, "Ann : [" + itemName + "]"},
        {"an item link missing its index", "[#{7,12}]", false, 0, ""},
        {"a party link", "<#{5|Lee|Boss}>", true, 2, "Lee님이 Boss 파티 매칭을 시작하였습니다."},
        {"a party link missing its target", "<#{5|Lee}>", false, 0, ""},
        {"a broken link after a good one cancels it", "[#{7,12,345}] [#x", false, 0, ""},
        {"square brackets of plain chat", "[hello] <3", false, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptying the lists before each case makes the counts of exactly one line below valid.
        Chat().ClearAllList();
        // AddChat returns false when the text turned into a link and true when it was filed as
        // chat, the opposite of c.link, hence EXPECT_NE.
        EXPECT_NE(Add(c.text, 1, "Ann", 1), c.link);
        EXPECT_EQ(umbtest::ChatLinesOf(CHAT_GENERAL).empty(), c.link);
        if (!c.link) continue;
        const std::vector<CHAT_ITEM> system = umbtest::ChatLinesOf(CHAT_SYSTEM);
        ASSERT_EQ(system.size(), 1u);
        EXPECT_EQ(system[0].strText, c.shown);
        EXPECT_EQ(system[0].nLinkKind, c.kind);
        EXPECT_TRUE(system[0].bLink);
        // The line was added in white, so the blue is set by the link itself.
        EXPECT_EQ(umbtest::ChatRgb(system[0]), 0x0000FFu);
        EXPECT_EQ(umbtest::ChatLinesOf(CHAT_WORLD).size(), 1u) << "a link line reaches the world list";
        if (c.kind == 1) {
            EXPECT_EQ(system[0].idObj, 7u);
            EXPECT_EQ(system[0].nItemIndex, 345);
        } else {
            EXPECT_EQ(system[0].nPartyMatch, 5);
        }
    }
    Chat().ClearAllList();
    Add("[#{4294967295,12,345}]", 1, "Ann", 1);
    ASSERT_EQ(umbtest::ChatLinesOf(CHAT_SYSTEM).size(), 1u);
    // 4294967295 is 2^32 - 1. Read as a signed 32-bit number it is -1, and widened to 64 bits that
    // gives all ones, which is what the comparison expects.
    EXPECT_EQ(umbtest::ChatLinesOf(CHAT_SYSTEM)[0].idObj, ~uint64_t{0}) << "the owner id is sign-extended";
    EXPECT_EQ(umbtest::ChatLinesOf(CHAT_SYSTEM)[0].nItemId, 12);
}

TEST_F(ChatModelTest, TheViewsAreToldOfEachFiledLine) {
    // The recorder has to exist before the lines are added, since it collects them as they are
    // filed.
    umbtest::ChatRecorder views;
    Add(" : a", 1, "Ann", 1);
    Add("b", 6, "", -1);
    Add("c", 8, "Ann", 1);
    // The type 8 line is missing here: what isn't filed isn't announced to the views.
    ASSERT_EQ(views.Texts(), (std::vector<std::string>{" : a", "b"}));
    EXPECT_EQ(views.Lines()[1].nChatType, 6);
}

TEST_F(ChatModelTest, TheCustomViewShowsOnlyTheStoredTypes) {
    plat::store::UserDefault* store = plat::store::UserDefault::getInstance();
    store->setBoolForKey("ChatCustom_Party", false);
    // The stored switches are read here, so a change in the store has to come before this call to
    // take effect.
    Chat().SetCustomOption();
    struct Case {
        int view, type;
        bool shown;
    };
    // View 11 is the custom one. It leaves out party because of the stored switch, and siege,
    // territory war, battle and race lines too; view 0 lets the same siege type through.
    const Case cases[] = {{0, 5, true},  {11, 1, true},  {11, 2, true},   {11, 3, false},  {11, 4, true},
                          {11, 6, true}, {11, 5, false}, {11, 10, false}, {11, 12, false}, {11, 13, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.view << "/" << c.type);
        EXPECT_EQ(Chat().IsChatCustomFilter(c.view, c.type), c.shown);
    }
    // The store outlives the test, so the switch is turned on again for whatever runs next.
    store->setBoolForKey("ChatCustom_Party", true);
}

TEST_F(ChatModelTest, TheTraceBufferKeepsFiftyLinesAndFlushesThemAsGeneralLines) {
    for (int i = 0; i < 60; ++i) Chat().AddBuffer("line %d", i);
    ASSERT_EQ(Chat().GetBuffer().size(), 50u);
    EXPECT_EQ(Chat().GetBuffer().front(), "line 10");
    Chat().AddBuffer("%s", std::string(3000, 'x').c_str());
    EXPECT_EQ(Chat().GetBuffer().back().size(), 1023u) << "the formatted form is cut to its 1,024 bytes";
    Chat().FlushBuffer();
    EXPECT_TRUE(Chat().GetBuffer().empty());
    const std::vector<CHAT_ITEM> general = umbtest::ChatLinesOf(CHAT_GENERAL);
    ASSERT_EQ(general.size(), 50u);
    EXPECT_EQ(general.front().strText, "line 11");
    EXPECT_EQ(general.front().strName, "");
}

TEST_F(ChatModelTest, SendPrefixesAndTheWhisperContent) {
    // Whisper, party, guild, siege and territory war types get a slash command in front. The
    // others listed pass unchanged, the battle and race types included.
    const std::pair<int, std::string> cases[] = {{0, "hi"},    {1, "hi"}, {2, "/w hi"},   {3, "/p hi"}, {4, "/g hi"},
                                                 {5, "/a hi"}, {6, "hi"}, {10, "/aw hi"}, {12, "hi"},   {13, "hi"}};
    for (const auto& [type, sent] : cases) EXPECT_EQ(CChatManager::SetMsgFromType(type, "hi"), sent) << type;
    // The stored name is put between the command and the text, so the receiver has to be set
    // before the content is asked for.
    Chat().SetWhisperUserName("Bo");
    EXPECT_EQ(Chat().GetWhisperChatContent("hey"), "/w Bo hey");
}

TEST_F(ChatModelTest, TheChatBanRefusesAndSaysWhy) {
    EXPECT_FALSE(Chat().IsChatLimitTime()) << "no ban";
    // The ban is set in two places: the player holds its length, and the chat manager runs the
    // timer.
    m_player.SetChatLimitTime(30);
    Chat().SetChatLimitTimer(30);
    EXPECT_TRUE(Chat().IsChatLimitTime());
    EXPECT_EQ(Chat().GetChatLimitTime(), 30);
    // One second past the 30 is enough to end the ban, and nobody has to clear it.
    plat::core::Clock::advance(31);
    EXPECT_FALSE(Chat().IsChatLimitTime()) << "the ban ran out";
    // The timer has already run out at this point, so -1 must be checked on the player before the
    // timer counts.
    m_player.SetChatLimitTime(-1);
    EXPECT_TRUE(Chat().IsChatLimitTime()) << "a ban without end, whatever the timer says";
    EXPECT_EQ(umbtest::ChatTextsOf(CHAT_SYSTEM).back(), "채팅을 할수 없습니다.");
}

TEST_F(ChatModelTest, InvitationsToOneNameAreSpacedAndCounted) {
    // Invitations to Bo at 0, 6 and 12 s.
    for (double at : {0.0, 6.0, 6.0}) {
        // Despite its name, at is a step here and not a time: steps of 0, 6 and 6 give the moments
        // 0, 6 and 12 s.
        plat::core::Clock::advance(at);
        // Both limits have to be open before each invitation is recorded, so a 6 s gap is long
        // enough and two earlier invitations don't yet use up the total.
        ASSERT_TRUE(Chat().IsLimitTime("Bo") && Chat().IsLimitTimeTotal("Bo"));
        Chat().RecordSendChatTime("Bo");
    }
    struct Case {
        double at;
        bool gap, total;
    };
    // At 14 s the last invitation is 2 s old and three are on record, so both limits refuse. At 18
    // s the gap of 6 s is met, but the three still count. At 45 s the newest is 33 s old and both
    // are open again.
    const Case cases[] = {{14, false, false}, {18, true, false}, {45, true, true}};
    double now = 12;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        // The clock moves by differences, so the times in the table become steps of 2, 4 and 27 s.
        plat::core::Clock::advance(c.at - now);
        now = c.at;
        EXPECT_EQ(Chat().IsLimitTime("Bo"), c.gap);
        EXPECT_EQ(Chat().IsLimitTimeTotal("Bo"), c.total);
        EXPECT_TRUE(Chat().IsLimitTime("Cy") && Chat().IsLimitTimeTotal("Cy")) << "another name is free";
    }
}

} // namespace
