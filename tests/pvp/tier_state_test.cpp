// Tier points and PvP records: their login blocks on bytes written here by hand from their layout, the
// kinds' cap of 100 records, pages and time texts; the tier messages (medals, tier info, the race war,
// PvP records, wanted marks, the race's win) addressed to the player, to another or to nothing; and the
// tier requests as the game server receives them.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/Ar.h"
#include "data/LocalText.h"
#include "effects/HitEffect.h"
#include "features/PropRaceMission.h"
#include "platform/scene/director.h"
#include "platform/scene/scene.h"
#include "pvp/NetMsgTier.h"
#include "pvp/TierPoint.h"
#include "pvp/TierPvP.h"
#include "pvp/pvp_fixture.h"
#include "social/ChatManager.h"
#include "support/FeatureTableWriter.h"
#include "support/HitEffectPack.h"
#include "support/NoticeHook.h"
#include "world/HitDisplay.h"
#include "world/LoginRecordBlocks.h"
#include "world/User2D.h"
#include "world/Wallet.h"
#include "world/World.h"
#include "world/Zone2D.h"
#include "world/ZoneLayer2D.h"

using namespace nettest;
using namespace umbtest;

namespace {

// One PvP record: i64 time | u32 class | u32 level | str name | str guild | u16 mark | bool kill | bool wanted.
Body& Record(Body& body, long long time, const std::string& name, bool kill) {
    // Only the time, the name and the kill flag differ between records; class 3, level 40, guild
    // Owls and mark 7 are fixed. The fields are appended to the given body, so several records can
    // follow one another in one block.
    return body.i64(time).u32(3).u32(40).str(name).str("Owls").u16(7).b(kill).b(false);
}

// Wallet, tier points and PvP records live in singletons that outlast a test, so this fixture
// resets them around each one. The tests feed the handlers directly and then read those singletons
// back.
class TierState : public pvptest::PvPMessageTest {
protected:
    void SetUp() override {
        PvPMessageTest::SetUp();
        CWallet::GetInstance()->SetTierValue(0);
    }
    void TearDown() override {
        CTierPvP::GetInstance()->Init();
        CTierPoint::DestroyInstance();
        CWallet::GetInstance()->SetTierValue(0);
        PvPMessageTest::TearDown();
    }
    // Straight to the handler, addressed to `obj` (or to nothing).
    static void Deliver(uint16_t code, const Bytes& body, CObj2D* obj = nullptr) {
        // No connection is involved: the handler registered for the code reads the bytes from a
        // local reader. A body may be shorter than its message needs, which is how the cut records
        // are tested.
        BodyReader in(body);
        CNetGameBase::GetHandler(code).Call(in.ar, obj);
    }
    // A missing system list gives the same empty result as a list without lines, so a case that
    // expects no chat line passes either way.
    static std::vector<std::string> SystemLines() {
        std::vector<std::string> texts;
        if (const ChatList* list = CChatManager::GetInstance()->GetChatList(CHAT_SYSTEM))
            for (const CHAT_ITEM& line : *list) texts.push_back(line.strText);
        return texts;
    }
    static CTierPvP* PvP() { return CTierPvP::GetInstance(); }
    // The live badge numbers of the hit effects, by colour.
    static std::vector<std::pair<uint32_t, uint32_t>> Badges() {
        // Elements not in use and effects other than badges are passed over, so what is left can
        // be compared as a whole with a case's expected pairs.
        std::vector<std::pair<uint32_t, uint32_t>> badges;
        for (const HitElem* e : CHitEffect::GetInstance()->GetElems())
            if (e->m_use && e->m_type == CHitEffect::BADGE) badges.emplace_back(e->m_value, e->m_color);
        return badges;
    }
};

} // namespace

