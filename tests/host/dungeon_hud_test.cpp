// The dungeons fought to the last monster in the host against the local servers playing the dungeon
// scenario: entering Darkcloud Mountain (a sanctuary) puts up the boss-dungeon HUD; the game server's
// monster counts, entry refusals, gold drops and the dark dungeon's failure reach the player as the
// HUD's line, boxes and coins, and the leave answer reaches the server with its tracking; in the
// destroyed dungeon (zone 1222) the HUD counts the run's time down with the clock.
#include "road_fixture.h"

#include <cstdio>
#include <filesystem>
#include <string>

#include "dungeon/NetMsgDestroyedDungeon.h"
#include "dungeon/UIBossDungeon.h"
#include "features/PropDevilDungeon.h"
#include "hud/DropCoin.h"
#include "menus/WndLeftPane.h"
#include "menus/WndRevival.h"
#include "quest/QuestHUD.h"
#include "support/RecordingSdk.h"
#include "ui/Label.h"
#include "ui/WndAlert.h"
#include "world/UserAddInfo.h"
#include "world/ZoneLayer2D.h"

namespace {

// The timer's "m:ss" as seconds (-1 for any other text).
int ClockSeconds(const std::string& text) {
    int minutes = 0, seconds = 0;
    char colon = 0;
    if (std::sscanf(text.c_str(), "%d%c%d", &minutes, &colon, &seconds) != 3 || colon != ':') return -1;
    return minutes * 60 + seconds;
}

using umbtest::Body;
using umbtest::Bytes;

std::string LabelString(CLabel* label) {
    return label ? label->getString() : std::string("(none)");
}

std::string BoxText() {
    CWndAlert* box = CWndAlert::GetInstance();
    return box ? box->GetText() : std::string();
}

// A message addressed to the player's own character inside a zone packet (264).
std::pair<uint16_t, Bytes> ToPlayer(uint16_t code, const Bytes& body) {
    return {264, umbtest::ZonePacketBody({{code, true, 0, body}})};
}

// The coin layer playing over the zone's objects, or null.
CDropCoin* Coins() {
    CZoneLayer2D* zone = CZoneLayer2D::GetInstance();
    plat::scene::Node* objects = zone ? zone->GetObjNode() : nullptr;
    if (!objects) return nullptr;
    for (plat::scene::Node* child : objects->getChildren())
        if (auto* coins = dynamic_cast<CDropCoin*>(child)) return coins;
    return nullptr;
}

// The left pane's quest tab and quest tracker as the player sees them.
bool QuestTabSeen() {
    CWndLeftPane* pane = CWndLeftPane::GetInstance();
    return pane && umbhost::ShowsOnScreen(pane->GetControlAt(CWndLeftPane::kQuestTabButton));
}

bool QuestTrackerSeen() {
    return umbhost::ShowsOnScreen(CQuestHUD::GetInstance());
}

} // namespace

