// Buffs as the server casts them, in the host against the local servers: the stun that arrives with
// the objects plays the stunned motion on the slime, the mount gives the other player his riding
// speed, and the stun's removal at the next ping stands the slime up again.
#include "road_fixture.h"

#include "support/SampleFolder.h"
#include "world/Buff.h"
#include "world/IdMgr.h"
#include "world/Mover2D.h"

namespace {

constexpr unsigned kSlime = 0x7001, kBrann = 0x7201;

CMover2D* Mover(unsigned id) {
    CIdMgr* ids = CIdMgr::m_pInstance;
    return ids ? dynamic_cast<CMover2D*>(ids->GetObj(id)) : nullptr;
}

TEST(HostBuffs, AStunPlaysItsMotionUntilItsRemovalAndAMountChangesTheSpeed) {
    roadtest::Road road("scripts/roads/buffs.play");
    road.AfterEnd([&road](plat::host::Host& host) {
        CMover2D* slime = Mover(kSlime);
        CMover2D* brann = Mover(kBrann);
        ASSERT_NE(slime, nullptr);
        ASSERT_NE(brann, nullptr);
        ASSERT_TRUE(slime->GetBuff()->IsBuff(umbtest::kSampleBuffStun));
        EXPECT_EQ(slime->GetMotion(), 20) << "stunned";
        const CAction* action = slime->GetCommand()->GetPrimaryAction();
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->GetType(), CAction::TYPE_MOTION);

        EXPECT_TRUE(brann->GetBuff()->IsRiding());
        EXPECT_DOUBLE_EQ(brann->GetAttr()->GetVelocity(), 180) << "the riding speed of his record, not his 120";

        // The frames go on, as a player waits, until the server's removal of the stun arrives.
        umbhost::FramePacer pacer;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        for (long frame = 0; slime->GetBuff()->IsBuff(umbtest::kSampleBuffStun); ++frame) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the stun was never removed";
            pacer.Wait(frame);
            host.frame(1.0f / 30);
            slime = Mover(kSlime);
            ASSERT_NE(slime, nullptr);
        }
        EXPECT_TRUE(road.servers->GameReceived(33)) << "removed with the answer to a ping";
        EXPECT_EQ(slime->GetMotion(), slime->GetMotionWithTool(MTI_STAND)) << "standing again";
        EXPECT_FALSE(slime->GetCommand()->GetPrimaryAction() &&
                     slime->GetCommand()->GetPrimaryAction()->GetType() == CAction::TYPE_MOTION);
        EXPECT_TRUE(brann->GetBuff()->IsRiding()) << "the mount stays";
    });
    ASSERT_TRUE(road.Walk());
}

} // namespace