TEST_F(TierState, TheLoginBlocksAreReadExactly) {
    // Tier points: group 2, level 4, exp, weekly points, weekly exp; the next block's byte follows.
    BodyReader points(Body().u8(2).u8(4).u32(1234).u32(56).u32(78).u8(0xAB));
    ASSERT_TRUE(ReadLoginBlock(ELoginBlock::kTierPoints, points.ar));
    EXPECT_EQ(points.ar.GetByte(), 0xAB);
    EXPECT_EQ(m_self.GetTierLevel().GetGroup(), 2);
    EXPECT_EQ(m_self.GetTierLevel().GetLevel(), 4);
    EXPECT_EQ(CTierPoint::GetInstance()->GetExp(), 1234u);
    EXPECT_EQ(CTierPoint::GetInstance()->GetWeekPoint(), 56);
    EXPECT_EQ(CTierPoint::GetInstance()->GetWeekExp(), 78);

    // PvP records: two deaths, one kill, the wanted flag; sorted newest first.
    Body pvp;
    // The deaths come first behind their own count, then the kills behind theirs. The times 100,
    // 300 and 200 are out of order on purpose: sorted together they give 300, 200, 100, which puts
    // the kill between the two deaths.
    pvp.u8(2);
    Record(pvp, 100, "Old", false);
    Record(pvp, 300, "New", false);
    pvp.u8(1);
    Record(pvp, 200, "Prey", true);
    pvp.b(true).u8(0xCD);
    BodyReader records(pvp);
    ASSERT_TRUE(ReadLoginBlock(ELoginBlock::kTierPvP, records.ar));
    EXPECT_EQ(records.ar.GetByte(), 0xCD);
    EXPECT_TRUE(m_self.IsTierWanted());
    ASSERT_EQ(PvP()->GetPvPInfo().size(), 3u);
    EXPECT_EQ(PvP()->GetPvPInfo()[0]->m_strName, "New");
    EXPECT_EQ(PvP()->GetPvPInfo()[1]->m_strName, "Prey");
    EXPECT_EQ(PvP()->GetPvPInfo()[1]->m_nGuildMark, 7);
    EXPECT_EQ(PvP()->GetLastPvP()->m_strName, "New");
    // The argument picks the kind, false for deaths. The oldest death is the one of time 100, and
    // the kill of time 200 is left out of the count of 2.
    EXPECT_EQ(PvP()->GetOldPvP(false)->m_strName, "Old");
    EXPECT_EQ(PvP()->GetCount(false), 2);

    // The smallest block: no records, not wanted.
    BodyReader empty(Body().u8(0).u8(0).b(false));
    ASSERT_TRUE(ReadLoginBlock(ELoginBlock::kTierPvP, empty.ar));
    EXPECT_TRUE(PvP()->GetPvPInfo().empty());
    EXPECT_FALSE(m_self.IsTierWanted());
    EXPECT_EQ(PvP()->GetMaxPage(0), 1);
    EXPECT_EQ(PvP()->GetLastPvP(), nullptr);

    // A record with both names empty is its smallest: it fits the bytes exactly.
    BodyReader smallest(Body().u8(1).i64(9).u32(0).u32(0).str("").str("").u16(0).b(false).b(false).u8(0).b(false));
    ASSERT_TRUE(ReadLoginBlock(ELoginBlock::kTierPvP, smallest.ar));
    EXPECT_EQ(PvP()->GetPvPInfo().size(), 1u);

    // A count the bytes cannot hold stops the record there.
    Body cut;
    // 200 records are claimed and one follows. The read fails and the list ends up empty: neither
    // the one complete record nor the record loaded just before stays behind.
    cut.u8(200);
    Record(cut, 1, "A", false);
    BodyReader claimed(cut);
    EXPECT_FALSE(ReadLoginBlock(ELoginBlock::kTierPvP, claimed.ar));
    EXPECT_TRUE(PvP()->GetPvPInfo().empty());
}

