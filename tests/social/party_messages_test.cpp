// The party's messages and its questions: the member record and the position message read from bytes
// written by hand, the invitation answered in the message box, the commands and requests as the game
// server receives them, and the server's list of invitable players.
#include <map>
#include <string>
#include <vector>

#include "core/Ar.h"
#include "net/net_road_fixture.h"
#include "shell/SystemNotice.h"
#include "social/ChatBlock.h"
#include "social/MessengerParty.h"
#include "social/NetMsgParty.h"
#include "social/Party.h"
#include "social/social_stage.h"
#include "support/WindowProbe.h"
#include "ui/WndAlert.h"
#include "world/AttrCtrl.h"
#include "world/User2D.h"

using namespace nettest;
using namespace socialtest;

namespace {

// The member record of "Bo" as the server lays it out.
const Bytes kBoRecord = {0x02, 0x42, 0x6F, 0x10, 0,    0,    0, 0, 0,    0,    0,    0x1E, 0x00, 0x02,
                         0x2C, 0x01, 0,    0,    0x90, 0x01, 0, 0, 0xF4, 0x01, 0,    0,    0x01, 0x01,
                         0x70, 0,    0,    0,    0x33, 0,    0, 0, 0xFB, 0xFF, 0x2C, 0x01};

class PartyMessages : public SocialStage {
protected:
    void TearDown() override {
        CParty::DestroyInstance();
        CMessengerParty::DestroyInstance();
        CNetMsgParty::SetInviteAnswerHook(nullptr);
        SocialStage::TearDown();
    }
    // A party of id 9 led by the player, as 879 makes it.
    void Found() { Deliver(879, Body().i32(0).u32(9)); }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        CParty* party = CParty::GetInstance();
        for (int i = 0; i < party->GetCount(); ++i) names.push_back(party->GetMemberString(i));
        return names;
    }
};

TEST_F(PartyMessages, TheMemberRecordReadsEveryFieldFromTheServersBytes) {
    Bytes bytes = kBoRecord;
    CAr ar(bytes.data(), static_cast<unsigned>(bytes.size()), 1);
    CPartyMember bo;
    bo.Serialize(ar);
    EXPECT_FALSE(ar.IsShortRead());
    EXPECT_EQ(ar.GetBytesLeft(), 0u);
    EXPECT_EQ(bo.m_strName, "Bo");
    EXPECT_EQ(bo.m_idPlayer, 16u);
    EXPECT_EQ(bo.m_nLevel, 30);
    EXPECT_EQ(bo.m_nClass, 2);
    EXPECT_EQ(bo.m_nHP, 300);
    EXPECT_EQ(bo.m_nMaxHP, 400);
    EXPECT_EQ(bo.m_nBaseMaxHP, 500);
    EXPECT_TRUE(bo.m_bOnline);
    EXPECT_EQ(bo.m_objId, 0x7001u);
    EXPECT_FALSE(bo.m_bMercenary);
    EXPECT_EQ(bo.m_zoneId.m_nZone, 51u);
    EXPECT_EQ(bo.m_zoneId.m_nSubId, 0u);
    EXPECT_EQ(bo.m_vPos, CVector3(-5, 0, 300)) << "the record's coordinates are signed";
    EXPECT_EQ(bo.GetAttr(), nullptr) << "nobody in sight";
}

TEST_F(PartyMessages, JoinsPositionsAndLookupsFollowTheMessages) {
    Found();
    Bytes join = Body().b(false).str("Bo");
    join.insert(join.end(), kBoRecord.begin(), kBoRecord.end());
    Deliver(882, join);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Aria", "Bo"}));
    EXPECT_EQ(Notices(), std::vector<std::string>{"Bo님이 파티에 합류합니다."});
    CParty* party = CParty::GetInstance();
    EXPECT_TRUE(party->IsJoin("Bo"));
    EXPECT_FALSE(party->IsJoin("Cy"));
    EXPECT_EQ(party->GetMemberId("Bo"), 0x7001u);
    EXPECT_EQ(party->GetMemberId(5), 0u);
    EXPECT_EQ(party->GetMemberString(7), "");
    EXPECT_TRUE(party->SetLevel("Bo", 31));
    EXPECT_FALSE(party->SetLevel("Cy", 31));
    EXPECT_EQ(party->GetLevel("Bo"), 31);

    // The position words are unsigned: 65535 is far east, not one step west.
    Deliver(888, {0x00, 0xFF, 0xFF, 0x10, 0x00});
    EXPECT_EQ(party->GetMember(0)->m_vPos, CVector3(65535.0f, 0, 16.0f));
    // A member index outside the party changes nothing; a short body neither.
    Deliver(888, {0x05, 0x01, 0x00, 0x01, 0x00});
    Deliver(888, {0x01, 0x01, 0x00, 0x01});
    EXPECT_EQ(party->GetMember(1)->m_vPos, CVector3(-5, 0, 300));

    // A join whose record is cut short adds nobody.
    Bytes cut = Body().b(false).str("Cy");
    cut.insert(cut.end(), kBoRecord.begin(), kBoRecord.end() - 3);
    Deliver(882, cut);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Aria", "Bo"}));

    // A member's player object in sight gives its hit points and position to its record.
    CUser2D boInSight;
    boInSight.SetUserId(16);
    boInSight.GetAttr()->SetCurValue(CAttrCtrl::kHP, 250.7);
    boInSight.SetPosition(CVector3(40, 0, 80));
    party->UpdateUserData(&boInSight);
    EXPECT_EQ(party->GetMember(1)->m_nHP, 250) << "truncated";
    EXPECT_EQ(party->GetMember(1)->m_vPos, CVector3(40, 0, 80));
    party->UpdateUserData(nullptr);

    Deliver(2134, Body().str("Dee"));
    EXPECT_EQ(Notices().back(), "Dee가(이) 파티 초대를 거절하였습니다.");
}

