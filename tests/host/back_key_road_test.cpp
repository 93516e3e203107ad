// The back key as a player presses it in the field (scripts/roads/back-key.play): the window opened over
// another closes first, the talk's dialogue takes it as its skip button, and the exit question it asks
// with nothing left open closes again on it.
#include "road_fixture.h"

#include "system/WndGameNotice.h"

namespace {

TEST(BackKeyRoad, BackClosesTheFrontWindowSkipsTheTalkAndClosesTheExitQuestion) {
    roadtest::HostExitQuestion question;
    // Played alone: the login road it goes on from comes first.
    roadtest::Road road("scripts/roads/back-key.play");
    road.AfterEnd([](plat::host::Host& host) {
        EXPECT_FALSE(host.isEnded()) << "the question closed, the game goes on";
        EXPECT_EQ(CWndGameOut::GetInstance(), nullptr);
    });
    ASSERT_TRUE(road.Walk());
    // The talk answered once, as reading its lines to the end answers it, with none of them tapped.
    EXPECT_EQ(roadtest::Logged(*road.servers, "576"), (std::vector<std::string>{"quest dialogue read 2:1"}));
}

} // namespace
