// The party model: its lookups, the leader swap, exiles and joins by name, the party record read from
// the wire (a short one keeps the members read before the cut), a member's own object's data, and the
// start and end of a party with the field alarm's party button.
#include "social/Party.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Ar.h"
#include "menus/WndAlramField.h"
#include "messages/NetGame.h"
#include "support/RoadPackets.h"
#include "ui/ui_node_fixture.h"
#include "world/AttrCtrl.h"
#include "world/User2D.h"
#include "world/Zone2D.h"

namespace {

// A member record: string name | u64 user id | u16 level | u8 class | u32 HP | u32 maximum | u32 base
// maximum | bool online | u32 object id | bool mercenary | u16 zone | u16 sub-id | i16 x | i16 z.
void PutMember(umbtest::Body& body, const std::string& name, uint64_t userId, int level) {
    body.str(name).u64(userId).u16(static_cast<unsigned>(level)).u8(3).u32(50).u32(80).u32(100).b(true).u32(0);
    body.b(false).u16(4).u16(1).i16(-20).i16(300);
}

// A party record of id 9 with the members named, in order.
umbtest::Bytes Record(const std::vector<std::string>& names) {
    umbtest::Body body;
    body.u8(0).u32(9).u8(1).u32(2).u16(static_cast<unsigned>(names.size()));
    for (size_t i = 0; i < names.size(); ++i) PutMember(body, names[i], 100 + i, 10 + static_cast<int>(i));
    body.u8(5).u8(1);
    return body;
}

std::vector<std::string> Names(const CParty& party) {
    std::vector<std::string> names;
    for (int i = 0; i < party.GetCount(); ++i) names.push_back(party.GetMember(i)->m_strName);
    return names;
}

class PartyTest : public ::testing::Test {
protected:
    void TearDown() override { CParty::DestroyInstance(); }
    CParty& Read(const umbtest::Bytes& bytes) {
        std::vector<uint8_t> copy(bytes);
        CAr ar(copy.data(), static_cast<unsigned>(copy.size()), 1);
        CParty::GetInstance()->Serialize(ar);
        return *CParty::GetInstance();
    }
};

TEST_F(PartyTest, TheRecordFillsTheMembersInOrderWithEveryField) {
    CParty& party = Read(Record({"Ann", "Bo", "Cy"}));
    EXPECT_EQ(Names(party), (std::vector<std::string>{"Ann", "Bo", "Cy"}));
    EXPECT_EQ(CParty::GetParty(), &party);
    EXPECT_EQ(party.m_idParty, 9u);
    EXPECT_EQ(party.m_nShareMethod, 1);
    EXPECT_EQ(party.m_nRevivalCount, 2);
    EXPECT_EQ(party.m_nItemGrade, 5);
    EXPECT_EQ(party.m_nBelongingType, 1);
    const CPartyMember* bo = party.GetMemberWithUserId(101);
    ASSERT_NE(bo, nullptr);
    EXPECT_EQ(bo->m_strName, "Bo");
    EXPECT_EQ(bo->m_nLevel, 11);
    EXPECT_EQ(bo->m_nClass, 3);
    EXPECT_EQ(bo->m_nHP, 50);
    EXPECT_EQ(bo->m_nMaxHP, 80);
    EXPECT_EQ(bo->m_nBaseMaxHP, 100);
    EXPECT_TRUE(bo->m_bOnline);
    EXPECT_EQ(bo->m_zoneId.m_nZone, 4u);
    EXPECT_EQ(bo->m_zoneId.m_nSubId, 1u);
    EXPECT_EQ(bo->m_vPos, CVector3(-20, 0, 300)) << "signed coordinates";
    EXPECT_EQ(bo->m_nSex, 0) << "not on the wire";
    EXPECT_EQ(party.GetLeader(), "Ann");
}

TEST_F(PartyTest, ARecordCutShortKeepsTheMembersReadBeforeTheCut) {
    const umbtest::Bytes whole = Record({"Ann", "Bo", "Cy"});
    // Cut inside the third member's record.
    CParty& party = Read(umbtest::Bytes(whole.begin(), whole.end() - 12));
    EXPECT_EQ(Names(party), (std::vector<std::string>{"Ann", "Bo"}));
    // A record of no members keeps its id: in a party of nobody.
    Read(Record({}));
    EXPECT_EQ(party.GetCount(), 0);
    EXPECT_NE(CParty::GetParty(), nullptr);
    EXPECT_TRUE(party.IsLeader("")) << "the leader of nobody is an empty name";
}

TEST_F(PartyTest, LeaderExileAndJoinWorkByNameAndLeaveTheLeaderInPlace) {
    CParty& party = Read(Record({"Ann", "Bo", "Cy"}));
    struct Case {
        const char* name;
        bool changed;
        std::vector<std::string> after;
    };
    for (const Case& c : {Case{"Ann", false, {"Ann", "Bo", "Cy"}}, Case{"Zed", false, {"Ann", "Bo", "Cy"}},
                          Case{"Cy", true, {"Cy", "Bo", "Ann"}}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(party.SetLeader(c.name), c.changed);
        EXPECT_EQ(Names(party), c.after);
    }
    EXPECT_FALSE(party.ExileChar("Cy")) << "the leader is not exiled";
    EXPECT_FALSE(party.ExileChar("Zed"));
    EXPECT_TRUE(party.ExileChar("Bo"));
    EXPECT_EQ(Names(party), (std::vector<std::string>{"Cy", "Ann"}));
    EXPECT_EQ(party.AcceptChar("Ann"), nullptr) << "already a member";
    ASSERT_NE(party.AcceptChar("Dee"), nullptr);
    EXPECT_EQ(Names(party), (std::vector<std::string>{"Cy", "Ann", "Dee"}));
    EXPECT_EQ(party.GetMember(3), nullptr);
    EXPECT_EQ(party.GetMember(-1), nullptr);
    EXPECT_EQ(party.GetLevel(7), 0);
}

TEST_F(PartyTest, TheEndOfAPartyKeepsItsGradeRuleAndRevivalsAndClearsTheRest) {
    CParty& party = Read(Record({"Ann", "Bo"}));
    party.DestroyParty();
    EXPECT_EQ(CParty::GetParty(), nullptr);
    EXPECT_EQ(party.GetCount(), 0);
    EXPECT_EQ(party.m_idParty, 0u);
    EXPECT_EQ(party.m_nShareMethod, 0);
    EXPECT_EQ(party.m_nBelongingType, 0);
    EXPECT_EQ(party.m_nItemGrade, 3);
    EXPECT_EQ(party.m_nRevivalCount, 2);
}

TEST_F(PartyTest, AMembersObjectGivesItsHitPointsPlaceAndTheZoneWithItsSubId) {
    CParty& party = Read(Record({"Ann", "Bo"}));
    CZone2D zone;
    zone.SetZoneId(9);
    CUser2D bo;
    bo.SetUserId(101);
    bo.SetZone(&zone);
    bo.InitPosition(CVector3(120, 0, 340));
    bo.GetAttr()->SetCurValue(CAttrCtrl::kHP, 77);
    const ZoneId entered = g_NetGame.m_ZoneId;
    g_NetGame.m_ZoneId = ZoneId{9, 3};
    party.UpdateUserData(&bo);
    g_NetGame.m_ZoneId = entered;
    const CPartyMember* member = party.GetMemberWithUserId(101);
    ASSERT_NE(member, nullptr);
    EXPECT_EQ(member->m_nHP, 77);
    EXPECT_EQ(member->m_vPos, CVector3(120, 0, 340));
    EXPECT_EQ(member->m_zoneId.m_nZone, 9u);
    EXPECT_EQ(member->m_zoneId.m_nSubId, 3u) << "the record's sub-id 1 is not kept";
}

// The field alarm list's party button: a party made shows it, its end hides it; a party object made with
// its first member leaves it as it is.
class PartyAlarm : public UiNodeTest {
protected:
    void SetUp() override {
        UiNodeTest::SetUp();
        m_pAlarms = CWndAlramField::create();
        ASSERT_NE(m_pAlarms, nullptr);
        scene->addChild(m_pAlarms);
    }
    void TearDown() override {
        CParty::DestroyInstance();
        if (m_pAlarms) m_pAlarms->removeFromParentAndCleanup(true);
        UiNodeTest::TearDown();
    }
    CWndAlramField* m_pAlarms = nullptr;
};

TEST_F(PartyAlarm, APartyMadeShowsThePartyButtonItsEndHidesItAndAPartyObjectLeavesIt) {
    CParty* party = CParty::GetInstance();
    party->CreateParty(0, 5, "Ann", 100, 30, 2, 1, ZoneId{4, 1}, 0x70);
    EXPECT_TRUE(m_pAlarms->IsPartyAlarmBtnVisible());
    ASSERT_EQ(party->GetCount(), 1);
    EXPECT_TRUE(party->GetMember(0)->m_bOnline);
    party->DestroyParty();
    EXPECT_FALSE(m_pAlarms->IsPartyAlarmBtnVisible());

    const CParty other(1, 6, "Bo", 101, 20, 3, 0, ZoneId{7, 2}, 0x71);
    EXPECT_FALSE(m_pAlarms->IsPartyAlarmBtnVisible()) << "the party object leaves the button";
    EXPECT_EQ(other.m_nPartyType, 1);
    EXPECT_EQ(other.m_idParty, 6u);
    EXPECT_EQ(other.m_nItemGrade, 3);
    ASSERT_EQ(other.GetCount(), 1);
    const CPartyMember* bo = other.GetMember(0);
    EXPECT_EQ(bo->m_strName, "Bo");
    EXPECT_EQ(bo->m_idPlayer, 101u);
    EXPECT_EQ(bo->m_nLevel, 20);
    EXPECT_EQ(bo->m_nClass, 3);
    EXPECT_TRUE(bo->m_bOnline);
    EXPECT_EQ(bo->m_zoneId.m_nSubId, 2u);
    EXPECT_EQ(bo->m_objId, 0x71u);
}

} // namespace