TEST(DungeonHud, TheBossDungeonHudCountsRefusesDropsLeavesAndTimesTheDestroyedDungeon) {
    roadtest::Road road("scripts/roads/dungeon.play");
    const std::string shots = ::testing::TempDir() + "dungeon-hud";
    std::filesystem::create_directories(shots);
    road.AfterEnd([&](plat::host::Host& host) {
        umbtest::ScopedRecordingSdk sdk;
        ASSERT_TRUE(host.enableRendering());
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return CUIBossDungeon::GetInstance() != nullptr; }))
            << "an instance-type-3 zone puts the HUD up";
        // The chatting server's devil-dungeon announcements reached the same handlers.
        EXPECT_TRUE(CUserAddInfo::GetInstance()->GetDevilDungeonStartStatus());
        ASSERT_EQ(CPropDevilDungeon::GetInstance()->GetZones().size(), 1u);
        EXPECT_EQ(CPropDevilDungeon::GetInstance()->GetZones()[0].name, "Abyss");
        // The sanctuary's HUD takes the quest tab and the tracker off the left pane for its life.
        ASSERT_NE(CWndLeftPane::GetInstance(), nullptr);
        EXPECT_FALSE(QuestTabSeen());
        EXPECT_FALSE(QuestTrackerSeen());

        // The monsters left.
        road.servers->PushGame({{2624, Body().u16(3)}});
        ASSERT_TRUE(roadtest::FramesUntil(
            host, [] { return LabelString(CUIBossDungeon::GetInstance()->GetLabelCount()) == "남은 몬스터 : 3"; }));
        roadtest::Frames(host, 2);
        EXPECT_TRUE(host.screenshot(shots + "/boss-hud.png"));
        // Felled by the wolf, the player gets the death window; it stays while monsters are left and
        // goes with the last of them.
        road.servers->StrikePlayer(0x7001, 1000);
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return CWndRevival::GetInstance() != nullptr; }));
        road.servers->PushGame({{2624, Body().u16(2)}});
        ASSERT_TRUE(roadtest::FramesUntil(
            host, [] { return LabelString(CUIBossDungeon::GetInstance()->GetLabelCount()) == "남은 몬스터 : 2"; }));
        EXPECT_NE(CWndRevival::GetInstance(), nullptr);
        road.servers->PushGame({{2624, Body().u16(0)}});
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return CWndRevival::GetInstance() == nullptr; }));
        EXPECT_EQ(LabelString(CUIBossDungeon::GetInstance()->GetLabelCount()), "남은 몬스터 : 0");
        road.servers->SetPlayerHp(320);

        // An entry refused for a party member's use count.
        road.servers->PushGame({{2480, Body().u8(19)}});
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return !BoxText().empty(); }));
        EXPECT_EQ(BoxText(), "파티원의 이용 횟수가 초과하였습니다.");
        EXPECT_EQ(CWndAlert::GetInstance()->GetType(), 1);
        roadtest::Frames(host, 20); // the box's opening animation
        EXPECT_TRUE(host.screenshot(shots + "/entry-refused.png"));
        ASSERT_TRUE(roadtest::PlayLines(host, "tap CWndAlert 1484\n"));
        EXPECT_EQ(CWndAlert::GetInstance(), nullptr);

        // Gold dropped by the wolf scatters as coins showing base and bonus together.
        road.servers->PushGame({{2836, Body().u32(0x7001).u32(100).u32(50).f32(0.25f)}});
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return Coins() != nullptr; }));
        EXPECT_EQ(Coins()->GetAmount(), 150);

        // The dark dungeon failed: Yes leaves, the SDK told of the sanctuary before the request.
        road.servers->PushGame({{2501, Bytes{}}});
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return !BoxText().empty(); }));
        EXPECT_EQ(BoxText(), "어둠의 던전 공략에 실패했습니다. 던전에서 나가시겠습니까?");
        sdk.get()->calls.clear();
        ASSERT_TRUE(roadtest::PlayLines(host, "tap CWndAlert 1715\n"));
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return road.servers->GamePackets(2500).size() == 1; }));
        EXPECT_TRUE(road.servers->GamePackets(2500)[0].body.empty());
        EXPECT_EQ(sdk.get()->calls,
                  (std::vector<std::string>{"clear status false", "tracking Enter Darkcloud Mountain 0"}));
        // The server sends the player back to the field: no HUD there.
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return CUIBossDungeon::GetInstance() == nullptr; }));
        roadtest::Frames(host, 2);
        EXPECT_TRUE(QuestTabSeen()) << "the field gives the quest tab back";
        EXPECT_TRUE(QuestTrackerSeen());
        EXPECT_TRUE(host.screenshot(shots + "/back-in-the-field.png"));

        // The destroyed dungeon: its 90 s show 1:30 and, a minute later, 0:30.
        CNetMsgDestroyedDungeon::GetInstance()->SendDestroyedDungeonEnter();
        ASSERT_TRUE(roadtest::FramesUntil(host, [] {
            CUIBossDungeon* hud = CUIBossDungeon::GetInstance();
            return hud && hud->GetLabelTime() != nullptr;
        })) << "zone 1222's HUD carries the timer";
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return road.servers->ZonesEntered().size() >= 3; }));
        road.servers->PushGame({ToPlayer(2817, Body().i32(1).i64(90))});
        ASSERT_TRUE(roadtest::FramesUntil(
            host, [] { return LabelString(CUIBossDungeon::GetInstance()->GetLabelTime()) == "1:30"; }));
        EXPECT_EQ(LabelString(CUIBossDungeon::GetInstance()->GetLabelTimeTitle()), "남은 시간:");
        road.servers->PushGame({{2624, Body().u16(12)}});
        ASSERT_TRUE(roadtest::FramesUntil(
            host, [] { return LabelString(CUIBossDungeon::GetInstance()->GetLabelCount()) == "남은 몬스터 : 12"; }));
        EXPECT_TRUE(host.screenshot(shots + "/destroyed-dungeon.png"));
        // The frames that waited for the answer above ran the stepped clock on: the minute is measured
        // from what the timer shows now.
        const int before = ClockSeconds(LabelString(CUIBossDungeon::GetInstance()->GetLabelTime()));
        EXPECT_GE(before, 85);
        ASSERT_TRUE(roadtest::PlayLines(host, "clock +60\nframes 2\n"));
        roadtest::SettlePings(host);
        const int after = ClockSeconds(LabelString(CUIBossDungeon::GetInstance()->GetLabelTime()));
        EXPECT_GE(before - after, 60) << "a minute later";
        EXPECT_LE(before - after, 61);
        EXPECT_FALSE(QuestTabSeen()) << "the destroyed dungeon's HUD hides it again";
        EXPECT_TRUE(road.servers->Errors().empty());
    });
    ASSERT_TRUE(road.Walk());
}
