// Party matching: the announcement line with its link (shown only to small parties, with the
// sanctuary's level unless the message names one), the join's checks in their order, the rematch
// question, and the requests as the game server receives them.
#include <string>
#include <vector>

#include "data/PropText.h"
#include "features/PropDestroyedSanctuary.h"
#include "social/ChatManager.h"
#include "social/NetMsgPartyMatch.h"
#include "social/Party.h"
#include "social/social_stage.h"
#include "support/ChatLines.h"
#include "support/FeatureTableWriter.h"
#include "support/WindowProbe.h"
#include "ui/WndAlert.h"
#include "world/World.h"
#include "world/Zone2D.h"

using namespace nettest;
using namespace socialtest;

namespace {

// Builds a small sanctuary file and a text table, then delivers server messages or calls the Send
// methods and compares chat lines, notices, alerts and packets. A text id joins the two tables: it
// gives the name shown and finds the sanctuary whose level and type apply. The ruins have both,
// the closed sanctuary has no text, and the garden has a text but no sanctuary. Texts must run
// before a message that needs a name or question.
constexpr int kRuinsText = 500, kClosedText = 501, kNoSanctuaryText = 502;

class PartyMatch : public SocialStage {
protected:
    void SetUp() override {
        SocialStage::SetUp();
        CWorld::GetInstance()->SetActZone(&m_zone);
        m_self.SetClassType(OBJTYPE_USER);
        // Two sanctuaries: the ruins (type 0, level 40, no soul) and a closed one (type 3).
        umbtest::SanctuaryFile file = umbtest::SampleSanctuaryFile(2);
        // With the soul amounts at zero, the duel and the level are what the join test has to get
        // past.
        for (auto& zone : file.zones)
            zone.record.baseSoul = 0, zone.record.costRule = 2, zone.record.band1Cost = 0, zone.record.band2Cost = 0;
        // This level gives the [Lv.40] of the announcement and is the limit that the join test
        // meets at 39 and 40.
        file.zones[0].record.dungeonKind = 0, file.zones[0].record.requiredLevel = 40,
        file.zones[0].record.eightValues[2] = kRuinsText;
        file.zones[1].record.dungeonKind = 3, file.zones[1].record.eightValues[2] = kClosedText;
        file.zoneSlots = 2;
        m_dir.write("configure/propintegrationreward.dat", umbtest::BuildSanctuaryFile(file));
        CPropDestroyedSanctuary::GetInstance()->SetFileName("configure/propintegrationreward.dat");
        // A fatal failure in SetUp skips the test body, so no test runs on an empty table.
        ASSERT_TRUE(CPropDestroyedSanctuary::GetInstance()->Load());
        m_previousDuel = CNetMsgPartyMatch::GetDuelMatchingHook();
    }
    void TearDown() override {
        CNetMsgPartyMatch::SetDuelMatchingHook(m_previousDuel);
        CPropDestroyedSanctuary::DestroyInstance();
        CPropText::DestroyInstance();
        CParty::DestroyInstance();
        // The world holds a plain pointer to m_zone, which dies with the fixture, so it is cleared
        // here.
        CWorld::GetInstance()->SetActZone(nullptr);
        SocialStage::TearDown();
    }
    // The text table with the ruins' name and, when asked, the rematch question.
    static void Texts(bool rematch) {
        CAr table;
        std::vector<std::pair<int, std::string>> texts = {{kRuinsText, "Ruins"}, {kNoSanctuaryText, "Garden"}};
        // Without this entry the rematch has no question to show, which is the case the last test
        // begins with.
        if (rematch) texts.push_back({2953, "Again?"});
        table.PutUnsigned(0);
        table.PutUnsigned(static_cast<unsigned>(texts.size()));
        for (const auto& [id, text] : texts) {
            table.PutInt(id);
            table.PutUnsigned(0);
            for (int i = 0; i < 12; ++i) table.PutBool(false);
            // The same text fills all twelve strings, so the result does not depend on which one
            // is read.
            for (int i = 0; i < 12; ++i) table.PutString(text);
        }
        int len = 0;
        unsigned char* bytes = table.GetBuffer(&len);
        // A second archive reads the written bytes back, so the table goes in through its normal
        // loader.
        CAr ar(bytes, static_cast<unsigned>(len), 1);
        CPropText::GetInstance()->Load(ar);
    }
    static Bytes Announcement(int matchId, int textId, int level) {
        return Body().u64(0).i32(matchId).str("Lea").i32(textId).u32(0).i32(0).i32(level);
    }
    // A party of that many members.
    static void PartyOf(int members) {
        CParty* party = CParty::GetInstance();
        party->CreateParty(0, 9, "Aria", kSelf, 55, 1, 0, ZoneId{}, 0);
        // Starts at 1 because CreateParty already adds the leader: PartyOf(4) gives Aria and M1 to
        // M3.
        for (int i = 1; i < members; ++i) party->AcceptChar("M" + std::to_string(i));
    }

