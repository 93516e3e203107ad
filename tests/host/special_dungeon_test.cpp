// The special and virtual dungeons as the player meets them in the host against the local servers
// playing the special-dungeon scenario: the player creates a dungeon and sees whom the server lets be
// invited, browses the public rooms, enters with two invitees and a public room, is invited by another
// player, sees the stage and time of the run, gets the clear result and re-creates the dungeon, leaves
// after a failed run, then trains in the virtual dungeon and charges time. Every request is judged on
// what the game server received. Entering a zone deletes the open windows, so every window is looked up
// again after each entry and no pointer to one is kept across it.
#include "road_fixture.h"

#include <filesystem>

#include "controls/LabelControl.h"
#include "controls/ListControl.h"
#include "controls/PanelControl.h"
#include "controls/ProgressBar.h"
#include "dungeon/DungeonResultPopups.h"
#include "dungeon/SpecialDungeon.h"
#include "dungeon/VirtualDungeon.h"
#include "dungeon/WndSpecialDungeon.h"
#include "dungeon/WndVirtualDungeon.h"
#include "itemuse/ItemControl.h"
#include "platform/core/clock.h"
#include "support/ListRows.h"
#include "support/SampleFolder.h"
#include "ui/CheckControl.h"
#include "ui/Label.h"
#include "ui/WndAlert.h"
#include "world/Zone2D.h"

namespace {

using umbtest::Body;
using umbtest::Bytes;

std::string LabelOf(CFrameLayer* window, int id) {
    auto* label = window ? dynamic_cast<CLabelControl*>(window->GetControlAt(static_cast<unsigned>(id))) : nullptr;
    return label ? label->GetString() : std::string("(none)");
}

std::string BarOf(CFrameLayer* window, int id) {
    auto* bar = window ? dynamic_cast<CProgressBar*>(window->GetControlAt(static_cast<unsigned>(id))) : nullptr;
    return bar && bar->GetLabel() ? bar->GetLabel()->getString() : std::string("(none)");
}

template <class T> std::vector<T*> Rows(CFrameLayer* window) {
    return umbtest::ListRows<T>(window);
}

int ZoneNow() {
    const CZone2D* zone = CZone2D::GetInstance();
    return zone ? zone->GetZoneId() : 0;
}

template <class Find> void Tap(plat::host::Host& host, Find find, int id) {
    roadtest::TapLookedUp(host, find, id);
}
template <class T> CFrameLayer* Current() {
    return T::GetInstance();
}
} // namespace

