// The bible war's state as the player's record and the war's messages fill it: the keep lists and
// the kept bibles' buffs, the game info and the group that does not exist.
#include <gtest/gtest.h>

#include "core/Ar.h"
#include "core/ResourcePath.h"
#include "data/PropManager.h"
#include "features/PropBibleWar.h"
#include "net/NetGameBase.h"
#include "pvp/BibleWar.h"
#include "pvp/NetMsgBibleWar.h"
#include "pvp/bible_war_fixture.h"
#include "support/FeatureTableWriter.h"
#include "support/RoadPackets.h"
#include "support/TempDir.h"
#include "world/Buff.h"
#include "world/User2D.h"

using namespace umbtest;

namespace {

void Deliver(unsigned code, Bytes body) {
    CAr ar(body.data(), static_cast<unsigned>(body.size()), 1);
    CNetGameBase::GetHandler(code).Call(ar, nullptr);
}

// A player of race 1 and two bibles whose buffs are items 5001 and 5002.
class BibleWarStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        LoadTwoBibles(m_dir);
        if (HasFatalFailure()) return;
        m_player.SetRace(1);
        m_player.ApplyActiveObj();
        CNetMsgBibleWar::GetInstance()->AddMessage();
    }
    void TearDown() override {
        CObj2D::ClearActiveObj();
        CBibleWar::DestroyInstance();
        CPropBibleWar::DestroyInstance();
        CPropManager::DestroyInstance();
    }
    bool HasBibleBuff(int index) { return m_player.GetBuff()->Find(index, 0) != nullptr; }

    TempDir m_dir;
    CUser2D m_player;
};

} // namespace

// i32 x 6 | u8 groups | per group: u8 group, u8 state, u8 count, count x (i32 bible, u8 keep race)
TEST_F(BibleWarStateTest, TheRecordBlockKeepsBiblesInTheirSlotsAndSwitchesTheirBuffs) {
    CBibleWar* war = CBibleWar::GetInstance();
    Body block;
    block.i32(9).i32(1).i32(2).i32(3).i32(4).i32(5).u8(1).u8(0).u8(0).u8(2).i32(5001).u8(1).i32(5002).u8(2);
    Bytes bytes = block;
    bytes.push_back(0xAB);
    CAr ar(bytes.data(), static_cast<unsigned>(bytes.size()), 1);
    ASSERT_TRUE(war->SerializeClient(ar));
    EXPECT_EQ(ar.GetByte(), 0xAB);
    EXPECT_EQ(war->GetbeforeGameInfo(0)->m_anMyInfo[0], 0) << "state 0 clears the player's statistics";
    EXPECT_EQ(war->GetBibleInfo(0, 0)->m_nBibleId, 5001);
    EXPECT_TRUE(war->GetBibleInfo(0, 0)->IsKeepRace(1));
    EXPECT_TRUE(war->IsBibleBuffOn());
    EXPECT_TRUE(HasBibleBuff(5001)) << "the player's race keeps it";
    EXPECT_FALSE(HasBibleBuff(5002));

    // 3206: while the war runs (state 1 or 3) the buffs are off; a slot holding another bible keeps it.
    const struct {
        int state;
        bool on;
    } states[] = {{1, false}, {2, true}, {3, false}, {0, true}};
    for (const auto& c : states) {
        SCOPED_TRACE(c.state);
        Deliver(3206, Body().u8(0).u8(c.state).u8(2).i32(5009).u8(1).i32(5002).u8(1));
        EXPECT_EQ(war->GetBibleWarState(0), c.state);
        EXPECT_EQ(war->IsBibleBuffOn(), c.on);
        EXPECT_EQ(HasBibleBuff(5001), c.on);
        EXPECT_EQ(war->GetBibleInfo(0, 0)->m_nBibleId, 5001) << "slot 0 holds another bible";
        EXPECT_EQ(war->GetBibleInfo(0, 1)->m_nKeepRace, 1) << "slot 1 holds this one";
        m_player.GetBuff()->DeleteBibleBuff();
    }
    // The record is read again at the next entry: the slots stay, the lists go.
    Bytes again = Body().i32(0).i32(0).i32(0).i32(0).i32(0).i32(0).u8(0);
    CAr second(again.data(), static_cast<unsigned>(again.size()), 1);
    ASSERT_TRUE(war->SerializeClient(second));
    EXPECT_EQ(war->GetBibleInfo(0, 1)->m_nBibleId, 5002);
    // A group count or a keep list longer than the bytes left is refused.
    for (Bytes bad : {Bytes(Body().i32(0).i32(0).i32(0).i32(0).i32(0).i32(0).u8(200)),
                      Bytes(Body().i32(0).i32(0).i32(0).i32(0).i32(0).i32(0).u8(1).u8(0).u8(0).u8(90).i32(1))}) {
        CAr cut(bad.data(), static_cast<unsigned>(bad.size()), 1);
        EXPECT_FALSE(war->SerializeClient(cut));
    }
}

