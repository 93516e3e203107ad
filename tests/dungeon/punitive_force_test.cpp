// The punitive force's state from its messages (bodies written by hand): the progress replaced whole,
// the entry switch from either server, and the reward badge it lights.
#include <gtest/gtest.h>

#include "core/ResourcePath.h"
#include "dungeon/NetMsgPunitiveForce.h"
#include "dungeon/PunitiveForce.h"
#include "features/PropPunitiveForce.h"
#include "growth/deliver.h"
#include "maps/GameNoticeMng.h"
#include "support/FeatureTableWriter.h"
#include "support/RoadPackets.h"
#include "support/TempDir.h"

using namespace umbtest;

namespace {
// One punitive-force record whose clear rewards want 1, 3 and 5 clears; null when the table does not load.
CPropPunitiveForce* LoadOneRaid(umbtest::TempDir& dir) {
    SetResourcePath(dir.path().c_str());
    PropPunitiveForce raid;
    raid.recordNumber = 0;
    raid.clearRewardCount = 3;
    raid.clearRewards[0] = {1, 5431, 100};
    raid.clearRewards[1] = {3, 5431, 200};
    raid.clearRewards[2] = {5, 5431, 300};
    dir.write("configure/proppunitiveforce.dat", BuildPunitiveForceFile({raid}));
    CPropPunitiveForce* table = CPropPunitiveForce::GetInstance();
    table->SetFileName("configure/proppunitiveforce.dat");
    return table->Load() ? table : nullptr;
}
} // namespace

TEST(PunitiveForce, TheProgressAndTheEntrySwitchComeWithTheirMessages) {
    CNetMsgPunitiveForce::GetInstance()->AddMessage();
    CPunitiveForce* force = CPunitiveForce::GetInstance();
    EXPECT_EQ(Consumed(3124, Body().u8(2).u32(3).u32(0b001).u32(5).u32(0)), 17u);
    EXPECT_EQ(force->GetDungeonCount(), 2);
    EXPECT_EQ(force->GetClearCount(1), 5);
    EXPECT_TRUE(force->IsReward(0, 0));
    EXPECT_EQ(Consumed(3124, Body().u8(0)), 1u);
    EXPECT_EQ(force->GetDungeonCount(), 0) << "an empty record empties the progress";
    EXPECT_FALSE(force->IsRemainReward());
    EXPECT_EQ(Consumed(3124, Body().u8(9).u32(1)), 6u) << "nine dungeons in four bytes: the rest refused";
    EXPECT_EQ(force->GetDungeonCount(), 0);
    Deliver(3125, Body().b(true));
    EXPECT_TRUE(force->IsEnterStatus());
    Deliver(3125, Body().b(false));
    EXPECT_FALSE(force->IsEnterStatus());
    CPunitiveForce::DestroyInstance();
}

// The menu bar's badge 11 follows the progress record: lit while a clear reward is due and not taken,
// out once the record says it was taken.
TEST(PunitiveForce, TheRewardBadgeFollowsTheProgressRecord) {
    umbtest::TempDir dir;
    CPropPunitiveForce* table = LoadOneRaid(dir);
    ASSERT_NE(table, nullptr);
    CNetMsgPunitiveForce::GetInstance()->AddMessage();
    CGameNoticeMng* notices = CGameNoticeMng::GetInstance();
    notices->Init();
    const struct {
        const char* what;
        uint32_t clears, taken;
        bool lit;
    } cases[] = {{"no clear yet", 0, 0, false},
                 {"three clears, the first reward taken", 3, 0b001, true},
                 {"three clears, both rewards within reach taken", 3, 0b011, false},
                 {"five clears, all taken", 5, 0b111, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Deliver(3124, Body().u8(1).u32(c.clears).u32(c.taken));
        EXPECT_EQ(notices->GetGameNoticeType(11) == GAME_NOTICE_ON, c.lit);
    }
    CGameNoticeMng::DestroyInstance();
    CPunitiveForce::DestroyInstance();
    table->Clear();
}

// Which clear rewards are still to claim: the table's required clears against the clear count and the
// claimed flags of the progress record.
TEST(PunitiveForce, ARewardIsToClaimWhenItsClearsAreReachedAndItIsNotTaken) {
    umbtest::TempDir dir;
    CPropPunitiveForce* table = LoadOneRaid(dir);
    ASSERT_NE(table, nullptr);
    CNetMsgPunitiveForce::GetInstance()->AddMessage();
    const struct {
        unsigned clears, taken;
        bool remain;
    } cases[] = {{3, 0b001, true}, {3, 0b011, false}, {5, 0b011, true}, {5, 0b111, false}, {0, 0, false}};
    CPunitiveForce* force = CPunitiveForce::GetInstance();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.clears) + " clears, flags " + std::to_string(c.taken));
        Deliver(3124, Body().u8(1).u32(c.clears).u32(c.taken));
        EXPECT_EQ(force->IsRemainReward(0), c.remain);
        EXPECT_EQ(force->IsRemainReward(), c.remain);
        EXPECT_FALSE(force->IsRemainReward(1)) << "no record, no reward";
    }
    EXPECT_EQ(force->GetClearCount(-1), 0);
    EXPECT_EQ(force->GetClearCount(1), 0);
    // Dropped and made anew: the next instance starts empty.
    CPunitiveForce::ClearInstance();
    EXPECT_EQ(CPunitiveForce::GetInstance()->GetDungeonCount(), 0);
    CPunitiveForce::DestroyInstance();
    table->Clear();
}
