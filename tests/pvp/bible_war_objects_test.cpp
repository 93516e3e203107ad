// The bible war's world objects as the factory makes them, on surrounding records written here by hand:
// the regen tower hidden until its owner is known and its race effects, the bible towers glowing while
// their bible rests at home, the statues following their race's buff counts (two a race at most), the
// handling and occupy messages, and the per-frame update that leaves hidden effects alone.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Ar.h"
#include "core/ResourcePath.h"
#include "data/PropManager.h"
#include "features/PropBibleWar.h"
#include "growth/deliver.h"
#include "net/NetGameBase.h"
#include "pvp/BibleWar.h"
#include "pvp/BibleWarObjects.h"
#include "pvp/NetMsgBibleWar.h"
#include "pvp/bible_war_fixture.h"
#include "render/AniSpritePack.h"
#include "support/FeatureTableWriter.h"
#include "support/RoadPackets.h"
#include "support/SpriteFixtures.h"
#include "support/TempDir.h"
#include "support/ZoneFixture.h"
#include "world/Factory.h"
#include "world/User2D.h"
#include "world/World.h"
#include "world/Zone2D.h"

using namespace umbtest;

namespace {

// The trigger controller's part of a surrounding record at (x, z): no AI, no attributes, no trigger,
// active.
Body& Base(Body& body, int x) {
    // Fields go out in the order SerializeAround takes them in, each at a fixed width, so one
    // added or resized here shifts everything after it. The reference to the same Body comes back
    // so that a test can chain its class's own tail, such as the tower number, owner and handling
    // flag.
    return body.u16(7)
        .u16(42)
        .i16(static_cast<short>(x))
        .i16(100)
        .str("o")
        .u8(0)
        .b(true)
        .u8(0)
        .b(false)
        .b(false)
        .b(true);
}

// Sets the player, the zone and the message handlers up together, because a message may reach an
// object directly as its target or through the war's state with no target given.
class BibleWarObjectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        LoadTwoBibles(m_dir);
        // A fatal failure inside LoadTwoBibles returns from that helper alone, so SetUp has to
        // look for it and stop by itself.
        if (HasFatalFailure()) return;
        SprPackSpec looping = GridSprPack(4, 1, 64);
        looping.sections[0].playMode = 2;
        const std::string pack = BuildSprPack(looping);
        // One pack serves all ten names, so the tests tell effects apart by their index and not by
        // their picture. The files are written before any object is made.
        for (const char* name :
             {"s_bw_regen_tower_occupy.bin", "s_bw_s_regen_tower_occupy.bin", "s_bw_v_regen_tower_occupy.bin",
              "s_bw_nomal_lokel_mark_01.bin", "s_bw_nomal_lokel_activation.bin", "s_bw_nomal_lokel_activation01.bin",
              "s_bw_v_buff_statue.bin", "s_bw_v_buff_statue01.bin", "s_bw_s_buff_statue.bin",
              "s_bw_s_buff_statue01.bin"})
            m_dir.write(std::string("sprite/") + name, pack);
        ASSERT_TRUE(LoadPlainZone(m_zone));
        // The type is set before the zone becomes the active one, so whatever looks the active
        // zone up finds a bible war zone.
        m_zone.SetInstanceType(CZone2D::kInstanceBibleWar);
        CWorld::GetInstance()->SetActZone(&m_zone);
        m_player.SetRace(1);
        m_player.ApplyActiveObj();
        CNetMsgBibleWar::GetInstance()->AddMessage();
    }
    void TearDown() override {
        // The zone is reset first, while the war and the property tables its objects draw on still
        // exist. The world and the active object hold pointers to fixture members, which must be
        // cleared before those members die.
        m_zone.Reset();
        CWorld::GetInstance()->SetActZone(nullptr);
        CObj2D::ClearActiveObj();
        CBibleWar::DestroyInstance();
        CPropBibleWar::DestroyInstance();
        CPropManager::DestroyInstance();
    }
    // An object of the class type read from its record and standing in the zone.
    template <class T> T* Make(int classType, const Bytes& around) {
        auto* obj = dynamic_cast<T*>(CFactory::CreateObj(classType));
        // The ASSERT macros need a function returning void, so a wrong class is reported here and
        // null handed back for the test to check.
        EXPECT_NE(obj, nullptr) << classType;
        if (!obj) return nullptr;
        Read(obj, around);
        EXPECT_TRUE(m_zone.AddObj(obj));
        return obj;
    }
    // The record must be used up exactly: a short read or a byte left over means that the writer
    // and the reader disagree on the layout. The cast is unchecked, so obj has to be a CCtrl2D.
    // Calling it again on a standing object plays a later record for it.
    static void Read(CObj2D* obj, const Bytes& around) {
        BodyReader in(around);
        static_cast<CCtrl2D*>(obj)->SerializeAround(in.ar);
        EXPECT_FALSE(in.ar.IsShortRead());
        EXPECT_EQ(in.ar.GetBytesLeft(), 0u);
    }
    // An effect that is missing counts as not shown, so a false here does not prove that the
    // effect exists.
    static std::vector<bool> Shown(const CBibleWarObject* obj, int effects) {
        std::vector<bool> shown;
        for (int n = 0; n < effects; ++n) shown.push_back(obj->GetEffect(n) && obj->GetEffect(n)->isVisible());
        return shown;
    }
    // A game info of group 0: bible 5001 kept by `keep` (dropped or carried as asked), the races' buffs.
    static Bytes GameInfo(int keep, bool dropped, unsigned long long carrier, int command1, int balance1) {
        // State 1 is a running war. One bible follows, then a tower count of 0, six statistics and
        // two entry counts, and last the command and balance counts of race 1 and of race 2, the
        // latter both 0. The carrier's race is 2 whenever a carrier is given.
        Body b;
        b.u8(0).u8(1).i32(600).i32(30).b(false).u8(1);
        b.i32(5001).u8(keep).u64(carrier).i32(10).i32(20).b(dropped).u8(carrier ? 2 : 0).u64(0).i32(0).i32(0);
        b.u8(0);
        for (int n = 0; n < 6; ++n) b.i32(0);
        b.i32(0).i32(0).u8(command1).u8(balance1).u8(0).u8(0);
        return b;
    }

    TempDir m_dir;
    CZone2D m_zone;
    CUser2D m_player;
};

} // namespace