TEST_F(TierState, EachKindKeepsItsHundredNewestRecords) {
    // The body of 3080 starts with a kill flag of its own, and the record behind it carries the
    // flag again; both are given the same value here.
    auto add = [](long long time, bool kill) {
        Body body;
        body.b(kill);
        Record(body, time, kill ? "K" : "D", kill);
        Deliver(3080, body);
    };
    // Times 1 to 100 fill the deaths to their cap. The kill of time 1000 comes on top, and the
    // death flag these adds raised is cleared so that the next death can be seen to raise it.
    for (int i = 1; i <= 100; ++i) add(i, false);
    add(1000, true);
    PvP()->ClearPvPDeath();
    EXPECT_EQ(PvP()->GetCount(false), 100);
    add(500, false); // overwrites the death of time 1
    EXPECT_EQ(PvP()->GetCount(false), 100);
    // The cap counts each kind by itself: 100 deaths and 1 kill make 101 entries in the common
    // list.
    EXPECT_EQ(PvP()->GetPvPInfo().size(), 101u);
    EXPECT_EQ(PvP()->GetOldPvP(false)->m_nTime, 2);
    EXPECT_EQ(PvP()->GetPvPInfo()[0]->m_nTime, 1000) << "the kill stays, the list newest first";
    EXPECT_TRUE(PvP()->GetPvPDeath()) << "an overwriting death raises the flag too";
    PvP()->ClearPvPDeath();
    // With the flag cleared again, a kill must leave it down; only the count of kills grows, to 2.
    add(1001, true);
    EXPECT_FALSE(PvP()->GetPvPDeath());

    struct Page {
        int type, pages;
    };
    // Seven records fill a page and a started page counts. Type 0 has 100 deaths, 14 full pages
    // and one of 2; type 1 has 2 kills; type 2 has all 102 records, 14 full pages and one of 4.
    for (const Page& p : {Page{0, 15}, Page{1, 1}, Page{2, 15}})
        EXPECT_EQ(PvP()->GetMaxPage(p.type), p.pages) << p.type;
    // A record shorter than its fields is dropped whole.
    Deliver(3080, Body().b(true).i64(5));
    EXPECT_EQ(PvP()->GetCount(true), 2);
}

TEST_F(TierState, TheTimeTextCountsTheHoursFromOneToTwelve) {
    struct Case {
        int hour, minute;
        const char* text;
    };
    // Hours 0 and 12 both print as 12 and differ only in AM and PM, while 23 becomes 11. Hour 11
    // with minute 0 covers the last hour of the morning and the padded minutes.
    for (const Case& c :
         {Case{0, 5, "AM 12:05"}, Case{12, 5, "PM 12:05"}, Case{23, 59, "PM 11:59"}, Case{11, 0, "AM 11:00"}}) {
        tm at{};
        // tm_year counts from 1900 and tm_mon from 0, so month 2 and day 7 print as 03-07. The
        // year does not appear in the text.
        at.tm_year = 126;
        at.tm_mon = 2;
        at.tm_mday = 7;
        at.tm_hour = c.hour;
        at.tm_min = c.minute;
        // A negative value lets mktime find out itself whether daylight saving applies. The time
        // is built from local fields, so the expected text does not depend on the time zone of the
        // machine.
        at.tm_isdst = -1;
        CPvPInfo record;
        record.m_nTime = static_cast<int64_t>(mktime(&at));
        record.SetTimeString();
        EXPECT_EQ(record.m_strTime, std::string("03-07 ") + c.text);
    }
}