    CZone2D m_zone;
    CNetMsgPartyMatch::DuelMatchingHook m_previousDuel = nullptr;
};

TEST_F(PartyMatch, TheAnnouncementCarriesItsLinkAndTheLevelShown) {
    Texts(false);
    struct Case {
        const char* what;
        int members, textId, level;
        const char* line; // empty: none
    };
    // Three members still see the line and four do not, which marks the limit. A level of 0 in the
    // message means none is named, while 45 replaces the sanctuary's 40.
    const Case cases[] = {
        {"the sanctuary's level", 3, kRuinsText, 0, "Lea님이 [Lv.40]Ruins 파티 매칭을 시작하였습니다."},
        {"the message's level", 0, kRuinsText, 45, "Lea님이 [Lv.45]Ruins 파티 매칭을 시작하였습니다."},
        {"no sanctuary", 0, kNoSanctuaryText, 0, "Lea님이 [Lv.0]Garden 파티 매칭을 시작하였습니다."},
        {"a party of four", 4, kRuinsText, 0, ""},
        {"no text", 0, 999, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Members left from the previous case would count towards the limit, so the party is
        // emptied first.
        CParty::GetInstance()->DestroyParty();
        if (c.members) PartyOf(c.members);
        umbtest::ChatRecorder chat;
        Deliver(2650, Announcement(77, c.textId, c.level));
        if (!*c.line) {
            EXPECT_TRUE(chat.Lines().empty());
            continue;
        }
        ASSERT_EQ(chat.Lines().size(), 1u);
        const CHAT_ITEM& line = chat.Lines()[0];
        EXPECT_EQ(line.strText, c.line);
        EXPECT_TRUE(line.bLink);
        EXPECT_EQ(line.nPartyMatch, 77) << "the match id in the party-match number";
        EXPECT_EQ(line.nLinkKind, 2);
        EXPECT_EQ(line.nZoneTextId, c.textId);
    }
}

TEST_F(PartyMatch, AJoinIsCheckedForTheDuelThenTheLevelBeforeItGoes) {
    ConnectGame();
    CNetMsgPartyMatch* match = CNetMsgPartyMatch::GetInstance();
    // One below the ruins' 40, so during the duel both checks would refuse and the notice shows
    // which comes first.
    m_self.SetLevel(39);
    // Refused without a notice, and no packet is expected for it.
    match->SendJoinPartyMatch(5, true, kClosedText); // a dungeon type that matching cannot enter
    EXPECT_TRUE(Notices().empty());
    CNetMsgPartyMatch::SetDuelMatchingHook([] { return true; });
    match->SendJoinPartyMatch(5, true, kRuinsText);
    CNetMsgPartyMatch::SetDuelMatchingHook([] { return false; });
    match->SendJoinPartyMatch(5, true, kRuinsText);
    EXPECT_EQ(Notices(),
              (std::vector<std::string>{"결투 매칭 중이므로 이용할 수 없습니다. 결투 종료 후 이용해 주시기 바랍니다.",
                                        "레벨이 되지 않아 참여 할 수 없습니다."}));
    // A level equal to the requirement is enough, so this call sends the first 2651.
    m_self.SetLevel(40);
    match->SendJoinPartyMatch(5, true, kRuinsText);
    match->SendJoinPartyMatch(9, false, 0);
    match->SendJoinPartyMatchAccept(0x21, true);
    // Ids and numbers pair by position: 0x31 goes with 7, 0x32 has no number and is left out, and
    // zeros fill the packet up to three pairs.
    match->SendJoinPartyMatchMercenary({0x31, 0x32}, {7});
    match->SendJoinPartyMatchNotEnoughSoul(4, true, 2);
    // The call below takes its match id from this field, sends 6 with its own argument 2 as the
    // last byte, then resets the field to 0.
    match->m_nPendingMatchId = 6;
    match->SendJoinPartyMatchNoSoul(2);
    EXPECT_EQ(match->m_nPendingMatchId, 0);
    game.expectPacket(2651, Body().i32(5).b(true).u8(0))
        .expectPacket(2651, Body().i32(9).b(false).u8(0))
        .expectPacket(2652, Body().u64(0x21).b(true))
        .expectPacket(2654, Body().u64(kSelf).i32(7).u64(0x31).i32(0).u64(0).i32(0).u64(0))
        .expectPacket(2645, Body().i32(4).b(true).i32(2))
        .expectPacket(2651, Body().i32(6).b(true).u8(2));
    SettleGame();
}

TEST_F(PartyMatch, TheRematchIsAskedOnlyWithItsTextAndYesSendsIt) {
    ConnectGame();
    Texts(false);
    Deliver(2655, {});
    EXPECT_EQ(CWndAlert::GetInstance(), nullptr);
    Texts(true);
    Deliver(2655, {});
    EXPECT_EQ(umbtest::AlertText(), "Again?");
    Press(CWndAlert::ALERT_YES);
    // The time for paying ran out: the box says so in place of any other.
    Deliver(2646, {});
    EXPECT_EQ(umbtest::AlertText(), "파티 매칭 시간이 지나서 파티에서 탈퇴되었습니다.");
    // Read and dropped: the names of those short of soul, within their bytes.
    Deliver(3006, Body().u16(2).str("Bo").str("Cy"));
    // The count claims 65535 names and one byte follows, so reading has to stop at the end of the
    // body.
    Deliver(3006, {0xFF, 0xFF, 0x01});
    // Two rematch messages came in, but one answer goes out, from the box that was shown.
    game.expectPacket(2655, {0x01});
    SettleGame();
}

} // namespace
