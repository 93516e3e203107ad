// Constellations and spirit summons in outline: the constellation record read from bytes written by
// hand, the open rule, the spirit record, and the messages consumed without effect.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Ar.h"
#include "growth/Constellation.h"
#include "growth/NetMsgConstellation.h"
#include "growth/NetMsgSpiritSummon.h"
#include "growth/deliver.h"
#include "net/NetGameBase.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "support/RoadPackets.h"

using namespace umbtest;

namespace {

class ConstellationTest : public ::testing::Test {
protected:
    void TearDown() override { CConstellationMgr::DestroyInstance(); }
    static CConstellationMgr* Stars() { return CConstellationMgr::GetInstance(); }
};

} // namespace

TEST_F(ConstellationTest, TheRecordKeepsTheStarsItCanHoldAndStaysAligned) {
    Body record;
    record.u16(5);
    record.u8(0).u8(0).u8(2).u8(7).u8(8);         // constellation 0, star 0, level 2
    record.u8(3).u8(11).u8(10).raw(Bytes(10, 9)); // 3/11 at the top level
    record.u8(12).u8(0).u8(1).u8(5);              // constellation 12: dropped
    record.u8(1).u8(4).u8(11).raw(Bytes(11, 1));  // level 11: dropped
    record.u8(1).u8(0).u8(0);                     // level 0
    record.u8(0xAB);
    BodyReader in(record);
    ASSERT_TRUE(Stars()->Serialize(in.ar));
    EXPECT_EQ(in.ar.GetByte(), 0xAB) << "the dropped entries are consumed whole";
    EXPECT_EQ(Stars()->GetLevel(0, 0), 2);
    EXPECT_EQ(Stars()->GetConstellation(0, 0)->m_Data[1], 7);
    EXPECT_EQ(Stars()->GetConstellation(0, 0)->m_Data[2], 8);
    EXPECT_TRUE(Stars()->IsMaxLevel(3, 11));
    EXPECT_EQ(Stars()->GetLevel(1, 4), 0);
    EXPECT_EQ(Stars()->GetTotalLevel(), 12);
    EXPECT_EQ(Stars()->GetMaxConstellation(), 3);
    EXPECT_EQ(Stars()->GetConstellation(12, 0), nullptr);
    EXPECT_EQ(Stars()->GetConstellation(0, -1), nullptr);

    const struct {
        int constellation, star;
        bool open;
    } open[] = {
        {0, 0, true},   // the first star
        {0, 1, true},   // after a star with a level
        {0, 2, false},  // after a star without one
        {3, 11, false}, // at the top level
        {4, 0, true},   // star 11 of constellation 3 has a level
        {1, 0, false},  // star 11 of constellation 0 has none
        {12, 0, false}, // missing
    };
    for (const auto& o : open)
        EXPECT_EQ(Stars()->IsOpen(o.constellation, o.star), o.open) << o.constellation << "/" << o.star;

    Stars()->ConstellationComplete(0, 2, 1, 44);
    EXPECT_EQ(Stars()->GetLevel(0, 2), 1);
    EXPECT_EQ(Stars()->GetConstellation(0, 2)->m_Data[1], 44);
    EXPECT_EQ(Stars()->GetTotalLevel(), 13);
    Stars()->ConstellationComplete(0, 2, 40, 1); // no such level
    EXPECT_EQ(Stars()->GetLevel(0, 2), 1);

    // A count the bytes left cannot hold is refused.
    plat::core::Log::clear();
    BodyReader bad(Body().u16(100).u8(0).u8(0).u8(0));
    EXPECT_FALSE(Stars()->Serialize(bad.ar));
    EXPECT_EQ(Stars()->GetTotalLevel(), 0);
    EXPECT_TRUE(plat::core::Log::contains("QUORINHALLS", "100 stars claimed"));
}

TEST_F(ConstellationTest, TheSpiritRecordIsReadExactlyInItsOrder) {
    plat::core::Clock::useStepped();
    Body record;
    record.i32(1).i32(3).i32(2);
    for (int n = 0; n < SpiritSummonInfo::kValues; ++n) record.i32(100 + n);
    record.b(false).i32(5).b(true).u8(0xAB);
    BodyReader in(record);
    CSpiritSummonMgr spirit;
    spirit.SerializeClient(in.ar);
    EXPECT_EQ(in.ar.GetByte(), 0xAB);
    EXPECT_EQ(spirit.GetInfo().m_nValue2, 2);
    EXPECT_EQ(spirit.GetInfo().m_nValue3, 3);
    EXPECT_EQ(spirit.GetInfo().m_anValues[14], 114);
    EXPECT_TRUE(spirit.GetInfo().m_bLevelUp);
    EXPECT_TRUE(spirit.GetInfo().m_bFlag);
    EXPECT_FALSE(spirit.IsLevelUpTimeOut());
    EXPECT_TRUE(spirit.IsChangeEffect());
    plat::core::Clock::advance(6.0);
    EXPECT_TRUE(spirit.IsLevelUpTimeOut());
}

TEST_F(ConstellationTest, TheMessagesAreConsumedWithoutEffect) {
    CNetMsgConstellation::GetInstance()->AddMessage();
    CNetMsgSpiritSummon::GetInstance()->AddMessage();
    EXPECT_EQ(Consumed(2352, Body().b(true).u8(1).u8(2)), 3u);
    EXPECT_EQ(Consumed(2353, Body().u8(1).u8(2).u8(3).u8(4)), 4u);
    for (unsigned code : {2505u, 2507u, 2508u, 2509u, 2510u, 2511u})
        EXPECT_EQ(Consumed(code, Body().i32(7)), 0u) << code;
    EXPECT_EQ(CConstellationMgr::m_pInstance, nullptr) << "nothing makes the model";
}
