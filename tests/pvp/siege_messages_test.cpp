// The siege's messages on bodies written here by hand from their layout: the sides and the defending
// guild, the application, the chat lines in their side colours, the members' markers, the siege dungeon
// and the holding guild's reward mail; and the requests as the game server receives them.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Ar.h"
#include "data/LocalText.h"
#include "guild/Guild.h"
#include "guild/GuildManager.h"
#include "messages/NetGameHooks.h"
#include "pvp/NetMsgSiege.h"
#include "pvp/pvp_fixture.h"
#include "social/ChatManager.h"
#include "support/NoticeHook.h"
#include "ui/WndAlert.h"
#include "world/Siege.h"
#include "world/User2D.h"
#include "world/UserAddInfo.h"
#include "world/World.h"
#include "world/Zone2D.h"

using namespace nettest;
using namespace umbtest;

namespace {

// Feeds siege messages to their handlers and checks where each result lands: the user object, the
// guild record, the global siege manager, the marker map, the chat list, a notice or the alert
// box. JoinGuild supplies the members and the rank that several of these results depend on. The
// last test turns round and compares the requests sent over a connection with the expected
// packets. The siege manager is a global, so it is replaced by a new one before and after each
// test.
class SiegeMessages : public pvptest::PvPMessageTest {
protected:
    void SetUp() override {
        PvPMessageTest::SetUp();
        g_SiegeManager = CSiegeManager();
    }
    void TearDown() override {
        g_SiegeManager = CSiegeManager();
        PvPMessageTest::TearDown();
    }
    // The player's guild with the player at `rank` and two more members.
    void JoinGuild(int rank) {
        CGuild* guild = CGuild::GetInstance();
        // Clearing first lets a test call this again with another rank, as the zone-entry loop
        // does.
        guild->ClearGuild();
        guild->m_nGuildId = kGuild;
        // The player must stay first in this list, because the guild is created with that member
        // and the others are added to it afterwards.
        for (auto [id, name, r] :
             {std::tuple<uint64_t, const char*, int>{kSelf, "Ann", rank}, {0x21, "Bo", 1}, {0x22, "Cy", 2}}) {
            auto member = std::make_unique<CGuildMember>();
            member->m_idUser = id;
            member->m_strName = name;
            member->m_nAuthority = r;
            if (id == kSelf)
                CGuildManager::GetInstance()->CreateGuild(guild, std::move(member));
            else
                guild->AddGuildMember(std::move(member));
        }
    }
    // This overload hides the base class's Lines(int), hence the qualified call.
    static std::vector<CHAT_ITEM> Lines() { return PvPMessageTest::Lines(CHAT_SIEGE); }
};

} // namespace

TEST_F(SiegeMessages, SidesAndTheDefendingGuildReachTheirOwners) {
    JoinGuild(1);
    CUser2D other;
    other.SetUserId(0x21);
    Deliver(1384, Body().u8(1), &m_self);
    EXPECT_EQ(m_self.GetSiegeType(), 1);
    EXPECT_EQ(CGuild::GetInstance()->m_nTerritoryStatus, 1) << "the guild record keeps the player's side";
    Deliver(1384, Body().u8(3), &other);
    EXPECT_EQ(other.GetSiegeType(), 3);
    EXPECT_EQ(m_self.GetSiegeType(), 1);
    // With no object given, the message goes through the connection's dispatch as a whole packet,
    // the code's two bytes in front of the body.
    Deliver(1384, Body().u8(3));
    EXPECT_EQ(m_self.GetSiegeType(), 1) << "a side addressed to nothing changes nothing";

    // An empty name is not stored as it is: a localized text takes its place.
    Deliver(1391, Body().str(""));
    EXPECT_EQ(g_SiegeManager.m_strDefenceGuildName, LocalText("수성길드없음"));
    Deliver(1391, Body().str("Owls"));
    EXPECT_EQ(g_SiegeManager.m_strDefenceGuildName, "Owls");
    Deliver(1393, Body().u64(0x0102030405060708ull));
    EXPECT_EQ(g_SiegeManager.m_idDefenceLeader, 0x0102030405060708ull);
    Deliver(1378, Body().u32(41));
    EXPECT_EQ(g_SiegeManager.m_nGuildMemberCount, 41);

    // The same message reports both outcomes, true for success and false for failure, and the
    // notices are compared in that order.
    Deliver(21011, Body().b(true));
    Deliver(21011, Body().b(false));
    EXPECT_EQ(Notices(),
              (std::vector<std::string>{LocalText("성공적으로 영토획득"),
                                        LocalText("이미 등록되어 있거나 기타 이유로 공성전 수비 등록 실패")}));
    Deliver(21012, Body().u64(1).u32(2).u16(3).u16(4).u16(5));
    EXPECT_EQ(BoxText(), LocalText("신청이 완료되었습니다."));
}

