// The field quick menu in the host against the local servers, as a player sees and taps it: the buff
// strip shows the server's buff halfway through its time, the menu drinks the best potion the
// player's level allows once the hit points are low, and the target button picks the nearest monster,
// then the next, then the nearest again. Judged on what the game server received and what the screen
// shows.
#include "road_fixture.h"

#include "PlayScript.h"
#include "hud/TargetStatusBar.h"
#include "item/Bag.h"
#include "item/Item.h"
#include "menus/WndBuffDisplay.h"
#include "platform/core/clock.h"
#include "platform/host/inspector.h"
#include "platform/scene/label.h"
#include "platform/scene/progress_timer.h"
#include "platform/scene/sprite.h"
#include "support/SampleFolder.h"
#include "ui/ButtonControl.h"
#include "world/User2D.h"

namespace {

// The item id the player's bag gives the item of that index (0 without one).
unsigned BagId(int index) {
    CUser2D* player = CUser2D::GetActiveUser();
    CBag* bag = player ? player->GetInventory() : nullptr;
    for (int slot = 0; bag && slot < bag->GetPackSize(); ++slot)
        if (CItem* item = bag->GetItemAt(slot); item && item->GetIndex() == index) return item->GetId();
    return 0;
}

TEST(HostQuickMenu, TheBuffStripThePotionsAndTheTargetButtonWorkAsAPlayerSeesThem) {
    roadtest::Road road("scripts/roads/quickmenu.play");
    road.AfterEnd([&road](plat::host::Host& host) {
        ASSERT_TRUE(host.enableRendering());
        CWndConvenientMenu* menu = CWndConvenientMenu::GetInstance();
        ASSERT_NE(menu, nullptr);

        // The buff of 60 s arrived with 30 s left: one icon, its sweep at about half.
        CWndBuffDisplay* buffs = menu->GetMyBuffDisplay();
        ASSERT_NE(buffs, nullptr);
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return buffs->GetPanel()->GetBuffCount() == 1; }));
        const CBuffIcon* icon = buffs->GetPanel()->GetIcons().front();
        EXPECT_EQ(icon->m_nKind, umbtest::kSampleBuffTimed);
        ASSERT_NE(icon->GetSweep(), nullptr);
        EXPECT_NEAR(icon->GetSweep()->getPercentage(), 50, 5);
        EXPECT_TRUE(umbhost::ShowsOnScreen(icon->GetBuffIcon()));
        // The inspector lists it: kind, key, shown, percent.
        const std::vector<std::string> strip = plat::host::Inspector::log("buff strip");
        ASSERT_EQ(strip.size(), 1u);
        const std::string kind = "kind=" + std::to_string(umbtest::kSampleBuffTimed) + " key=";
        EXPECT_EQ(strip.front().rfind(kind, 0), 0u) << strip.front();
        const size_t percent = strip.front().find(" shown=1 percent=");
        ASSERT_NE(percent, std::string::npos) << strip.front();
        EXPECT_NEAR(std::stoi(strip.front().substr(percent + 17)), 50, 5);

        // 60 of 320 hit points is below the 30 % of the hunt options: the best potion the level allows.
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return road.servers->GameReceived(585); }));
        const auto uses = road.servers->GamePackets(585);
        ASSERT_GE(uses.size(), 1u);
        const umbtest::Bytes great = umbtest::Body().u8(1).u8(2).u32(BagId(umbtest::kSampleGreatPotion));
        EXPECT_NE(BagId(umbtest::kSampleGreatPotion), 0u);
        EXPECT_EQ(uses.front().body, great) << "grade 3, not grade 5 which needs level 90";

        // The target button: the slime (nearest), the wolf, then the slime again.
        CButtonControl* button = menu->GetTargetChangeButton();
        ASSERT_TRUE(umbhost::ShowsOnScreen(button));
        for (const char* name : {"Slime", "Wolf", "Slime"}) {
            SCOPED_TRACE(name);
            roadtest::Frames(host, 10);
            umbhost::TapNode(host, button);
            CMover2D* wanted = roadtest::MoverNamed(name);
            ASSERT_NE(wanted, nullptr);
            EXPECT_TRUE(roadtest::FramesUntil(host, [&] { return CZone2D::GetSelectObj() == wanted; }))
                << "selected: " << (CZone2D::GetSelectObj() ? CZone2D::GetSelectObj()->GetName(true) : "nothing");
        }
        roadtest::Frames(host, 2);
        EXPECT_TRUE(host.screenshot(::testing::TempDir() + "quick_menu.png"));
    });
    ASSERT_TRUE(road.Walk());
}

