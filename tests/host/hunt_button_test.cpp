// The quick menu's auto-hunt button in the host against the local servers, tapped as a player would:
// off -> full -> half -> off, one button of the state's picture showing at a time. The first tap
// switches hunting on, so the game server receives the hunt's options (953) and the player goes for
// the wolf. Judged on what the game server received.
#include "road_fixture.h"

#include <functional>
#include <string>
#include <vector>

#include "combat/AIAutoHunt.h"
#include "ui/ButtonControl.h"
#include "world/PlayerBot.h"

namespace {

using Hunt = CWndConvenientMenu::HuntButton;

// The state buttons showing on the screen, by state.
std::vector<Hunt> Showing(const CWndConvenientMenu* menu) {
    std::vector<Hunt> shown;
    for (Hunt state : {CWndConvenientMenu::HUNT_OFF, CWndConvenientMenu::HUNT_FULL, CWndConvenientMenu::HUNT_HALF})
        if (umbhost::ShowsOnScreen(menu->GetHuntButton(state))) shown.push_back(state);
    return shown;
}

TEST(HostHuntButton, EachTapMovesTheHuntOnOffFullHalfOffAndTheFirstSendsItsOptions) {
    roadtest::Road road("scripts/roads/autohunt.play");
    road.AfterEnd([&road](plat::host::Host& host) {
        ASSERT_TRUE(host.enableRendering());
        CWndConvenientMenu* menu = CWndConvenientMenu::GetInstance();
        ASSERT_NE(menu, nullptr) << "the HUD makes the quick menu";
        ASSERT_EQ(Showing(menu), std::vector<Hunt>{CWndConvenientMenu::HUNT_OFF});
        ASSERT_FALSE(road.servers->GameReceived(953));
        roadtest::Frames(host, 2);
        EXPECT_TRUE(host.screenshot(::testing::TempDir() + "hunt_button_off.png"));

        const struct {
            const char* what;
            Hunt tapped, after;
            bool hunting, half;
            const char* shot;
        } taps[] = {
            {"off: the full hunt starts", CWndConvenientMenu::HUNT_OFF, CWndConvenientMenu::HUNT_FULL, true, false,
             "hunt_button_full.png"},
            {"full: the half hunt", CWndConvenientMenu::HUNT_FULL, CWndConvenientMenu::HUNT_HALF, true, true,
             "hunt_button_half.png"},
            {"half: the hunt stops", CWndConvenientMenu::HUNT_HALF, CWndConvenientMenu::HUNT_OFF, false, false,
             "hunt_button_off_again.png"},
        };
        for (const auto& t : taps) {
            SCOPED_TRACE(t.what);
            const plat::scene::Node* button = menu->GetHuntButton(t.tapped);
            ASSERT_TRUE(umbhost::ShowsOnScreen(button));
            // A player looks at the button a moment before tapping it again: a press blocks touches
            // until the next frames.
            roadtest::Frames(host, 10);
            umbhost::TapNode(host, button);
            ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return menu->GetHuntBtnState() == t.after; }));
            EXPECT_EQ(Showing(menu), std::vector<Hunt>{t.after});
            EXPECT_EQ(CAIAutoHunt::GetInstance()->IsAutoHunting(), t.hunting);
            EXPECT_EQ(CAIAutoHunt::GetInstance()->IsAutoHuntingHalf(), t.half);
            if (t.after == CWndConvenientMenu::HUNT_FULL) {
                // Switched on: the options reach the server and the hunt goes for the wolf.
                ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return road.servers->GameReceived(953); }));
                ASSERT_TRUE(roadtest::FramesUntil(host, [&] {
                    for (const std::string& line : road.servers->RequestLog())
                        if (line.find("attack from") != std::string::npos &&
                            line.find("object 0x7002") != std::string::npos)
                            return true;
                    return false;
                })) << "the hunt attacks the wolf";
            }
            roadtest::Frames(host, 2);
            EXPECT_TRUE(host.screenshot(::testing::TempDir() + t.shot));
        }
        EXPECT_EQ(road.servers->GamePackets(953).size(), 1u) << "only switching on sends the options";

        // A zone that keeps the hunt buttons off shows none of them, whatever the state.
        menu->SetShowHuntButtons(false);
        EXPECT_TRUE(Showing(menu).empty());
        menu->SetShowHuntButtons(true);
        EXPECT_EQ(Showing(menu), std::vector<Hunt>{CWndConvenientMenu::HUNT_OFF});
    });
    ASSERT_TRUE(road.Walk());
}

} // namespace
