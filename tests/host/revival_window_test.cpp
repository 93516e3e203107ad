// The death window in the host against the local servers playing the death scenario: the wolf fells the
// player, the game server's revival terms (872) open the window with the killer and the automatic
// revival's countdown, a button held back by its delay counts down on its caption and is usable once
// the wait is over, and after 60 s of stepped time the window itself asks the server for the plain
// revival (277 00).
#include "road_fixture.h"

#include <filesystem>

#include "controls/LabelControl.h"
#include "core/Ar.h"
#include "menus/WndRevival.h"
#include "pvp/TierPvP.h"
#include "support/RoadPackets.h"
#include "ui/ButtonControl.h"
#include "ui/Label.h"
#include "ui/WndAlert.h"
#include "world/User2D.h"
#include "world/Wallet.h"
#include "world/Zone2D.h"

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

// In a phasing zone the plain revival asks first, since it leaves the zone: No sends nothing and keeps
// the window, Yes sends the plain revival (277 00) and closes it.
TEST(RevivalWindow, ThePlainRevivalInAPhasingZoneAsksFirst) {
    roadtest::Road road("scripts/roads/death.play");
    road.AfterEnd([&](plat::host::Host& host) {
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return CWndRevival::GetInstance() != nullptr; }));
        CZone2D* zone = CWorld::GetInstance()->GetActZone();
        ASSERT_NE(zone, nullptr);
        zone->SetPhasingStatus(true);
        const auto answer = [&host](int button) {
            CWndRevival* window = CWndRevival::GetInstance();
            roadtest::Frames(host, 21);
            umbhost::TapNode(host, window->GetControlAt(CWndRevival::kBtnRevival));
            if (!roadtest::FramesUntil(host, [] { return CWndAlert::GetInstance() != nullptr; })) return false;
            roadtest::Frames(host, 21); // the box's opening and the touch block run out
            plat::scene::Node* pressed = CWndAlert::GetInstance()->GetBtn(button);
            if (!pressed) return false;
            umbhost::TapNode(host, pressed);
            return roadtest::FramesUntil(host, [] { return CWndAlert::GetInstance() == nullptr; });
        };
        ASSERT_TRUE(answer(CWndAlert::ALERT_NO));
        roadtest::Frames(host, 10);
        EXPECT_TRUE(road.servers->GamePackets(277).empty());
        ASSERT_NE(CWndRevival::GetInstance(), nullptr);
        ASSERT_TRUE(answer(CWndAlert::ALERT_YES));
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return road.servers->GamePackets(277).size() == 1; }));
        EXPECT_EQ(road.servers->GamePackets(277)[0].body, (umbtest::Bytes{0x00}));
        EXPECT_EQ(CWndRevival::GetInstance(), nullptr);
        zone->SetPhasingStatus(false);
    });
    ASSERT_TRUE(road.Walk());
}

// After a death in tier PvP (the game server's record of it) the window shows the two help calls (the
// guild's disabled for a player without a guild) and the wanted registration of the last PvP opponent; a help call
// sends 3084 and disables both, the registration sends 3081 with the opponent's name and id. The flag is used up.
TEST(RevivalWindow, ATierPvpDeathOffersTheHelpCallsAndTheWantedRegistration) {
    std::filesystem::create_directories(::testing::TempDir() + "revival-window");
    // The game server tells of a kill (of Ally) and a death (to Rival) in tier PvP once the player attacks,
    // before the wolf's blows kill the player: each a 3080 of the record's kind and the record.
    roadtest::Road road("scripts/roads/death.play", [](umbtest::Scenario& scenario) {
        const umbtest::Bytes kill =
            umbtest::Body().u8(1).i64(0x11).u32(2).u32(30).str("Ally").str("").u16(0).b(true).b(false);
        const umbtest::Bytes death =
            umbtest::Body().u8(1).i64(0x1234567890ll).u32(3).u32(40).str("Rival").str("").u16(0).b(false).b(false);
        scenario.pushes.push_back({false, 3080, kill, 530, true, 0});
        scenario.pushes.push_back({false, 3080, death, 530, true, 0});
    });
    road.AfterEnd([&](plat::host::Host& host) {
        const bool drawn = host.enableRendering();
        CTierPvP* tier = CTierPvP::GetInstance();
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return CWndRevival::GetInstance() != nullptr; }));
        CWndRevival* window = CWndRevival::GetInstance();
        EXPECT_FALSE(tier->GetPvPDeath()) << "used up by the window";
        for (int id : {CWndRevival::kBtnHelpCall, CWndRevival::kBtnGuildHelpCall, CWndRevival::kBtnWanted,
                       CWndRevival::kWantedFee})
            EXPECT_TRUE(umbhost::ShowsOnScreen(window->GetControlAt(static_cast<unsigned>(id)))) << id;
        const bool guild = CUser2D::GetActiveUser()->GetGuildId() != 0;
        EXPECT_EQ(Button(window, CWndRevival::kBtnGuildHelpCall)->IsEnabled(), guild);
        roadtest::Frames(host, 21);
        if (drawn) { EXPECT_TRUE(host.screenshot(::testing::TempDir() + "revival-window/tier.png")); }
        umbhost::TapNode(host, window->GetControlAt(CWndRevival::kBtnHelpCall));
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return road.servers->GameReceived(3084); }));
        EXPECT_EQ(road.servers->GamePackets(3084)[0].body, (umbtest::Bytes{0x01}));
        EXPECT_FALSE(Button(window, CWndRevival::kBtnHelpCall)->IsEnabled());
        EXPECT_FALSE(Button(window, CWndRevival::kBtnGuildHelpCall)->IsEnabled());
        // The fee, the tier table's, is more than the player holds: nothing is sent until it is there.
        EXPECT_EQ(LabelText(window, CWndRevival::kWantedFee), "5,000");
        CWallet* wallet = CWallet::GetInstance();
        wallet->SetGold(4999);
        roadtest::Frames(host, 21);
        umbhost::TapNode(host, window->GetControlAt(CWndRevival::kBtnWanted));
        // The shortage opens the gold charge popup over the window, which goes again before the player pays.
        ASSERT_TRUE(
            roadtest::FramesUntil(host, [] { return CRootLayer::GetInstance()->FindFrame("CWndGoldChargePopup"); }));
        EXPECT_FALSE(road.servers->GameReceived(3081));
        EXPECT_TRUE(Button(window, CWndRevival::kBtnWanted)->IsEnabled());
        CRootLayer::GetInstance()->FindFrame("CWndGoldChargePopup")->Delete();
        ASSERT_TRUE(
            roadtest::FramesUntil(host, [] { return !CRootLayer::GetInstance()->FindFrame("CWndGoldChargePopup"); }));
        wallet->SetGold(5000);
        roadtest::Frames(host, 21);
        umbhost::TapNode(host, window->GetControlAt(CWndRevival::kBtnWanted));
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return road.servers->GameReceived(3081); }));
        umbtest::Bytes body = road.servers->GamePackets(3081)[0].body;
        CAr sent(body.data(), static_cast<unsigned>(body.size()), 1);
        EXPECT_EQ(sent.GetString(), "Rival");
        EXPECT_EQ(sent.GetUInt64(), 0x1234567890ull);
        EXPECT_TRUE(tier->GetLastPvP()->m_bWanted);
        EXPECT_EQ(tier->GetLastPvP()->m_strName, "Rival");
        EXPECT_FALSE(Button(window, CWndRevival::kBtnWanted)->IsEnabled());
    });
    ASSERT_TRUE(road.Walk());
    // The road's end tore the state down; a fresh one is left empty.
    CTierPvP::GetInstance()->Init();
}
