// A skill pressed while the player still waits for the server's answer to its last command and the
// skill's cool time runs, in the host against the local servers: the skill bar reserves it, and the
// reservation presses it again as soon as both are over, within two seconds; the server receives the
// skill command (530) then, and not before.
#include "road_fixture.h"

#include "combat/AIAutoHunt.h"
#include "combat/CoolTime.h"
#include "combat/ReservedTrigger.h"
#include "core/Ar.h"
#include "hud/SkillShortcut.h"
#include "support/SampleFolder.h"
#include "world/MoverCommand.h"
#include "world/User2D.h"

namespace {

// The skill commands among the packets: 530 whose action (after the u16 x, u16 z) is a skill (4).
size_t SkillCommands(const std::vector<umbtest::NetPacket>& packets) {
    size_t count = 0;
    for (const umbtest::NetPacket& packet : packets)
        if (packet.body.size() > 4 && packet.body[4] == 4) ++count;
    return count;
}

TEST(HostReservedSkill, APressWhileTheServersAnswerIsAwaitedFiresWhenItAndTheCoolTimeEnd) {
    roadtest::Road road("scripts/roads/objects.play");
    road.AfterEnd([&road](plat::host::Host& host) {
        const CShortcut skill{CShortcut::SHORTCUT_SKILL_INDEX, umbtest::kSampleSkill, 0, ""};
        CCoolTime::GetInstance()->SetTimer(umbtest::kSampleSkillCoolGroup, 1.2f);
        // An attack-style command waits up to this long for the server's answer.
        CUser2D::GetActiveUser()->GetCommand()->ResetCommandTimer(1.2);
        CSkillShortcut* bar = CSkillShortcut::GetInstance();
        ASSERT_NE(bar, nullptr);
        EXPECT_FALSE(bar->UseShortcut(skill, false)) << "too early: reserved instead";
        ASSERT_NE(CRTSkill::GetTrigger(), nullptr);

        umbhost::FramePacer pacer;
        double waited = 0;
        double firedAt = -1;
        for (long frame = 0; waited < 3.0; ++frame) {
            pacer.Wait(frame);
            host.frame(1.0f / 30);
            waited += 1.0 / 30;
            if (firedAt < 0 && !CRTSkill::GetTrigger()) firedAt = waited;
            if (firedAt >= 0 && SkillCommands(road.servers->GamePackets(530)) > 0) break;
        }
        ASSERT_GE(firedAt, 0) << "the reservation never ended";
        EXPECT_GE(firedAt, 1.2 - 1e-6) << "not before the cool time ends";
        EXPECT_LT(firedAt, 2.0) << "within its two seconds";
        // The command reaches the server a few frames later at the most.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (long frame = 0; SkillCommands(road.servers->GamePackets(530)) == 0; ++frame) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the server never received the skill";
            pacer.Wait(frame);
            host.frame(1.0f / 30);
        }
        EXPECT_EQ(SkillCommands(road.servers->GamePackets(530)), 1u) << "pressed once";
    });
    ASSERT_TRUE(road.Walk());
}

// A skill of the player's list pressed while its cool time runs: within one attack motion of its end
// it is reserved (it fires when the motion is done); with more left it goes to the executer at once.
TEST(HostReservedSkill, ACoolTimeEndingWithinTheAttackMotionReservesTheSkill) {
    roadtest::Road road("scripts/roads/fight.play");
    road.AfterEnd([](plat::host::Host&) {
        const double attack = CAIAutoHunt::GetInstance()->GetAttackPlayTime();
        ASSERT_GT(attack, 0.1) << "the player's attack motion has its play time";
        CSkillShortcut* bar = CSkillShortcut::GetInstance();
        ASSERT_NE(bar, nullptr);
        const CShortcut skill{CShortcut::SHORTCUT_SKILL, 0, 0, ""}; // the first of the player's skills
        const struct {
            const char* name;
            double remaining;
            bool reserved;
        } cases[] = {{"half a motion left", attack / 2, true}, {"a motion and a half left", attack * 1.5, false}};
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            CReservedTrigger::DestroyInstance();
            CCoolTime::GetInstance()->SetTimer(umbtest::kSampleSkillCoolGroup, static_cast<float>(c.remaining));
            bar->UseShortcut(skill, false);
            EXPECT_EQ(CRTSkill::GetTrigger() != nullptr, c.reserved);
        }
        CReservedTrigger::DestroyInstance();
        CCoolTime::GetInstance()->SetTimer(umbtest::kSampleSkillCoolGroup, 0);
    });
    ASSERT_TRUE(road.Walk());
}

} // namespace