TEST_F(PartyMessages, AnInvitationIsAnsweredThroughTheMessageBox) {
    ConnectGame();
    game.setClientPlainCodes({543});
    // Answered OK, Cancel, Block: the command, the refusal, the block request and then the refusal.
    const Bytes invite = Body().u64(0).str("Bo").str("Aria").u32(0);
    Deliver(885, invite);
    ASSERT_NE(CWndAlert::GetInstance(), nullptr);
    EXPECT_EQ(umbtest::AlertText(), "Bo 파티에서 당신을 초청하셨습니다.\n파티에 참여하시겠습니까?");
    Press(CWndAlert::ALERT_OK);
    Deliver(885, invite);
    Press(CWndAlert::ALERT_CANCEL);
    Deliver(885, invite);
    Press(CWndAlert::ALERT_BLOCK);
    // An empty inviter confirms the player's own invitation: no box.
    Deliver(885, Body().u64(0).str("").str("Bo").u32(0));
    EXPECT_EQ(CWndAlert::GetInstance(), nullptr);
    game.expectPacket(543, Body().str("/파티가입승인 "))
        .expectPacket(543, Body().str("/파티초청거절 Bo"))
        .expectPacket(2893, Body().str("Bo"))
        .expectPacket(543, Body().str("/파티초청거절 Bo"));
    SettleGame();
}

