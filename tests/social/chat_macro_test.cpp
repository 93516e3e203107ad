// The battle chat macros: five records read from hand-written bytes (also when cut short), a press sent
// as the battle's own message, the server's confirmation through the battlefield's handler, and the
// bible war's battle-command line.
#include "social/ChatMacroMgr.h"

#include <string>
#include <vector>

#include "chat_window_stage.h"
#include "core/Ar.h"
#include "pvp/BibleWar.h"

using namespace umbtest;

namespace {

// The fixture adds the macro manager to the chat window stage. Records can be fed in as raw bytes
// through Read or arrive over the stage's game connection, and both end up in the one vector that
// Texts reads.
class ChatMacroTest : public ChatWindowStage {
protected:
    void TearDown() override {
        // The manager is a singleton, so the macros and battle type of one test would otherwise
        // reach the next.
        CChatMacroMgr::DestroyInstance();
        ChatWindowStage::TearDown();
    }
    static CChatMacroMgr& Macros() { return *CChatMacroMgr::GetInstance(); }
    static void Read(const Bytes& bytes) {
        Bytes copy = bytes;
        CAr ar(copy.data(), static_cast<unsigned>(copy.size()), 1);
        Macros().SerializeClient(ar);
    }
    // The texts keep the record order, so an empty string marks a record without text and not a
    // missing one.
    static std::vector<std::string> Texts() {
        std::vector<std::string> texts;
        for (const CChatMacroInfo& macro : *Macros().GetBattleFieldChatVector()) texts.push_back(macro.strText);
        return texts;
    }
};

TEST_F(ChatMacroTest, ReadsFiveRecordsFromTheBytes) {
    // u8 number | bool flag | str text, five times, no count.
    Read({1, 1, 3, 'a', 't', 'k', 2, 0, 0, 3, 0, 0, 4, 1, 0, 5, 0, 2, 'g', 'o'});
    ASSERT_EQ(Macros().GetBattleFieldChatVector()->size(), 5u);
    // Each text starts with its length byte: 3 before atk, 0 for the empty ones, 2 before go. The
    // empty records stay in the vector, so a macro's position is fixed.
    EXPECT_EQ(Texts(), (std::vector<std::string>{"atk", "", "", "", "go"}));
    const CChatMacroInfo& first = Macros().GetBattleFieldChatVector()->front();
    EXPECT_EQ(first.byNumber, 1);
    EXPECT_TRUE(first.bFlag);
    EXPECT_TRUE((*Macros().GetBattleFieldChatVector())[3].bFlag);

    // Cut short in the third record: still five, the rest empty.
    Read({7, 0, 1, 'x', 8, 1, 0, 9, 0});
    ASSERT_EQ(Macros().GetBattleFieldChatVector()->size(), 5u);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"x", "", "", "", ""}));
    EXPECT_EQ((*Macros().GetBattleFieldChatVector())[1].byNumber, 8);
    // The bytes end after the 9 and the 0, before the third text's length. The unfinished record
    // is left blank as a whole, so its number is 0 and not 9.
    EXPECT_EQ((*Macros().GetBattleFieldChatVector())[2].byNumber, 0);
    // Even with no bytes at all there are five records, and the earlier text is not needed to fill
    // them.
    Read({});
    EXPECT_EQ(Macros().GetBattleFieldChatVector()->size(), 5u);
}

TEST_F(ChatMacroTest, APressGoesAsItsBattlesMessage) {
    struct Case {
        int channel, number;
        const char* text;
        uint16_t code;
        Bytes body;
    };
    // The battle type picks the message and its form. The battlefield sends the number and a text,
    // but the text is kept for number 0 and dropped for 4. Siege and territory war send the number
    // alone, even when a text is given.
    const Case cases[] = {
        {CChatMacroMgr::CHANNEL_BATTLEFIELD, 3, "", 2734, Body().u8(3).str("")},
        {CChatMacroMgr::CHANNEL_BATTLEFIELD, 0, "go", 2734, Body().u8(0).str("go")},
        {CChatMacroMgr::CHANNEL_BATTLEFIELD, 4, "dropped", 2734, Body().u8(4).str("")},
        {CChatMacroMgr::CHANNEL_SIEGE, 2, "x", 1402, Body().u8(2)},
        {CChatMacroMgr::CHANNEL_AGITWAR, 0, "x", 2979, Body().u8(0)},
    };
    // Without a battle nothing goes.
    Macros().SendMacroChat(1, "");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        Macros().SetType(c.channel);
        Macros().SendMacroChat(c.number, c.text);
    }
    // The press made before a type was set would be the first packet here, and every comparison by
    // index would then be off by one.
    const std::vector<NetPacket> got = Received(std::size(cases));
    ASSERT_EQ(got.size(), std::size(cases));
    for (size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].code, cases[i].code);
        EXPECT_EQ(got[i].body, cases[i].body);
    }
}

TEST_F(ChatMacroTest, TheServersConfirmationReplacesTheMacros) {
    // This packet carries the same five records as the hand-written bytes, but comes in over the
    // game connection, so the routing to the battlefield's handler is tested too.
    m_game.push({{2733, Body()
                            .u8(1)
                            .b(false)
                            .str("left")
                            .u8(2)
                            .b(true)
                            .str("right")
                            .u8(3)
                            .b(false)
                            .str("")
                            .u8(4)
                            .b(false)
                            .str("")
                            .u8(5)
                            .b(false)
                            .str("hold")}});
    // m_pInstance is looked at first, so the wait doesn't go on to GetInstance and front() while
    // there is no manager.
    ASSERT_TRUE(AnsweredUntil([] { return CChatMacroMgr::m_pInstance && Texts().front() == "left"; }));
    EXPECT_EQ(Texts(), (std::vector<std::string>{"left", "right", "", "", "hold"}));
}

TEST_F(ChatMacroTest, BattleCommandLinesGoOnlyInABibleWarZone) {
    // The zone has no bible war type yet, so this line must not be sent. If it were, it would be
    // the first packet, ahead of "charge".
    SendChatLine(CHAT_COMMAND, "outside");
    m_zone.SetInstanceType(CZone2D::kInstanceBibleWar);
    SendChatLine(CHAT_COMMAND, "charge");
    const std::vector<NetPacket> got = Received(1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].code, 3214);
    // The group is asked of the war object and not written as a number, because the body carries
    // whatever group is current.
    const int group = CBibleWar::GetInstance()->GetCurrentGroup();
    EXPECT_EQ(got[0].body, Bytes(Body().u8(static_cast<uint8_t>(group)).str("charge")));
    // The zone type goes back to 0 before the stage is taken down.
    m_zone.SetInstanceType(0);
}

} // namespace