TEST_F(SiegeMessages, ChatLinesShowToTheirSidesInTheirColours) {
    struct Case {
        const char* name;
        int playerSide;
        uint16_t code;
        Bytes body;
        std::string text; // empty: nothing shown
        plat::core::Color3B colour;
    };
    // Side 1 lines are {255, 130, 130} and side 3 lines {160, 160, 255}, whichever side the player
    // is on. In 1402 the last flag limits a macro to the sender's side: from side 3 with the flag
    // set, a player of side 3 sees it and one of side 1 does not.
    const Case cases[] = {
        {"a defender's line", 1, 1109, Body().str("Bo").u32(5).str("hold").u8(1), " : hold", {255, 130, 130}},
        {"an attacker's line", 1, 1109, Body().str("Bo").u32(5).str("push").u8(3), " : push", {160, 160, 255}},
        {"a line of side 2", 1, 1109, Body().str("Bo").u32(5).str("x").u8(2), "", {}},
        {"a player outside the siege", 0, 1109, Body().str("Bo").u32(5).str("x").u8(1), "", {}},
        {"a macro to both sides",
         1,
         1402,
         Body().str("Bo").u32(5).str("go").u8(3).b(false),
         LocalText("[ 공성 ]") + "Bo : go",
         {160, 160, 255}},
        {"a macro to the own side",
         3,
         1402,
         Body().str("Bo").u32(5).str("go").u8(3).b(true),
         LocalText("[ 공성 ]") + "Bo : go",
         {160, 160, 255}},
        {"a macro to the other side", 1, 1402, Body().str("Bo").u32(5).str("go").u8(3).b(true), "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each case, so the line count below speaks of this message alone.
        CChatManager::GetInstance()->ClearAllList();
        m_self.SetSiegeType(c.playerSide);
        Deliver(c.code, c.body);
        const std::vector<CHAT_ITEM> lines = Lines();
        ASSERT_EQ(lines.size(), c.text.empty() ? 0u : 1u);
        if (c.text.empty()) continue;
        EXPECT_EQ(lines[0].strText, c.text);
        // Chat keeps the sender in its own field and starts the text with " : ", while a macro
        // writes the sender into the text and leaves the name empty.
        EXPECT_EQ(lines[0].strName, c.code == 1109 ? "Bo" : "");
        EXPECT_EQ(lines[0].colour.r, c.colour.r);
        EXPECT_EQ(lines[0].colour.b, c.colour.b);
        if (c.code == 1109) { EXPECT_NE(lines[0].strPrefix, "") << "the side's mark"; }
    }
}

TEST_F(SiegeMessages, MarkersAreNamedByTheGuildsMembersAndBoundedByTheBytes) {
    JoinGuild(1);
    // A u16 count, then for each member a u64 id and two i32 coordinates. The id 0x99 is not in
    // the guild that JoinGuild made.
    Deliver(1401, Body().u16(3).u64(0x21).i32(10).i32(-20).u64(0x22).i32(30).i32(40).u64(0x99).i32(1).i32(2));
    // Held by reference, so the checks after the later messages see the current map and not a
    // copy.
    const auto& markers = CNetMsgSiege::GetInstance()->GetMemberMarkers();
    ASSERT_EQ(markers.size(), 3u);
    EXPECT_EQ(markers.at("Bo").fY, -20.0f);
    EXPECT_EQ(markers.at("Cy").fX, 30.0f);
    EXPECT_EQ(markers.at("").nWord, -1) << "a member no longer listed goes under an empty name";
    // A count the bytes cannot hold leaves the markers as they were.
    Deliver(1401, Body().u16(500).u64(0x21).i32(1).i32(1));
    EXPECT_EQ(markers.size(), 3u);
    // A count of zero is a valid message and empties the map, unlike the count of 500 with bytes
    // for one member.
    Deliver(1401, Body().u16(0));
    EXPECT_TRUE(markers.empty());
}

TEST_F(SiegeMessages, TheRewardMailFlagFlipsOnlyWhenTheReceivedFlagChanges) {
    struct Step {
        bool received, badge;
    };
    // Each value is sent twice in a row: a badge flipped by every message would differ between the
    // two, but it must stay the same.
    for (const Step& s : {Step{false, true}, Step{false, true}, Step{true, false}, Step{true, false}}) {
        Deliver(1405, Body().u32(9).b(s.received));
        EXPECT_EQ(g_SiegeManager.m_bRewardMailBadge, s.badge);
    }
    CObj2D::ClearActiveObj();
    // The last flag read was true, so this false would raise the badge if it were read.
    Deliver(1405, Body().u32(9).b(false));
    EXPECT_FALSE(g_SiegeManager.m_bRewardMailBadge) << "without a player nothing is read";

    m_self.ApplyActiveObj();
    JoinGuild(1);
    // The message names no member; the flag goes to the player's own record and Bo's stays unset.
    Deliver(1397, Body().b(true));
    EXPECT_TRUE(CGuild::GetInstance()->FindGuildMember(kSelf)->m_bSiegeDungeonReward);
    EXPECT_FALSE(CGuild::GetInstance()->FindGuildMember(0x21)->m_bSiegeDungeonReward);
    // The enter count is the second i32, so the body that stops after the first leaves the 4 in
    // place.
    Deliver(1395, Body().i32(0).i32(4));
    EXPECT_EQ(CGuildManager::GetInstance()->m_nSiegeDungeonEnterCount, 4);
    Deliver(1395, Body().i32(0));
    EXPECT_EQ(CGuildManager::GetInstance()->m_nSiegeDungeonEnterCount, 4) << "a cut answer stores nothing";
}

TEST_F(SiegeMessages, RequestsReachTheServerWithTheirIdListsCut) {
    ConnectGame();
    CNetMsgSiege* net = CNetMsgSiege::GetInstance();
    std::vector<unsigned long long> none;
    std::vector<unsigned long long> many;
    for (unsigned long long id = 1; id <= 300; ++id) many.push_back(id);
    // The expected list is a count byte followed by the ids, 1 + 255 * 8 = 2041 bytes. One byte
    // counts no further than 255, so ids 256 to 300 are cut.
    Bytes first255{255};
    for (unsigned long long id = 1; id <= 255; ++id) {
        Body one;
        one.u64(id);
        // Converted once into a named object, so that begin and end below belong to the same
        // bytes.
        const Bytes b = one;
        first255.insert(first255.end(), b.begin(), b.end());
    }
    net->SendSiegeGuildEquipInfo(none); // nothing goes
    net->SendSiegeGuildEquipInfo(many);
    // Unlike the equipment request, an empty list is still sent here, as a single zero count byte.
    net->SendSiegeRewardMail(none);
    net->SendSiegeRewardMail(many);
    // The argument does not travel: 1381 is expected with an empty body.
    net->SendSiegeMainInfo(77);
    net->SendSiegeChatMacro(4);
    net->SendSiegeAddAttackGuild(9);
    net->SendSiegeDungeonEnter(true);
    auto* info = CUserAddInfo::GetInstance();
    ASSERT_NE(info, nullptr);
    info->SetDataClientReAlert(6, false);
    net->SendSiegeWorshipReward();
    info->SetDataClientReAlert(6, true);
    net->SendSiegeWorshipReward(); // told already: a notice, nothing sent
    EXPECT_EQ(Notices().size(), 1u);

    // The reward mail goes on entering a zone only for the holding guild's leader.
    struct Who {
        int side, rank;
    };
    // The first has the rank but the wrong side, the second the side but rank 8; only the third,
    // side 1 with rank 9, sends the single 1405 expected last.
    for (const Who& w : {Who{3, 9}, Who{1, 8}, Who{1, 9}}) {
        JoinGuild(w.rank);
        m_self.SetSiegeType(w.side);
        netgame::JoinedZone(100, "");
    }
    // Listed in the order of the calls above; the empty equipment list and the repeated worship
    // request have no entry.
    game.expectPacket(1382, first255)
        .expectPacket(1404, {0x00})
        .expectPacket(1404, first255)
        .expectPacket(1381, {})
        .expectPacket(1402, {0x04})
        .expectPacket(21012, Body().u32(9))
        .expectPacket(1395, {0x01})
        .expectPacket(1407, {0x06})
        .expectPacket(1405, {});
    EXPECT_TRUE(Settle(game));
    for (const NetPacket& p : game.received()) EXPECT_TRUE(p.scrambled) << p.code;
}