TEST(HostQuickMenu, AnInstanceWhoseBlockTableForbidsThePhoneRowShowsNoSignalBars) {
    roadtest::Road road("scripts/roads/zonehud.play");
    road.AfterEnd([](plat::host::Host& host) {
        ASSERT_TRUE(host.enableRendering());
        CWndConvenientMenu* menu = CWndConvenientMenu::GetInstance();
        ASSERT_NE(menu, nullptr);
        roadtest::Frames(host, 5);
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            ASSERT_NE(menu->GetSignalBar(i), nullptr);
            EXPECT_FALSE(umbhost::ShowsOnScreen(menu->GetSignalBar(i)));
        }
        EXPECT_FALSE(umbhost::ShowsOnScreen(menu->GetBatteryLabel()));
        EXPECT_TRUE(umbhost::ShowsOnScreen(menu->GetTargetChangeButton())) << "what the hall allows stays";
        EXPECT_TRUE(host.screenshot(::testing::TempDir() + "zone_hud.png"));
    });
    ASSERT_TRUE(road.Walk());
    EXPECT_TRUE(road.ReceivedInOrder({"game 4100", "game 325"}));
    EXPECT_EQ(roadtest::Logged(*road.servers, "325").back(), "load report: the digest of zone 875");
}

TEST(HostQuickMenu, AReturnOfferOfAnotherZoneIsDeclinedOnEntry) {
    roadtest::Road road("scripts/roads/helpcall.play");
    road.AfterEnd([&road](plat::host::Host& host) {
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return road.servers->GameReceived(3062); }));
        CWndConvenientMenu* menu = CWndConvenientMenu::GetInstance();
        ASSERT_NE(menu, nullptr);
        EXPECT_FALSE(umbhost::ShowsOnScreen(menu->GetHelpCallButton()));
    });
    ASSERT_TRUE(road.Walk());
    const auto answers = road.servers->GamePackets(3062);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers.front().body, umbtest::Bytes{0x00});
    EXPECT_EQ(roadtest::Logged(*road.servers, "3062"), std::vector<std::string>{"help call return: stay"});
}

TEST(HostQuickMenu, APortalNearbyShowsItsButtonAndATapWalksThePlayerToIt) {
    roadtest::Road road("scripts/roads/quickmenu.play");
    road.AfterEnd([&road](plat::host::Host& host) {
        ASSERT_TRUE(host.enableRendering());
        CWndConvenientMenu* menu = CWndConvenientMenu::GetInstance();
        CUser2D* player = CUser2D::GetActiveUser();
        ASSERT_TRUE(menu && player);
        const CVector3 at = player->GetPosition();
        // A portal (the sample's gate 1) 100 east of the player. Its around record: u8 class type 21 |
        // u16 category | u16 index | i16 x | i16 z | str key | u8 frame | bool playing | u8 AI kind |
        // bool attributes | bool trigger | bool active | u8 portal byte | bool around flag; then its name
        // record: str name key.
        constexpr unsigned kPortal = 0x7402;
        const umbtest::Bytes record = umbtest::Body()
                                          .u8(21)
                                          .u16(7)
                                          .u16(1)
                                          .i16(static_cast<int>(at.x) + 100)
                                          .i16(static_cast<int>(at.z))
                                          .str("")
                                          .u8(0)
                                          .b(false)
                                          .u8(0)
                                          .b(false)
                                          .b(false)
                                          .b(true)
                                          .u8(0)
                                          .b(false)
                                          .str("portal_east");
        road.servers->PushGame({{264, umbtest::ZonePacketBody({{771, false, kPortal, record}})}});
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return umbhost::ShowsOnScreen(menu->GetPortalButton()); }));
        EXPECT_EQ(menu->GetPortalTargetId(), kPortal);
        EXPECT_FALSE(umbhost::ShowsOnScreen(menu->GetStorageButton()));
        EXPECT_TRUE(host.screenshot(::testing::TempDir() + "quick_menu_portal.png"));
        const size_t commands = road.servers->GamePackets(530).size();
        umbhost::TapNode(host, menu->GetPortalButton());
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return road.servers->GamePackets(530).size() > commands; }));
        EXPECT_EQ(CTargetStatusBar::GetTarget() ? CTargetStatusBar::GetTarget()->GetId() : 0u, kPortal)
            << "the portal becomes the target";
    });
    ASSERT_TRUE(road.Walk());
}

using roadtest::PlayLines;