TEST_F(TierState, MedalsRaiseABadgeAChatLineOrANotice) {
    // The numbers' images and the zone layer they rise on.
    m_dir.write("interface/hit_effect.bin", umbtest::BuildHitEffectPack());
    CZoneLayer2D* layer = CZoneLayer2D::create();
    ASSERT_NE(layer, nullptr);
    plat::scene::Director::getInstance()->getRunningScene()->addChild(layer);
    m_self.SetZone(&m_zone);
    // The message carries the new balance, not the change, so the test needs a known starting
    // balance. The cases build on one another: 1000 to 2500 is a gain of 1,500, and 2500 to 500 a
    // spending of 2,000.
    CWallet::GetInstance()->SetTierValue(1000);
    // A case gives the balance sent and what must follow from it: the wallet's value, the chat
    // lines, the notices and the badges. Empty lists are checked too, so a message shown in the
    // wrong place fails.
    struct Case {
        const char* name;
        bool addressed;
        unsigned balance;
        uint64_t wallet;
        std::vector<std::string> lines, notices;
        std::vector<std::pair<uint32_t, uint32_t>> badges; // value, colour
    };
    const Case cases[] = {
        {"a gain",
         true,
         2500,
         2500,
         {LocalText("%s 계급 훈장을 획득하였습니다.", "1,500")},
         {},
         {{1500, CHitDisplay::HITCOLOR_GREEN}}},
        {"the same balance", true, 2500, 2500, {}, {}, {}},
        {"a spending",
         true,
         500,
         500,
         {},
         {LocalText("%s 계급 훈장을 사용되었습니다.", "2,000")},
         {{2000, CHitDisplay::HITCOLOR_RED}}},
        {"addressed to nothing", false, 9000, 500, {}, {}, {}},
    };
    // The number grows with each message, from 11 to 14, so a message whose weekly points were not
    // stored would leave the value of the one before and be noticed.
    int week = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Chat, notices and effects are emptied before each message, so what is found afterwards
        // comes from this case alone. The wallet is left as it is, since the next case starts from
        // its balance.
        CChatManager::GetInstance()->ClearAllList();
        Notices().clear();
        CHitEffect::DestroyInstance();
        Deliver(3073, Body().u32(c.balance).u32(static_cast<unsigned>(++week)), c.addressed ? &m_self : nullptr);
        EXPECT_EQ(CWallet::GetInstance()->GetTierValue(), c.wallet);
        EXPECT_EQ(CTierPoint::GetInstance()->GetWeekPoint(), week)
            << "the weekly points are stored whoever is addressed";
        EXPECT_EQ(SystemLines(), c.lines);
        EXPECT_EQ(Notices(), c.notices);
        EXPECT_EQ(Badges(), c.badges);
    }
    // The effects are taken down before the layer they rise on, and the player's zone is unset
    // before the test ends.
    CHitEffect::DestroyInstance();
    layer->removeFromParentAndCleanup(true);
    m_self.SetZone(nullptr);
    // 3072 has no body. It sets the weekly points, 14 after the last case, back to 0.
    Deliver(3072, {});
    EXPECT_EQ(CTierPoint::GetInstance()->GetWeekPoint(), 0);
}

TEST_F(TierState, TierAndWantedMarksGoToTheAddressedPlayerOnly) {
    CUser2D other;
    other.SetUserId(0x77);
    Deliver(3075, Body().u8(3).u8(5), &other);
    EXPECT_EQ(other.GetTierLevel().GetGroup(), 3);
    Deliver(3075, Body().u8(1).u8(1));
    EXPECT_EQ(m_self.GetTierLevel().GetGroup(), 0) << "addressed to nothing, nothing is read";
    Deliver(3083, Body().b(true), &other);
    EXPECT_TRUE(other.IsTierWanted());
    EXPECT_FALSE(m_self.IsTierWanted());

    // Tier info: a change of level alone keeps the old values as the before-values.
    m_self.SetTierLevel(2, 3);
    // Group 2 and level 3 are what the player already has. Storing them as before-values would
    // make a repeated message look like a change of tier.
    Deliver(3074, Body().u8(2).u8(3).u32(10).u32(11).u32(12));
    EXPECT_EQ(m_self.GetTierLevel().GetBeforeLevel(), 0) << "no change, nothing kept";
    // Only the level changes, from 3 to 4, yet both before-values are set: level 3 and group 2.
    Deliver(3074, Body().u8(2).u8(4).u32(10).u32(11).u32(12));
    EXPECT_EQ(m_self.GetTierLevel().GetBeforeLevel(), 3);
    EXPECT_EQ(m_self.GetTierLevel().GetBeforeGroup(), 2);
    EXPECT_EQ(CTierPoint::GetInstance()->GetWeekExp(), 12);

    // The race war is stored as read.
    Deliver(3078, Body().u8(1).u8(2).i32(60).i32(120).i32(300).i32(400));
    EXPECT_EQ(CTierPoint::GetInstance()->GetRaceWar().m_nTotalPoint[2], 400);
    // The timer is already running when it is read, hence the tolerance of half a second around
    // 120.
    EXPECT_NEAR(CTierPoint::GetInstance()->GetRaceWar().m_Timer2.GetRemainingTime(), 120, 0.5);
    // 3079 brings the two totals alone. They are stored from index 1 on, and index 0 stays 0.
    Deliver(3079, Body().i32(5).i32(6));
    EXPECT_EQ(CTierPoint::GetInstance()->GetRaceWar().m_nTotalPoint[1], 5);
    EXPECT_EQ(CTierPoint::GetInstance()->GetRaceWar().m_nTotalPoint[0], 0);
}

