// The road of scripts/run after the field, headless: the login, field and session roads played in turn
// in one client against the local servers, judged as the run judges them, on what the servers received
// (scripts/field-road.expect, then scripts/session-road.expect).
#include "road_fixture.h"

#include "support/RoadJudge.h"
#include "support/SampleFolder.h"

namespace {

using umbtest::JudgeRoad;
using umbtest::RoadExpectation;

// The run's whole session, headless: the login and field roads, then the session in the same client,
// judged on the servers' log with the field's expectations and the session's in turn, as the run judges
// it; the game server's own state agrees with what the road did.
TEST(SessionRoad, TheRunsSessionPlaysAfterTheFieldAndTheServersReceivedEveryStep) {
    roadtest::Road road(
        std::vector<std::string>{"scripts/login-road.play", "scripts/field-road.play", "scripts/session-road.play"});
    if (!road.Walk()) {
        // What the servers had received by then tells where the session went astray.
        FAIL() << "the last requests the servers received:\n" << roadtest::LastRequests(*road.servers, 30);
    }
    std::vector<RoadExpectation> expectations;
    for (const char* file : {"scripts/field-road.expect", "scripts/session-road.expect"}) {
        std::vector<RoadExpectation> more;
        std::string error;
        ASSERT_TRUE(umbtest::LoadRoadExpectations(umbtest::SourceTreePath(file), more, error)) << error;
        expectations.insert(expectations.end(), more.begin(), more.end());
    }
    const umbtest::RoadVerdict verdict = JudgeRoad(road.servers->RequestLog(), expectations);
    EXPECT_TRUE(verdict.done) << verdict.missing;
    EXPECT_EQ(verdict.met.size(), expectations.size());
    // The errand's three slimes are dead and the errand is handed in: the server holds no quest.
    for (uint32_t slime : {0x7004u, 0x7005u, 0x7006u}) EXPECT_EQ(road.servers->MonsterHp(slime), 0) << slime;
    EXPECT_TRUE(road.servers->HeldQuests().empty());
    // The bag as the server holds it: the +12 sword back in it for the second one worn, the errand's two
    // second potions, and the potions left after the field's drink (2) with the bundle of five bought.
    const auto count = [&](int index) {
        int n = 0;
        for (const umbtest::FieldSetup::Stack& stack : road.servers->Bag())
            if (stack.index == index) n += stack.count;
        return n;
    };
    EXPECT_EQ(count(umbtest::kSampleSword), 1);
    EXPECT_EQ(count(umbtest::kSampleSword2), 0) << "worn";
    EXPECT_EQ(count(umbtest::kSamplePotion2), 2);
    EXPECT_EQ(count(umbtest::kSamplePotion), 2 + 5);
}

} // namespace