TEST(SpecialDungeon, CreateInviteListRoomsPlayToTheResultAndTrain) {
    roadtest::Road road("scripts/roads/special-dungeon.play");
    const std::string shots = ::testing::TempDir() + "special-dungeon";
    std::filesystem::create_directories(shots);
    road.AfterEnd([&](plat::host::Host& host) {
        ASSERT_TRUE(host.enableRendering());
        umbtest::LocalServers& servers = *road.servers;

        // Create: the server is asked about the three online friends and answers with the first two.
        ASSERT_NE(OPEN_UIFRAME("CWndMainSpecialDungeon", 0, true, true), nullptr);
        CWndMainSpecialDungeonInfo* info = CWndMainSpecialDungeonInfo::GetInstance();
        ASSERT_NE(info, nullptr);
        Tap(host, Current<CWndMainSpecialDungeonInfo>, 1043);
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return CWndMainSpecialDungeonInfo2::GetInstance() != nullptr; }));
        ASSERT_EQ(servers.GamePackets(3136).size(), 1u);
        EXPECT_EQ(servers.GamePackets(3136)[0].body,
                  Body().u16(3).u64(0x6200).u64(0x6201).u64(0x6202).operator Bytes());
        CWndMainSpecialDungeonInfo2* page = CWndMainSpecialDungeonInfo2::GetInstance();
        auto rows = Rows<CWndMainSpecialDungeonInfo2Panel>(page);
        ASSERT_EQ(rows.size(), 3u);
        EXPECT_EQ(LabelOf(rows[0], 1371), "Bea");
        EXPECT_TRUE(rows[0]->IsInvitable() && rows[1]->IsInvitable());
        EXPECT_FALSE(rows[2]->IsInvitable());
        auto* grey = dynamic_cast<CCheckControl*>(rows[2]->GetNodeAt(1144));
        ASSERT_TRUE(grey && grey->GetLabel());
        EXPECT_EQ(grey->GetLabel()->getString(), "초대 불가");
        Tap(
            host,
            [] { return Rows<CWndMainSpecialDungeonInfo2Panel>(CWndMainSpecialDungeonInfo2::GetInstance()).at(0); },
            1144);
        Tap(
            host,
            [] { return Rows<CWndMainSpecialDungeonInfo2Panel>(CWndMainSpecialDungeonInfo2::GetInstance()).at(1); },
            1144);
        Tap(host, Current<CWndMainSpecialDungeonInfo2>, 1144);
        EXPECT_EQ(LabelOf(CWndMainSpecialDungeonInfo2::GetInstance(), 1382), "2/4");
        EXPECT_TRUE(host.screenshot(shots + "/invite.png"));

        // The public rooms of the zone.
        Tap(host, Current<CWndMainSpecialDungeonInfo>, 1054);
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return CWndMainSpecialDungeonList::GetInstance() != nullptr; }));
        EXPECT_EQ(servers.GamePackets(3138).at(0).body,
                  Body().i32(umbtest::kSampleSpecialDungeonZone).operator Bytes());
        const auto rooms = Rows<CWndMainSpecialDungeonListPanel>(CWndMainSpecialDungeonList::GetInstance());
        ASSERT_EQ(rooms.size(), 2u);
        EXPECT_EQ(LabelOf(rooms[0], 1393), "6/5");
        EXPECT_EQ(LabelOf(rooms[1], 1393), "1/5");
        EXPECT_TRUE(host.screenshot(shots + "/rooms.png"));
        CWndMainSpecialDungeonList::GetInstance()->Delete();

        // Enter with the two invitees in a public room: the server moves the player into the crypt.
        Tap(host, Current<CWndMainSpecialDungeonInfo2>, 1043);
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return ZoneNow() == umbtest::kSampleSpecialDungeonZone; }));
        EXPECT_EQ(
            servers.GamePackets(3137).at(0).body,
            Body().i32(umbtest::kSampleSpecialDungeonZone).b(true).u8(2).u64(0x6200).u64(0x6201).operator Bytes());
        ASSERT_TRUE(
            roadtest::FramesUntil(host, [] { return CWndMainSpecialDungeonIngameHud::GetInstance() != nullptr; }));
        ASSERT_TRUE(roadtest::PlayLines(host, "wait closed CWndLoading\n"));
        roadtest::ToMidSecond(host);
        servers.PushGame({{3144, Body().u8(3).i32(125)}});
        ASSERT_TRUE(roadtest::StillUntil(host, [] { return CSpecialDungeon::GetInstance()->GetStage() == 3; }));
        ASSERT_NE(CWndMainSpecialDungeonIngameHud::GetInstance(), nullptr);
        EXPECT_TRUE(roadtest::FramesUntil(
            host, [] { return LabelOf(CWndMainSpecialDungeonIngameHud::GetInstance(), 1407) == "3 단계"; }));
        EXPECT_EQ(LabelOf(CWndMainSpecialDungeonIngameHud::GetInstance(), 1393), "2분 5초");
        EXPECT_EQ(LabelOf(CWndMainSpecialDungeonIngameHud::GetInstance(), 1407), "3 단계");
        EXPECT_TRUE(host.screenshot(shots + "/hud.png"));

        // Another player's invitation closes by itself after 30 s.
        servers.PushGame({{3143, Body().i32(umbtest::kSampleSpecialDungeonZone).i32(77).str("Eve")}});
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return CWndMainSpecialDungeonPopup::GetInstance() != nullptr; }));
        EXPECT_EQ(LabelOf(CWndMainSpecialDungeonPopup::GetInstance(), 1393), "Eve");
        EXPECT_TRUE(host.screenshot(shots + "/invitation.png"));
        roadtest::JumpTime(host, 30.5);
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return CWndMainSpecialDungeonPopup::GetInstance() == nullptr; }));
        EXPECT_TRUE(servers.GamePackets(3142).empty()) << "an untouched invitation sends nothing";

        // The clear with eight rewards, then a re-created dungeon of the player's own.
        Body clear;
        clear.i32(umbtest::kSampleSpecialDungeonZone).b(true).i32(12000).i32(3400).u8(8);
        for (int r = 0; r < 8; ++r) clear.i32(umbtest::kSampleSpecialDungeonTicket).i32(r + 1);
        servers.PushGame({{3139, clear}});
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return CWndMainDungeonResultPopup::GetInstance() != nullptr; }));
        roadtest::Frames(host, 3);
        EXPECT_EQ(CWndMainSpecialDungeonIngameHud::GetInstance(), nullptr) << "the result closes the HUD";
        {
            CWndMainDungeonResultPopup* result = CWndMainDungeonResultPopup::GetInstance();
            ASSERT_NE(result, nullptr);
            ASSERT_NE(result->GetGrid(), nullptr);
            EXPECT_EQ(result->GetGrid()->GetBagMap().size(), 8u);
            EXPECT_TRUE(host.screenshot(shots + "/result.png"));
            Tap(host, Current<CWndMainDungeonResultPopup>, 1055);
        }
        ASSERT_TRUE(roadtest::PlayLines(host, "tap CWndAlert 1715\n"));
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return servers.GamePackets(3137).size() == 2; }));
        EXPECT_EQ(servers.GamePackets(3137)[1].body,
                  Body().i32(umbtest::kSampleSpecialDungeonZone).b(false).u8(0).operator Bytes());
        // The re-created dungeon is entered anew: its zone entry deletes the windows, so it is waited out
        // before the next result opens one.
        ASSERT_TRUE(
            roadtest::FramesUntil(host, [] { return CWndMainSpecialDungeonIngameHud::GetInstance() != nullptr; }));
        ASSERT_TRUE(roadtest::PlayLines(host, "wait closed CWndLoading\n"));

        // A failed run: the other result, whose button leaves.
        servers.PushGame({{3139, Body().i32(umbtest::kSampleSpecialDungeonZone).b(false).i32(5).i32(6).u8(0)}});
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return CWndMainDungeonResultPopup2::GetInstance() != nullptr; }));
        EXPECT_TRUE(host.screenshot(shots + "/result2.png"));
        Tap(host, Current<CWndMainDungeonResultPopup2>, 1043);
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return servers.GamePackets(3140).size() == 1; }));
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return ZoneNow() == 1; })) << "back in the field";
        ASSERT_TRUE(roadtest::PlayLines(host, "wait closed CWndLoading\nwait object \"Aria\"\n"));

        // Training: the budgets, entering, the running time and a charge.
        servers.PushGame({{3154, Body().i32(600).i32(3600)}, {767, Body().u64(1000).b(false)}});
        ASSERT_TRUE(
            roadtest::FramesUntil(host, [] { return CVirtualDungeon::GetInstance()->GetremainCashTime() == 3600; }));
        ASSERT_NE(OPEN_UIFRAME("CWndMainVirtualDungeon", 0, true, true), nullptr);
        roadtest::Frames(host, 3);
        EXPECT_EQ(LabelOf(CWndMainVirtualDungeon::GetInstance(), 1408), "10분 0초");
        EXPECT_TRUE(host.screenshot(shots + "/training.png"));
        Tap(host, Current<CWndMainVirtualDungeon>, 1057);
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return ZoneNow() == umbtest::kSampleVirtualDungeonZone; }));
        EXPECT_EQ(servers.GamePackets(3152).at(0).body, Bytes{});
        ASSERT_TRUE(roadtest::PlayLines(host, "wait closed CWndLoading\n"));
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return CWndMainVirtualDungeonTime::GetInstance() != nullptr; }));
        // The budgets again, stamped in the middle of a second, then 700 s on (the pings answered on the way).
        roadtest::ToMidSecond(host);
        servers.PushGame({{3154, Body().i32(600).i32(3600)}});
        ASSERT_TRUE(roadtest::StillUntil(host, [] { return CVirtualDungeon::GetInstance()->GetRemainTime() == 600; }));
        roadtest::PassTime(host, 700, 0.5f);
        ASSERT_NE(CWndMainVirtualDungeonTime::GetInstance(), nullptr);
        // The display refreshes every third of a second: its next step shows the time now.
        EXPECT_TRUE(roadtest::FramesUntil(host, [] {
            return BarOf(CWndMainVirtualDungeonTime::GetInstance(), 1556).empty() &&
                   BarOf(CWndMainVirtualDungeonTime::GetInstance(), 1557) == "58분 20초";
        }));
        EXPECT_EQ(BarOf(CWndMainVirtualDungeonTime::GetInstance(), 1557), "58분 20초")
            << "3,500 s: the charged time less the overrun";
        EXPECT_TRUE(host.screenshot(shots + "/training-time.png"));

        ASSERT_NE(OPEN_UIFRAME("CWndMainVirtualDungeon", 0, true, true), nullptr);
        Tap(host, Current<CWndMainVirtualDungeon>, 1056);
        ASSERT_NE(CWndMainVirtualDungeonPopup::GetInstance(), nullptr);
        for (int i = 0; i < 3; ++i) Tap(host, Current<CWndMainVirtualDungeonPopup>, 1055);
        ASSERT_NE(CWndMainVirtualDungeonPopup::GetInstance(), nullptr);
        EXPECT_EQ(CWndMainVirtualDungeonPopup::GetInstance()->GetSelectCount(), 3);
        EXPECT_TRUE(host.screenshot(shots + "/charge.png"));
        Tap(host, Current<CWndMainVirtualDungeonPopup>, 1043);
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return servers.GamePackets(3156).size() == 1; }));
        EXPECT_EQ(servers.GamePackets(3156)[0].body, (Bytes{0x03}));
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return CWndMainVirtualDungeonPopup::GetInstance() == nullptr; }));
        EXPECT_TRUE(servers.Errors().empty());
    });
    ASSERT_TRUE(road.Walk());
}