TEST_F(TierState, ARaceMissionRewardShowsItsRecordsValues) {
    std::vector<PropRaceMission> missions = SampleRaceMissions(2);
    missions[0].rewardItem = 500;
    missions[0].rewardCount = 2;
    missions[0].gold = 100;
    missions[0].tierPoints = 7;
    missions[0].expFactor = 0;
    missions[1].rewardItem = 0;
    missions[1].rewardCount = 3;
    m_dir.write("configure/propracemission.dat", BuildRaceMissionFile(missions));
    CPropRaceMission::GetInstance()->SetFileName("configure/propracemission.dat");
    ASSERT_TRUE(CPropRaceMission::GetInstance()->Load());
    // The fields start at -1, a value none of the expected results has, so a field left unset
    // would show.
    struct Shown {
        std::vector<std::pair<int, int>> items;
        int gold = -1, exp = -1, tierPoints = -1, tierExp = -1;
    };
    // The hook is a lambda without captures, which can still use a static local. Being static, the
    // list outlives the test body and has to be emptied at the start of a repeated run.
    static std::vector<Shown> shown;
    shown.clear();
    const CNetMsgTier::RaceMissionRewardHook before = CNetMsgTier::SetRaceMissionRewardHook(
        [](const std::vector<std::pair<int, int>>& items, int gold, int exp, int tierPoints, int tierExp) {
            shown.push_back({items, gold, exp, tierPoints, tierExp});
        });
    // The body is a mission id and an amount of tier exp. The items, the gold and the tier points
    // come from the mission's record, while the 40 passes through to the hook as sent.
    Deliver(3161, Body().u16(1).i32(40));
    Deliver(3161, Body().u16(2).i32(41));
    Deliver(3161, Body().u16(99).i32(42)); // no record: nothing shown
    // The hook and the mission table are shared by the whole program, so the hook found before is
    // put back and the table emptied ahead of the checks, where a failed ASSERT would leave the
    // test early.
    CNetMsgTier::SetRaceMissionRewardHook(before);
    CPropRaceMission::GetInstance()->Clear();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].items, (std::vector<std::pair<int, int>>{{500, 2}}));
    EXPECT_EQ(shown[0].gold, 100);
    EXPECT_EQ(shown[0].exp, 0) << "an exp rate of 0 gives no exp";
    EXPECT_EQ(shown[0].tierPoints, 7);
    EXPECT_EQ(shown[0].tierExp, 40);
    // The second mission has a count of 3 but item id 0, and the id decides.
    EXPECT_TRUE(shown[1].items.empty()) << "no item without an item id";
    EXPECT_EQ(shown[1].tierExp, 41);
}

TEST_F(TierState, TierRequestsReachTheServer) {
    ConnectGame();
    CNetMsgTier* net = CNetMsgTier::GetInstance();
    // Pages below 1 are raised to 1: the requests for 0 and -3 both leave with page 1, and 4 goes
    // out unchanged. On the wire the filter flag comes before the page.
    net->SendTierWantedList(0, false);
    net->SendTierWantedList(-3, true);
    net->SendTierWantedList(4, false);
    net->SendTierWantedInfo(0x0102030405060708ull);
    net->SendRaceInfo();
    net->SendTierExp(5);
    // 3084 brings a help call and sets its state to 1. Answering it with false sends one zero byte
    // as 3085 and sets the state back to 0 at once, without waiting for the server.
    Deliver(3084, Body().i32(9).u16(0).u16(0).u16(1).str("A").u16(2).str("B").b(true));
    ASSERT_EQ(CTierPoint::GetInstance()->GetTierHelpCall().m_nState, 1);
    net->SendTierHelpCallMove(false);
    EXPECT_EQ(CTierPoint::GetInstance()->GetTierHelpCall().m_nState, 0);
    game.expectPacket(3082, Body().b(false).i32(1))
        .expectPacket(3082, Body().b(true).i32(1))
        .expectPacket(3082, Body().b(false).i32(4))
        .expectPacket(3060, Body().u64(0x0102030405060708ull))
        .expectPacket(3077, {})
        .expectPacket(3085, {0x00});
    EXPECT_TRUE(Settle(game));
}