TEST_F(PartyMessages, TheQuestionsSendTheLiteralCommands) {
    ConnectGame();
    game.setClientPlainCodes({543});
    Found();
    CMessengerParty* messenger = CMessengerParty::GetInstance();
    struct Case {
        int type;
        const char* name;
        const char* question;
    };
    const Case cases[] = {
        {2, "", "정말로 파티를 탈퇴하시겠습니까?"},
        {3, "Bo", "Bo님을 파티에서 추방하시겠습니까?"},
        {4, "Bo", "Bo님에게 파티장을 위임하시겠습니까?"},
        {5, "", "정말로 파티를 해체하시겠습니까?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        messenger->SetType(c.type);
        messenger->SetMessege(nullptr, c.name);
        EXPECT_EQ(umbtest::AlertText(), c.question);
        // Cancel and Block act only on an invitation.
        Press(CWndAlert::ALERT_CANCEL);
        messenger->SetMessege(nullptr, c.name);
        Press(CWndAlert::ALERT_OK);
    }
    // A mercenary is dismissed, not exiled; the member is copied, so its leaving while the box is open
    // changes nothing.
    CPartyMember* hired = CParty::GetInstance()->AcceptChar("Hired");
    ASSERT_NE(hired, nullptr);
    hired->m_idPlayer = 0x77;
    hired->m_bMercenary = true;
    messenger->SetType(3);
    messenger->SetMessege(hired, "");
    EXPECT_EQ(umbtest::AlertText(), "Hired님을 파티에서 추방하시겠습니까?");
    CParty::GetInstance()->DestroyParty();
    Press(CWndAlert::ALERT_OK);
    // Leaving has no trailing blank: its bytes as the server reads them.
    game.expectPacket(543, {0x0D, 0x2F, 0xED, 0x8C, 0x8C, 0xED, 0x8B, 0xB0, 0xED, 0x83, 0x88, 0xED, 0x87, 0xB4})
        .expectPacket(543, Body().str("/파티추방 Bo"))
        .expectPacket(543, Body().str("/파티장변경 Bo"))
        .expectPacket(543, Body().str("/파티해체 "))
        .expectPacket(358, Body().u64(0x77));
    SettleGame();
}

TEST_F(PartyMessages, ABlockedInviterIsNeitherAskedNorAnswered) {
    CChatBlock::GetInstance()->AddBlockUser(44, "Bo");
    Deliver(885, Body().u64(0).str("Bo").str("Aria").u32(0));
    EXPECT_EQ(CWndAlert::GetInstance(), nullptr);
    CChatBlock::GetInstance()->RemoveBlockUser(44, "Bo");
}

TEST_F(PartyMessages, RequestsReachTheServerInTheEncryptingFrame) {
    ConnectGame();
    CNetMsgParty* net = CNetMsgParty::GetInstance();
    net->SendRequirePartyMemberPosition(true);
    PartyInviteMember a, b;
    a.m_idPlayer = 0x21;
    b.m_idPlayer = 0x0102030405060708ull;
    net->SendPartyInvitePossible({a, b}, true);
    net->SendPartyInviteArray({0x21, 0x22});
    net->SendPartyInviteArray({});
    game.expectPacket(2800, {0x01})
        .expectPacket(2801, Body().b(true).u16(2).u64(0x21).u64(0x0102030405060708ull))
        .expectPacket(2802, Body().u16(2).u64(0x21).u64(0x22))
        .expectPacket(2802, {0x00, 0x00});
    SettleGame();
    for (const umbtest::NetPacket& packet : game.received())
        if (packet.code != 53) { EXPECT_TRUE(packet.scrambled) << packet.code; }
}

std::vector<std::pair<bool, std::map<uint64_t, int>>>& Answers() {
    static std::vector<std::pair<bool, std::map<uint64_t, int>>> answers;
    return answers;
}

TEST_F(PartyMessages, TheInvitableListIsReadWithinItsBytes) {
    Answers().clear();
    CNetMsgParty::SetInviteAnswerHook(
        [](bool withPower, const std::map<uint64_t, int>& powers) { Answers().emplace_back(withPower, powers); });
    struct Case {
        const char* what;
        Bytes body;
        bool heard;
        bool withPower;
        std::map<uint64_t, int> powers;
    };
    const Case cases[] = {
        {"with power",
         {0x01, 0x02, 0x00, 0x21, 0, 0, 0, 0, 0, 0, 0, 0xE8, 0x03, 0, 0, 0x22, 0, 0, 0, 0, 0, 0, 0, 0x05, 0, 0, 0},
         true,
         true,
         {{0x21, 1000}, {0x22, 5}}},
        {"without", {0x00, 0x01, 0x00, 0x21, 0, 0, 0, 0, 0, 0, 0}, true, false, {{0x21, 0}}},
        {"nobody", {0x01, 0x00, 0x00}, true, true, {}},
        {"a count beyond the bytes", {0x00, 0xFF, 0xFF, 0x21, 0, 0, 0, 0, 0, 0, 0}, false, false, {}},
        {"power cut short", {0x01, 0x01, 0x00, 0x21, 0, 0, 0, 0, 0, 0, 0, 0xE8}, false, false, {}},
        {"no count", {0x01}, false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Answers().clear();
        Deliver(2801, c.body);
        ASSERT_EQ(Answers().size(), c.heard ? 1u : 0u);
        if (!c.heard) continue;
        EXPECT_EQ(Answers()[0].first, c.withPower);
        EXPECT_EQ(Answers()[0].second, c.powers);
    }
}

TEST_F(PartyMessages, AnInviteStateReachesOnlyAPlayerObject) {
    CUser2D other;
    other.SetClassType(OBJTYPE_USER);
    for (unsigned code : {885u, 2134u, 2762u, 2763u, 2801u, 2803u})
        EXPECT_EQ(CNetGameBase::GetHandler(code).m_pObject, CNetMsgParty::GetInstance()) << code << " goes elsewhere";
    Deliver(2803, {0x02}, &other);
    EXPECT_EQ(other.GetPartyInviteState(), 2);
    // Another kind of object, or none, takes nothing.
    CUser2D monster;
    monster.SetClassType(OBJTYPE_MOVER);
    Deliver(2803, {0x01}, &monster);
    EXPECT_EQ(monster.GetPartyInviteState(), 0);
    Deliver(2803, {0x01}, nullptr);
    // A list of recommended friends and a player's equipment record change nothing on screen.
    Deliver(2762, {});
    Deliver(2763, {0x01, 0, 0, 0});
    EXPECT_EQ(CWndAlert::GetInstance(), nullptr);
}

} // namespace
