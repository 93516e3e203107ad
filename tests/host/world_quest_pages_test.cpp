// The quest book's daily and local pages and the challenge window's daily-mission milestones in the
// host against the local servers, as a player meets them after entering the field: each page opened by
// its tab, its rows and buttons tapped, and each road judged on what the game server received.
#include "road_fixture.h"

#include <filesystem>

#include "controls/ListControl.h"
#include "controls/PanelControl.h"
#include "core/ServerClock.h"
#include "data/PropLocalQuest.h"
#include "quest/DailyMission.h"
#include "quest/DailyQuest.h"
#include "quest/LocalQuest.h"
#include "questwindows/DailyQuestTab.h"
#include "questwindows/LocalQuestTab.h"
#include "questwindows/WndChallenge.h"
#include "questwindows/WndQuest.h"
#include "support/RoadPackets.h"
#include "support/WindowProbe.h"
#include "ui/RootLayer.h"
#include "world/User2D.h"

namespace {

std::string Shots() {
    const std::string shots = ::testing::TempDir() + "umb_world_quest_pages";
    std::filesystem::create_directories(shots);
    return shots;
}

// The road's own tap on the tracker's first row may have opened a window: none stays.
void CloseTheRoadsWindows() {
    for (const char* name : {"CWndQuest", "CWndChallenge", "CWndQuestPopup"})
        CRootLayer::GetInstance()->DeleteFrame(name);
}

// Opens the quest book and taps its tab `tab`; false when the book or the tab's page does not come.
bool OpenBookTab(plat::host::Host& host, int tab, const std::function<bool()>& pageShown) {
    auto* book = dynamic_cast<CWndQuest*>(OPEN_UIFRAME("CWndQuest", 0, true, true));
    if (!book) return false;
    roadtest::Frames(host, 21);
    umbhost::TapNode(host, book->GetNodeAt(static_cast<unsigned>(tab)));
    if (!roadtest::FramesUntil(host, pageShown)) return false;
    host.frames(2, 1.0f / 30);
    return true;
}

// The slot record of 3092/3093: u16 id | u8 state | i32 count | u64 end | i32 level.
void Slot(umbtest::Body& body, uint16_t id, uint8_t state, uint64_t end = 0) {
    body.u16(id).u8(state).i32(0).u64(end).i32(1);
}

} // namespace

