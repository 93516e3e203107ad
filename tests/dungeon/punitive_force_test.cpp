// The punitive force's state from its messages (bodies written by hand): the progress replaced whole,
// the entry switch from either server.
#include <gtest/gtest.h>

#include "dungeon/NetMsgPunitiveForce.h"
#include "dungeon/PunitiveForce.h"
#include "growth/deliver.h"
#include "support/RoadPackets.h"

using namespace umbtest;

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