TEST(HostQuickMenu, TheReturnOfferedInThisZoneWaitsItsTimeThenAsksAndTheServerTakesThePlayerBack) {
    roadtest::Road road("scripts/roads/quickmenu.play");
    road.AfterEnd([&road](plat::host::Host& host) {
        ASSERT_TRUE(host.enableRendering());
        CWndConvenientMenu* menu = CWndConvenientMenu::GetInstance();
        ASSERT_NE(menu, nullptr);
        // The offer to return, for the field the player stands in (3062: bool 1, i32 zone 1).
        road.servers->PushGame({{3062, umbtest::Body().u8(1).i32(1)}});
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return umbhost::ShowsOnScreen(menu->GetHelpCallButton()); }));
        EXPECT_TRUE(host.screenshot(::testing::TempDir() + "quick_menu_recall.png"));
        // The sample's tier table makes the player wait 300 s: a tap meanwhile only says so.
        umbhost::TapNode(host, menu->GetHelpCallButton());
        roadtest::Frames(host, 3);
        EXPECT_TRUE(umbhost::ShowsOnScreen(menu->GetHelpCallButton()));
        EXPECT_FALSE(road.servers->GameReceived(3062));
        roadtest::JumpTime(host, 301);
        umbhost::TapNode(host, menu->GetHelpCallButton());
        ASSERT_TRUE(PlayLines(
            host,
            "wait text \"도움 요청 오기 전 위치로 돌아가시겠습니까?\"\ntap CWndAlert 1715\nwait closed CWndAlert\n"));
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return road.servers->GameReceived(3062); }));
        EXPECT_FALSE(umbhost::ShowsOnScreen(menu->GetHelpCallButton()));
        // The server takes the player back to the entry point: a new entry of the field.
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return road.servers->GamePackets(325).size() >= 2; }));
    });
    ASSERT_TRUE(road.Walk());
    EXPECT_EQ(roadtest::Logged(*road.servers, "3062"), std::vector<std::string>{"help call return: go back"});
}

// A tap on a wolf standing under the HUD, in a region where nothing is drawn, reaches the wolf: the
// field selects it and the attack goes to the game server. Under a touch-swallowing backdrop the HUD
// lays out (the portal button's, while no portal is near) the tap stays in the HUD and nothing is sent.
// Each row places the wolf's feet just below the pixel tapped, in a field of its own; the camera, which
// follows the player at the entry, shows the field point (x - 200, y - 40) at pixel (x, y).
struct HudTap {
    const char* region;
    int x, y;
    bool reachesTheWolf;
};

class HostHudTaps : public ::testing::TestWithParam<HudTap> {};

TEST_P(HostHudTaps, ATapOnAWolfUnderAnEmptyRegionOfTheHudAttacksIt) {
    const HudTap row = GetParam();
    roadtest::Road road("scripts/roads/hud-taps.play", [&](umbtest::Scenario& scenario) {
        ASSERT_EQ(scenario.field.monsters.size(), 1u);
        scenario.field.monsters[0].x = static_cast<int16_t>(row.x - 200);
        scenario.field.monsters[0].z = static_cast<int16_t>(row.y + 20 - 40);
    });
    road.AfterEnd([&](plat::host::Host& host) {
        CMover2D* wolf = roadtest::MoverNamed("Wolf");
        ASSERT_NE(wolf, nullptr);
        // The wolf is drawn under the pixel: the field picks it there.
        CZoneLayer2D* layer = CZoneLayer2D::GetInstance();
        plat::scene::GLView* view = plat::scene::Director::getInstance()->getOpenGLView();
        const plat::core::Vec2 client = ConvertPoint(view->frameToScene(plat::core::Vec2(row.x, row.y)));
        ASSERT_EQ(layer->PickingSelectObj(CVector2(client.x, client.y)), wolf) << row.region;
        ASSERT_TRUE(roadtest::PlayLines(host, "tap at " + std::to_string(row.x) + " " + std::to_string(row.y) + "\n"));
        const auto attacked = [&] {
            for (const std::string& line : roadtest::Logged(*road.servers, "530"))
                if (line.rfind("attack ", 0) == 0 && line.find("object 0x7001") != std::string::npos) return true;
            return false;
        };
        if (row.reachesTheWolf) {
            EXPECT_TRUE(roadtest::FramesUntil(host, attacked))
                << row.region << ": " << roadtest::LastRequests(*road.servers, 5);
        } else {
            roadtest::Frames(host, 30);
            roadtest::SettlePings(host);
            EXPECT_FALSE(attacked()) << row.region;
            EXPECT_TRUE(roadtest::Logged(*road.servers, "530").empty()) << row.region << ": no walk either";
        }
    });
    ASSERT_TRUE(road.Walk());
}

INSTANTIATE_TEST_SUITE_P(Regions, HostHudTaps,
                         ::testing::Values(HudTap{"beside the hunt button, left of it", 1088, 505, true},
                                           HudTap{"between the minimap and the hunt button", 1150, 380, true},
                                           HudTap{"between the status bar and the menu bar", 560, 60, true},
                                           HudTap{"above the chat box, left of the skill slots", 900, 600, true},
                                           HudTap{"the portal button's backdrop, no portal near", 880, 690, false}),
                         [](const ::testing::TestParamInfo<HudTap>& info) {
                             return "Row" + std::to_string(info.index);
                         });

} // namespace