TEST_F(BibleWarObjectsTest, TheRegenTowerIsHiddenUntilItsOwnerIsKnownAndShowsItsRacesEffect) {
    auto record = [](int owner, bool handling) -> Bytes {
        Body body;
        return Base(body, 10).i32(3).i32(owner).b(handling);
    };
    auto* tower = Make<CBibleRegenTower>(32, record(-1, false));
    ASSERT_NE(tower, nullptr);
    EXPECT_FALSE(tower->isVisible()) << "no owner yet";
    // Counted after the first read, so that the later reads of the same tower can be held against
    // it.
    const size_t children = tower->getChildrenCount();
    // Effect 0 follows the handling flag, effects 1 and 2 the owning race: owner 2 under handling
    // gives {true, false, true}. The cases run on one tower in turn, so each read must also put
    // out what the one before it lit.
    struct Case {
        int owner;
        bool handling;
        int ownerRead;
        std::vector<bool> shown;
    } cases[] = {
        {0, false, 0, {false, false, false}},  {1, false, 1, {false, true, false}},
        {2, true, 2, {true, false, true}},     {7, true, 0, {true, false, false}}, // a race past the two reads as none
        {-9, false, 0, {false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.owner);
        Read(tower, record(c.owner, c.handling));
        EXPECT_TRUE(tower->isVisible()) << "an owner of 0 or more shows it again";
        EXPECT_EQ(tower->m_nOwnerRace, c.ownerRead);
        EXPECT_EQ(tower->m_nTowerId, 3);
        EXPECT_EQ(Shown(tower, 3), c.shown);
        EXPECT_EQ(tower->getChildrenCount(), children) << "no second set of effects";
    }
    // Occupying changes the owner and redraws nothing; a handling change then redraws.
    Deliver(3210, Body().u8(1), tower);
    // The last case left owner 0 and all three effects dark, so effect 1 still being dark shows
    // that 3210 stored the race without drawing it.
    EXPECT_EQ(tower->m_nOwnerRace, 1);
    EXPECT_EQ(Shown(tower, 3), (std::vector<bool>{false, false, false}));
    Deliver(3207, Body().b(true).u8(33), tower);
    EXPECT_FALSE(tower->m_bHandling) << "a class byte not the target's changes nothing";
    // This redraw also picks up the owner stored by 3210: handling lights effect 0 and owner 1
    // lights effect 1.
    Deliver(3207, Body().b(true).u8(32), tower);
    EXPECT_EQ(Shown(tower, 3), (std::vector<bool>{true, true, false}));
}

TEST_F(BibleWarObjectsTest, ABibleTowerGlowsOnlyWhileItsBibleRestsInItsRacesTower) {
    auto record = [](int race, int bible) -> Bytes {
        Body body;
        return Base(body, 20).u8(race).i32(bible).b(true);
    };
    auto* home = Make<CBibleTower>(33, record(1, 5001));
    auto* away = Make<CBibleTower>(33, record(2, 5001));
    auto* unknown = Make<CBibleTower>(33, record(1, 5009));
    auto* empty = Make<CBibleTower>(33, record(1, 0));
    ASSERT_TRUE(home && away && unknown && empty);
    EXPECT_EQ(unknown->GetEffect(0), nullptr) << "a bible without a setting row gets no effects";
    EXPECT_FALSE(empty->isVisible());
    // Shown reads a missing effect as dark, so the dark cases below mean something only once the
    // effects are known to exist.
    ASSERT_NE(home->GetEffect(2), nullptr);

    // A tower glows when the keeping race is its own and the bible is neither dropped nor carried.
    // In the last case race 1 still keeps it, yet carrier 0x77 alone darkens the home tower.
    struct Case {
        int keep;
        bool dropped;
        unsigned long long carrier;
        bool homeGlows, awayGlows;
    } cases[] = {{1, false, 0, true, false},
                 {2, false, 0, false, true},
                 {1, true, 0, false, false},
                 {1, false, 0x77, false, false}};
    // A 3208 change names its bible by number and gives no slot, so a game info has to put 5001 in
    // a slot first.
    Deliver(3204, Body().u8(0).b(true).raw(GameInfo(1, false, 0, 0, 0)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keep * 10 + c.dropped);
        Body change;
        change.i32(5001)
            .u8(c.keep)
            .u64(c.carrier)
            .i32(10)
            .i32(20)
            .b(c.dropped)
            .u8(c.carrier ? 2 : 0)
            .u64(0)
            .i32(0)
            .i32(0);
        Deliver(3208, change);
        EXPECT_EQ(Shown(home, 3), std::vector<bool>(3, c.homeGlows));
        EXPECT_EQ(Shown(away, 3), std::vector<bool>(3, c.awayGlows));
    }
}

TEST_F(BibleWarObjectsTest, StatuesFollowTheirRacesBuffCountsTwoAtMost) {
    auto record = [](int race, int x) -> Bytes {
        Body body;
        return Base(body, x).u8(race);
    };
    Deliver(3204, Body().u8(0).b(true).raw(GameInfo(1, false, 0, 0, 0)));
    std::vector<CBibleStatue*> balance;
    // All three belong to race 1 and are added in this order, which decides the two that light up
    // below.
    for (int x : {30, 40, 50}) balance.push_back(Make<CBibleBalance>(35, record(1, x)));
    auto* command = Make<CBibleCommand>(34, record(1, 60));
    auto* stranger = Make<CBibleBalance>(35, record(9, 70));
    ASSERT_TRUE(command && stranger && balance[2]);
    EXPECT_EQ(stranger->m_nRace, 0) << "a race past the two reads as none";
    EXPECT_FALSE(stranger->isVisible());
    EXPECT_EQ(Shown(balance[2], 2), (std::vector<bool>{false, false})) << "no buffs left";

    // The flag picks the count, false for balance and true for command; the race and the new count
    // follow.
    Deliver(3212, Body().b(false).u8(1).u8(2));
    EXPECT_EQ(CBibleWar::GetInstance()->GetCurrnetGameInfo()->m_vecRaceInfo[1]->m_nBalanceBuff, 2);
    EXPECT_EQ(Shown(balance[0], 2), (std::vector<bool>{true, true}));
    EXPECT_EQ(Shown(balance[1], 2), (std::vector<bool>{true, true}));
    EXPECT_EQ(Shown(balance[2], 2), (std::vector<bool>{false, false})) << "the walk stops after two statues";
    EXPECT_EQ(Shown(command, 2), (std::vector<bool>{false, false})) << "a balance count redraws no command statue";
    Deliver(3212, Body().b(true).u8(1).u8(1));
    EXPECT_EQ(Shown(command, 2), (std::vector<bool>{true, true}));
    Deliver(3212, Body().b(true).u8(3).u8(1)); // no such race: nothing
    Deliver(3212, Body().b(false).u8(1).u8(0));
    EXPECT_EQ(Shown(balance[0], 2), (std::vector<bool>{false, false}));
}

TEST_F(BibleWarObjectsTest, HiddenEffectsStandStillWhileShownOnesAdvance) {
    Body body;
    auto* tower = Make<CBibleRegenTower>(32, Base(body, 10).i32(1).i32(1).b(false));
    ASSERT_NE(tower, nullptr);
    CAniSpritePack* occupy = tower->GetEffect(0);
    CAniSpritePack* race = tower->GetEffect(1);
    ASSERT_TRUE(occupy && race);
    ASSERT_FALSE(occupy->isVisible());
    ASSERT_TRUE(race->isVisible());
    const float hiddenFrame = occupy->GetFrame();
    const float shownFrame = race->GetFrame();
    // Five steps make half a second in all. The shown effect must end on another frame than it
    // began with, so the total must not bring its animation round to the start.
    for (int n = 0; n < 5; ++n) tower->OnUpdate(0.1f);
    EXPECT_EQ(occupy->GetFrame(), hiddenFrame);
    EXPECT_NE(race->GetFrame(), shownFrame);
}

TEST_F(BibleWarObjectsTest, RegenTowerNumbersOutsideTheListChangeNothing) {
    Body info;
    // The two towers carry the numbers 11 and 12, but 3209 addresses them by their place counted
    // from 1: number 2 below changes element 1. Hence 0, 3 and -1 all fall outside this list.
    info.u8(0).u8(1).i32(0).i32(0).b(false).u8(0).u8(2).i32(11).u8(0).i32(12).u8(0);
    for (int n = 0; n < 6; ++n) info.i32(0);
    info.i32(0).i32(0).u8(0).u8(0).u8(0).u8(0);
    Deliver(3204, Body().u8(0).b(true).raw(info));
    CBibleWar* war = CBibleWar::GetInstance();
    ASSERT_EQ(war->GetRegenTowerInfoArray().size(), 2u);
    for (int number : {0, 3, -1}) Deliver(3209, Body().i32(number).u8(2));
    EXPECT_EQ(war->GetRegenTowerInfoArray()[0].m_nOwnerRace, 0);
    EXPECT_EQ(war->GetRegenTowerInfoArray()[1].m_nOwnerRace, 0);
    Deliver(3209, Body().i32(2).u8(2));
    EXPECT_EQ(war->GetRegenTowerInfoArray()[1].m_nOwnerRace, 2);
    Deliver(3209, Body().i32(1).u8(200));
    EXPECT_EQ(war->GetRegenTowerInfoArray()[0].m_nOwnerRace, 0) << "a race past the two reads as none";
    Deliver(3198, Body().u8(0).b(true));
    EXPECT_TRUE(war->GetbeforeGameInfo(0)->m_bBossLive);
    // The user number takes 8 bytes, the two single bytes 2 and the five integers 20, which makes
    // 30; the string "a" adds 2 more.
    EXPECT_EQ(Consumed(3211, Body().u64(1).str("a").u8(1).u8(2).i32(1).i32(2).i32(3).i32(4).i32(5)), 32u);
}