TEST(WorldQuestPages, TheDailyPageAcceptsAnOfferedSlotClaimsARunOutOneAndPricesARenewal) {
    // One offered slot of the sample's daily quest 1.
    roadtest::Road road("scripts/roads/quests.play", [](umbtest::Scenario& scenario) {
        scenario.dailies = {{1, 1, 0}};
    });
    road.AfterEnd([&road](plat::host::Host& host) {
        const bool drawn = host.enableRendering();
        CloseTheRoadsWindows();
        ASSERT_TRUE(roadtest::FramesUntil(host, [] {
            CDailyQuest* daily = CDailyQuest::GetInstance();
            const DailyQuestInfo* slot = daily ? daily->GetOrderDailyQuestInfo(0) : nullptr;
            return slot && slot->state == 1;
        })) << "the server's 3093";
        ASSERT_TRUE(OpenBookTab(host, CWndQuest::kTabDaily, [] { return CTabDailyQuest::GetInstance() != nullptr; }));
        CTabDailyQuest* page = CTabDailyQuest::GetInstance();
        CPanelDailyQuest* row = page->GetRow(0);
        ASSERT_NE(row, nullptr);
        if (drawn) { EXPECT_TRUE(host.screenshot(Shots() + "/daily-offered.png")); }
        umbhost::TapNode(host, row->GetNodeAt(CPanelDailyQuest::kAccept));
        ASSERT_TRUE(roadtest::FramesUntil(host, [&road] { return road.servers->GameReceived(3088); }));
        EXPECT_EQ(road.servers->GamePackets(3088).front().body, (umbtest::Bytes{0x01}));

        // The slot runs, ending in 60 s (3092); frames past its end turn the row to its reward, whose
        // button claims it (3090).
        umbtest::Body running;
        running.u8(0);
        Slot(running, 1, 2, static_cast<uint64_t>(client_t()) + 60);
        road.servers->PushGame({{3092, running}});
        ASSERT_TRUE(roadtest::FramesUntil(host, [] {
            const DailyQuestInfo* slot = CDailyQuest::GetInstance()->GetOrderDailyQuestInfo(0);
            return slot && slot->state == 2 && slot->endTime < static_cast<uint64_t>(client_t()) + 120;
        }));
        host.frames(2, 1.0f / 30);
        if (drawn) { EXPECT_TRUE(host.screenshot(Shots() + "/daily-running.png")); }
        EXPECT_FALSE(umbtest::NodeVisible(row, CPanelDailyQuest::kReward));
        roadtest::PassTime(host, 62.0f, 1.0f);
        ASSERT_TRUE(umbtest::NodeVisible(row, CPanelDailyQuest::kReward)) << "past its end";
        if (drawn) { EXPECT_TRUE(host.screenshot(Shots() + "/daily-finished.png")); }
        umbhost::TapNode(host, row->GetNodeAt(CPanelDailyQuest::kReward));
        ASSERT_TRUE(roadtest::FramesUntil(host, [&road] { return road.servers->GameReceived(3090); }));
        EXPECT_EQ(road.servers->GamePackets(3090).front().body, (umbtest::Bytes{0x01}));

        // Every free renewal used (the sample has one) with two slots offered: the renewal is paid,
        // at the second price.
        umbtest::Body list;
        list.u8(2).u8(1);
        Slot(list, 1, 1);
        Slot(list, 1, 1);
        Slot(list, 0, 0);
        Slot(list, 0, 0);
        list.u32(0);
        road.servers->PushGame({{3093, list}});
        ASSERT_TRUE(
            roadtest::FramesUntil(host, [page] { return umbtest::NodeVisible(page, CTabDailyQuest::kRenewPrice); }));
        EXPECT_EQ(umbtest::ButtonCaption(page, CTabDailyQuest::kRenew), "목록 갱신");
        EXPECT_EQ(umbtest::LabelControlText(page, CTabDailyQuest::kRenewPrice), "200");
        if (drawn) { EXPECT_TRUE(host.screenshot(Shots() + "/daily-renewal.png")); }
    });
    ASSERT_TRUE(road.Walk());
}