TEST_F(BibleWarStateTest, AGameInfoOfGroupZeroIsReadWholeAndAnyOtherGroupIsNotApplied) {
    CBibleWar* war = CBibleWar::GetInstance();
    auto info = [](int group, int bibles) {
        Body b;
        b.u8(group).u8(1).i32(600).i32(30).b(true).u8(bibles);
        for (int n = 0; n < bibles; ++n)
            b.i32(5001 + n).u8(0).u64(0x77).i32(10).i32(20).b(false).u8(2).u64(0x100000005ULL).i32(6).i32(7);
        b.u8(2).i32(1).u8(1).i32(2).u8(2);
        for (int n = 0; n < 6; ++n) b.i32(n + 1);
        b.i32(40).i32(41).u8(1).u8(2).u8(3).u8(4);
        return Bytes(b);
    };
    Bytes other = info(1, 1);
    CAr refused(other.data(), static_cast<unsigned>(other.size()), 1);
    EXPECT_FALSE(war->OnBibleWarGameInfo(refused));
    EXPECT_EQ(war->GetCurrentGroup(), -1);

    // Thirteen bibles: the twelve slots take the first twelve, the thirteenth is read past.
    Bytes whole = info(0, 13);
    whole.push_back(0xAB);
    CAr ar(whole.data(), static_cast<unsigned>(whole.size()), 1);
    ASSERT_TRUE(war->OnBibleWarGameInfo(ar));
    EXPECT_EQ(ar.GetByte(), 0xAB);
    EXPECT_EQ(war->GetCurrentGroup(), 0);
    EXPECT_TRUE(war->IsBibleWarStart());
    const BibleWarBibleInfo* last = war->GetCurrentBibleInfo(11);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->m_nBibleId, 5012);
    EXPECT_EQ(last->m_nExtra1, 5) << "the low half of the 64-bit value";
    EXPECT_EQ(war->GetCurrentBibleInfoByUserId(0x77), war->GetCurrentBibleInfo(0));
    EXPECT_EQ(war->GetCurrentBibleInfoByUserId(0), nullptr);
    ASSERT_EQ(war->GetRegenTowerInfoArray().size(), 2u);
    EXPECT_EQ(war->GetRegenTowerInfoArray()[1].m_nOwnerRace, 2);
    EXPECT_EQ(war->GetEnterCount(1), 40);
    EXPECT_EQ(war->GetCurrnetGameInfo()->m_vecRaceInfo[2]->m_nBalanceBuff, 4);

    // Through 3204 and 3200: a game info that is not present changes nothing; a cut one stops short.
    Deliver(3204, Body().u8(0).b(false));
    EXPECT_EQ(war->GetCurrentBibleInfo(0)->m_nBibleId, 5001);
    Bytes cut = info(0, 1);
    cut.resize(cut.size() - 3);
    Deliver(3200, cut);
    EXPECT_EQ(war->GetCurrentGroup(), 0);
}
