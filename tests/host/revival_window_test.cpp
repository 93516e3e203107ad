// The death window in the host against the local servers playing the death scenario: the wolf fells the
// player, the game server's revival terms (872) open the window with the killer and the automatic
// revival's countdown, a button held back by its delay counts down on its caption and is usable once
// the wait is over, and after 60 s of stepped time the window itself asks the server for the plain
// revival (277 00).
#include "road_fixture.h"

#include <filesystem>

#include "hud/menus/WndRevival.h"
#include "ui/ButtonControl.h"
#include "ui/Label.h"
#include "ui/controls/LabelControl.h"

namespace {

std::string LabelText(CWndRevival* window, unsigned id) {
    auto* label = dynamic_cast<CLabelControl*>(window->GetControlAt(id));
    return label ? label->GetString() : std::string("(none)");
}

CButtonControl* Button(CWndRevival* window, unsigned id) {
    return dynamic_cast<CButtonControl*>(window->GetControlAt(id));
}

std::string Caption(CWndRevival* window, unsigned id) {
    CButtonControl* button = Button(window, id);
    CLabel* label = button ? button->GetLabel() : nullptr;
    return label ? label->getString() : std::string("(none)");
}

// Frames of `dt` stepped seconds, unpaced, until `seconds` have gone by.
void Step(plat::host::Host& host, float seconds) {
    roadtest::PassTime(host, seconds);
}

} // namespace

TEST(RevivalWindow, ShowsTheKillerCountsDownAndRevivesByItselfAfterAMinute) {
    roadtest::Road road("scripts/roads/death.play");
    const std::string shots = ::testing::TempDir() + "revival-window";
    std::filesystem::create_directories(shots);
    road.AfterEnd([&](plat::host::Host& host) {
        ASSERT_TRUE(host.enableRendering());
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return CWndRevival::GetInstance() != nullptr; }));
        CWndRevival* window = CWndRevival::GetInstance();
        EXPECT_EQ(LabelText(window, CWndRevival::kLabelKiller), "[Wolf]에게 피살되었습니다.");
        EXPECT_EQ(window->getLocalZOrder(), CWndPopUp::kPopUpZOrder);
        // The server's terms: no delays, and the immediate revival costs gold (one of no item is more
        // than the player holds).
        EXPECT_TRUE(Button(window, CWndRevival::kBtnRevival)->IsEnabled());
        EXPECT_EQ(Caption(window, CWndRevival::kBtnRevival), "마을 부활");
        EXPECT_EQ(LabelText(window, CWndRevival::kGoldCost), "1,000");
        roadtest::Frames(host, 2);
        EXPECT_NE(LabelText(window, CWndRevival::kLabelAuto).find("초 후 마을에서 부활합니다."), std::string::npos);
        // Terms of a later death message: the plain revival waits 5 s, the immediate one costs no item.
        window->SetDelayTime(5, 0, 500, 0, 0);
        EXPECT_EQ(LabelText(window, CWndRevival::kLabelItemCount), "0/0");
        EXPECT_EQ(window->GetGold(), 0);
        EXPECT_EQ(Caption(window, CWndRevival::kBtnImmediate), "즉시 부활");
        EXPECT_TRUE(Button(window, CWndRevival::kBtnImmediate)->IsEnabled());
        EXPECT_FALSE(Button(window, CWndRevival::kBtnRevival)->IsEnabled());
        EXPECT_EQ(Caption(window, CWndRevival::kBtnRevival), "5");
        Step(host, 2.5f);
        EXPECT_EQ(Caption(window, CWndRevival::kBtnRevival), "2");
        EXPECT_FALSE(Button(window, CWndRevival::kBtnRevival)->IsEnabled());
        host.frame(1.0f / 30);
        EXPECT_TRUE(host.screenshot(shots + "/counting.png"));
        // The wait over, the button is usable with its caption.
        Step(host, 3.0f);
        EXPECT_EQ(Caption(window, CWndRevival::kBtnRevival), "마을 부활");
        EXPECT_TRUE(Button(window, CWndRevival::kBtnRevival)->IsEnabled());
        EXPECT_TRUE(road.servers->GamePackets(277).empty());
        Step(host, 60.0f);
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return road.servers->GamePackets(277).size() == 1; }));
        EXPECT_EQ(road.servers->GamePackets(277)[0].body, (umbtest::Bytes{0x00}));
        EXPECT_EQ(CWndRevival::GetInstance(), nullptr);
    });
    ASSERT_TRUE(road.Walk());
}