TEST(WorldQuestPages, TheLocalPageAcceptsTheAreasQuestNotTaken) {
    roadtest::Road road("scripts/roads/quests.play", [](umbtest::Scenario& scenario) { scenario.locals.clear(); });
    road.AfterEnd([&road](plat::host::Host& host) {
        const bool drawn = host.enableRendering();
        CloseTheRoadsWindows();
        ASSERT_TRUE(
            OpenBookTab(host, CWndQuest::kTabLocal, [] { return CTabMainLocalQuest::GetInstance() != nullptr; }));
        CTabMainLocalQuest* page = CTabMainLocalQuest::GetInstance();
        // The page lists the quests of the player's race. The sample's one is of no race (so that the
        // field's tracker offers none), here taken for the player's; the area's tab lists it.
        const CPropLocalQuest* table = CPropLocalQuest::GetInstance();
        const PropLocalQuest* boars = table ? table->GetLocalQuest(1) : nullptr;
        ASSERT_NE(boars, nullptr) << "the sample's local quest 1";
        const_cast<PropLocalQuest*>(boars)->nRace = CUser2D::GetActiveUser()->GetRace();
        umbhost::TapNode(host, page->GetNodeAt(CTabMainLocalQuest::kGroupTabs[1]));
        host.frames(2, 1.0f / 30);
        umbhost::TapNode(host, page->GetNodeAt(CTabMainLocalQuest::kGroupTabs[0]));
        host.frames(2, 1.0f / 30);
        ASSERT_NE(page->List(), nullptr);
        auto* panel = dynamic_cast<CPanelControl*>(page->List()->FindItemAt(1));
        ASSERT_NE(panel, nullptr) << "the sample's local quest 1 is listed";
        CFrameLayer* row = panel->GetFrameLayer();
        ASSERT_TRUE(umbtest::NodeVisible(row, CPanelLocalQuest::kAccept));
        if (drawn) { EXPECT_TRUE(host.screenshot(Shots() + "/local.png")); }
        umbhost::TapNode(host, row->GetNodeAt(CPanelLocalQuest::kAccept));
        ASSERT_TRUE(roadtest::FramesUntil(host, [&road] { return road.servers->GameReceived(1552); }));
        EXPECT_EQ(road.servers->GamePackets(1552).front().body, (umbtest::Bytes{0x01, 0x00}));
        // The server's 1555 puts the quest under way.
        ASSERT_TRUE(roadtest::FramesUntil(host, [] {
            const CLocalQuest* locals = CLocalQuest::GetInstance();
            const LocalQuestInfo* entry = locals ? locals->GetLocalQuestInfo(1) : nullptr;
            return entry && entry->IsProgress();
        }));
        host.frames(2, 1.0f / 30);
        if (drawn) { EXPECT_TRUE(host.screenshot(Shots() + "/local-accepted.png")); }
    });
    ASSERT_TRUE(road.Walk());
}
TEST(WorldQuestPages, EachMilestoneTheServerCompletesIsClaimedFromTheDailyMissionPage) {
    // The login record holds the day's milestones 2 and 3 beside the scenario's mission 1.
    roadtest::Road road("scripts/roads/quests.play", [](umbtest::Scenario& scenario) {
        scenario.missions.push_back({2, 0, 0});
        scenario.missions.push_back({3, 0, 0});
    });
    road.AfterEnd([&road](plat::host::Host& host) {
        const bool drawn = host.enableRendering();
        CloseTheRoadsWindows();
        auto* window = dynamic_cast<CWndChallenge*>(OPEN_UIFRAME("CWndChallenge", 0, true, true));
        ASSERT_NE(window, nullptr);
        roadtest::Frames(host, 21);
        umbhost::TapNode(host, window->GetNodeAt(CWndChallenge::kTabDailyMission));
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return CTabDailyMission::GetInstance() != nullptr; }));
        CTabDailyMission* page = CTabDailyMission::GetInstance();
        host.frames(2, 1.0f / 30);

        // 1809: milestone 1 reached, then its touch claims it; the server's answer marks it taken.
        road.servers->PushGame({{1809, umbtest::Body().b(true).u16(1).u16(3).u8(1)}});
        ASSERT_TRUE(
            roadtest::FramesUntil(host, [page] { return umbtest::NodeVisible(page, CTabDailyMission::kEffects[0]); }));
        roadtest::Frames(host, 21);
        if (drawn) { EXPECT_TRUE(host.screenshot(Shots() + "/milestone-1.png")); }
        umbhost::TapNode(host, page->GetNodeAt(CTabDailyMission::kMilestones[0]));
        ASSERT_TRUE(roadtest::FramesUntil(host, [&road] { return road.servers->GameReceived(1808); }));
        EXPECT_EQ(road.servers->GamePackets(1808).front().body, (umbtest::Bytes{0x01, 0x00}));
        ASSERT_TRUE(roadtest::FramesUntil(
            host, [page] { return umbtest::NodeVisible(page, CTabDailyMission::kTakenMarks[0]); }));

        // Then milestone 3: its touch claims it alone.
        road.servers->PushGame({{1809, umbtest::Body().b(true).u16(3).u16(4).u8(1)}});
        ASSERT_TRUE(
            roadtest::FramesUntil(host, [page] { return umbtest::NodeVisible(page, CTabDailyMission::kEffects[2]); }));
        host.frames(2, 1.0f / 30); // a touch right after a command is held back for a moment
        umbhost::TapNode(host, page->GetNodeAt(CTabDailyMission::kMilestones[2]));
        ASSERT_TRUE(roadtest::FramesUntil(host, [&road] { return road.servers->GamePackets(1808).size() >= 2; }));
        EXPECT_EQ(road.servers->GamePackets(1808)[1].body, (umbtest::Bytes{0x03, 0x00}));
        ASSERT_TRUE(roadtest::FramesUntil(
            host, [page] { return umbtest::NodeVisible(page, CTabDailyMission::kTakenMarks[2]); }));
        host.frames(2, 1.0f / 30);
        EXPECT_EQ(road.servers->GamePackets(1808).size(), 2u) << "one claim for each";
        if (drawn) { EXPECT_TRUE(host.screenshot(Shots() + "/milestones-taken.png")); }
    });
    ASSERT_TRUE(road.Walk());
}
