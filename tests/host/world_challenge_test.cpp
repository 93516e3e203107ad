// The challenge window in the host against the local servers, as a player meets it from the field:
// the tracker's row of a complete race mission opens the window on its race-mission tab with the
// mission selected, its reward button claims it and a row of a mission not taken accepts it; the
// achievements of the login record show on the achievement page, whose claims reach the server. Each
// is judged on what the game server received and on the state the server's answer leaves.
#include "road_fixture.h"

#include <filesystem>

#include "controls/ListControl.h"
#include "controls/PanelControl.h"
#include "features/PropAchievement.h"
#include "features/PropRaceMission.h"
#include "growth/AchievementMgr.h"
#include "quest/LocalQuest.h"
#include "quest/MissionTracePanels.h"
#include "quest/QuestHUD.h"
#include "questwindows/AchievementTab.h"
#include "questwindows/RaceMissionTab.h"
#include "questwindows/WndChallenge.h"
#include "support/QuestTableWriter.h"
#include "support/RoadPackets.h"
#include "support/WindowProbe.h"
#include "ui/ButtonControl.h"
#include "ui/RootLayer.h"
#include "ui/WndAlert.h"
#include "world/User2D.h"
#include "world/Wallet.h"

namespace {

std::string Shots() {
    const std::string shots = ::testing::TempDir() + "umb_world_challenge";
    std::filesystem::create_directories(shots);
    return shots;
}

// The player climbs above every tier the sample's race missions (1 to 3) ask for, so that it may take
// each.
void OpenRaceMissions() {
    ASSERT_NE(CPropRaceMission::GetInstance()->GetRaceMission(3), nullptr) << "the sample's table";
    CUser2D::GetActiveUser()->SetTierLevel(999, 999);
    // The road's own tap on the tracker's first row may have opened the challenge window (the complete
    // mission's row) or the quest book (the daily invitation's): either goes.
    CRootLayer::GetInstance()->DeleteFrame("CWndChallenge");
    CRootLayer::GetInstance()->DeleteFrame("CWndQuest");
}

CRaceMissionTracePanel* RaceRow(int index) {
    CQuestHUD* hud = CQuestHUD::GetInstance();
    if (!hud) return nullptr;
    for (CRaceMissionTracePanel* row : hud->GetRaceRows())
        if (row->GetSubjectId() == index) return row;
    return nullptr;
}

} // namespace

TEST(WorldChallenge, ARaceRowOpensTheChallengeOnItsMissionWhoseRewardIsClaimedAndAnotherAccepted) {
    // Besides the scenario's active mission 1, mission 2 is complete (count 10, state 2).
    roadtest::Road road("scripts/roads/quests.play", [](umbtest::Scenario& scenario) {
        scenario.races.push_back({2, 10, 2});
        // No held, daily or local quest: their rows would push the race rows under the party member
        // list, which the left pane's tabs (not built) would hide.
        scenario.quests.clear();
        scenario.dailies.clear();
        scenario.locals.clear();
    });
    road.AfterEnd([&road](plat::host::Host& host) {
        const bool drawn = host.enableRendering();
        ASSERT_NO_FATAL_FAILURE(OpenRaceMissions());
        ASSERT_TRUE(roadtest::FramesUntil(host, [] {
            const RaceMission* slot = CRaceMission::GetInstance()->GetRaceMission(2);
            return slot && slot->state == 2;
        }));
        CQuestHUD::GetInstance()->MakeNowQuestList();
        host.frames(2, 1.0f / 30);
        CRaceMissionTracePanel* row = RaceRow(2);
        ASSERT_NE(row, nullptr);
        EXPECT_TRUE(row->IsLinesDone()) << "the complete mission's row is green";
        if (drawn) { EXPECT_TRUE(host.screenshot(Shots() + "/tracker-race.png")); }
        umbhost::TapNode(host, row);
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return CTabRaceMission::GetInstance() != nullptr; }));
        CWndChallenge* window = CWndChallenge::GetInstance();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->GetSelectTab(), CWndChallenge::kTabRaceMission);
        CTabRaceMission* page = CTabRaceMission::GetInstance();
        EXPECT_EQ(page->GetSelected(), 2);
        EXPECT_FALSE(page->CheckTier());
        host.frames(2, 1.0f / 30);
        if (drawn) { EXPECT_TRUE(host.screenshot(Shots() + "/challenge-race.png")); }

        // The reward button: 3161 for mission 2; the server finishes the slot.
        umbhost::TapNode(host, page->GetNodeAt(CTabRaceMission::kReward));
        ASSERT_TRUE(roadtest::FramesUntil(host, [&road] { return road.servers->GameReceived(3161); }));
        EXPECT_EQ(road.servers->GamePackets(3161).front().body, (umbtest::Bytes{0x02, 0x00}));
        ASSERT_TRUE(
            roadtest::FramesUntil(host, [] { return CRaceMission::GetInstance()->GetRaceMission(2)->state == 3; }));

        // The third row, mission 3, not taken: its action button accepts (3160), the server activates it.
        ASSERT_NE(page->List(), nullptr);
        host.frames(2, 1.0f / 30);
        if (drawn) { EXPECT_TRUE(host.screenshot(Shots() + "/challenge-race-claimed.png")); }
        umbhost::TapNode(host, page->List()->FindItemAt(2));
        ASSERT_TRUE(roadtest::FramesUntil(host, [page] { return page->GetSelected() == 3; }));
        host.frames(2, 1.0f / 30); // a touch right after a command is held back for a moment
        umbhost::TapNode(host, page->GetNodeAt(CTabRaceMission::kAction));
        ASSERT_TRUE(roadtest::FramesUntil(host, [&road] { return road.servers->GameReceived(3160); }));
        EXPECT_EQ(road.servers->GamePackets(3160).front().body, (umbtest::Bytes{0x03, 0x00}));
        ASSERT_TRUE(
            roadtest::FramesUntil(host, [] { return CRaceMission::GetInstance()->GetRaceMission(3)->state == 1; }));
        host.frames(2, 1.0f / 30);
        if (drawn) { EXPECT_TRUE(host.screenshot(Shots() + "/challenge-race-accepted.png")); }
    });
    ASSERT_TRUE(road.Walk());
}

TEST(WorldChallenge, ARaceMissionsFieldButtonAsksItsPriceAndThePaidMoveReachesTheServer) {
    // Mission 2 is under way; its field lies in another zone, whose instant move costs 1,500 gold.
    roadtest::Road road("scripts/roads/quests.play", [](umbtest::Scenario& scenario) {
        scenario.races.push_back({2, 3, 1});
        scenario.quests.clear();
        scenario.dailies.clear();
        scenario.locals.clear();
        scenario.gold = 5000;
        scenario.raceFieldGold = umbtest::kSampleRaceFieldGold;
    });
    road.AfterEnd([&road](plat::host::Host& host) {
        const bool drawn = host.enableRendering();
        ASSERT_NO_FATAL_FAILURE(OpenRaceMissions());
        ASSERT_EQ(CPropRaceMission::GetInstance()->GetRaceMission(2)->zoneId,
                  static_cast<unsigned>(umbtest::kSampleRaceFieldZone))
            << "the sample's table";
        ASSERT_TRUE(roadtest::FramesUntil(host, [] {
            const RaceMission* slot = CRaceMission::GetInstance()->GetRaceMission(2);
            return slot && slot->state == 1;
        }));
        // The challenge window's race tab, mission 2's row tapped.
        auto* window = dynamic_cast<CWndChallenge*>(OPEN_UIFRAME("CWndChallenge", 0, true, true));
        ASSERT_NE(window, nullptr);
        roadtest::Frames(host, 21);
        umbhost::TapNode(host, window->GetNodeAt(CWndChallenge::kTabRaceMission));
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return CTabRaceMission::GetInstance() != nullptr; }));
        CTabRaceMission* page = CTabRaceMission::GetInstance();
        ASSERT_NE(page->List(), nullptr);
        host.frames(2, 1.0f / 30);
        umbhost::TapNode(host, page->List()->FindItemAt(1));
        ASSERT_TRUE(roadtest::FramesUntil(host, [page] { return page->GetSelected() == 2; }));
        host.frames(2, 1.0f / 30);
        EXPECT_EQ(umbtest::ButtonCaption(page, CTabRaceMission::kField), "필드 이동");

        // The field button asks with the price; Yes sends the move there now (3164, mode 1), and the
        // server takes the gold.
        umbhost::TapNode(host, page->GetNodeAt(CTabRaceMission::kField));
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return CWndAlert::GetInstance() != nullptr; }));
        EXPECT_EQ(CWndAlert::GetInstance()->GetText(), "해당지역으로 즉시 이동합니다.\n\n소모 비용 : 골드 1,500");
        roadtest::Frames(host, 21); // the box's opening and its touch block
        if (drawn) { EXPECT_TRUE(host.screenshot(Shots() + "/challenge-race-move.png")); }
        umbhost::TapNode(host, CWndAlert::GetInstance()->GetBtn(CWndAlert::ALERT_YES));
        ASSERT_TRUE(roadtest::FramesUntil(host, [&road] { return road.servers->GameReceived(3164); }));
        EXPECT_EQ(road.servers->GamePackets(3164).front().body, (umbtest::Bytes{0x02, 0x00, 0x01}));
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return CWallet::GetInstance()->GetGold() == 3500; }));

        // With less gold than the price the gold-charge popup opens in place of the question.
        CWallet::GetInstance()->SetGold(100);
        host.frames(2, 1.0f / 30);
        umbhost::TapNode(host, page->GetNodeAt(CTabRaceMission::kField));
        ASSERT_TRUE(
            roadtest::FramesUntil(host, [] { return CRootLayer::GetInstance()->FindFrame("CWndGoldChargePopup"); }));
        EXPECT_EQ(CWndAlert::GetInstance(), nullptr);
        EXPECT_EQ(road.servers->GamePackets(3164).size(), 1u);
    });
    ASSERT_TRUE(road.Walk());
}

namespace {

// The row of the achievement page's list that shows achievement `id` (the list tags a row with its id).
CPanelAchievementList* AchievementRow(CTabAchievement* page, int id) {
    auto* panel = page && page->List() ? dynamic_cast<CPanelControl*>(page->List()->FindItemAt(id)) : nullptr;
    auto* row = panel ? dynamic_cast<CPanelAchievementList*>(panel->GetFrameLayer()) : nullptr;
    return row && row->GetAchievementId() == id ? row : nullptr;
}

// Achievement 1 waiting for its claim: the challenge window opens its page on 1's group, badged as the
// window is; the row's claim reaches the server as 2132. `shot` names the page's screenshot (none: "").
void ClaimAchievementOne(roadtest::Road& road, plat::host::Host& host, const std::string& shot) {
    const PropAchievement* first = CPropAchievement::GetInstance()->GetPropAchievement(1);
    ASSERT_NE(first, nullptr) << "the sample's table";
    auto* window = dynamic_cast<CWndChallenge*>(OPEN_UIFRAME("CWndChallenge", 0, true, true));
    ASSERT_NE(window, nullptr);
    host.frames(2, 1.0f / 30);
    CTabAchievement* page = CTabAchievement::GetInstance();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetCurrentGroup(), first->group) << "the page opens on the claim's group";
    EXPECT_EQ(page->GroupBadge(first->group), 1);
    EXPECT_EQ(window->GetBadge(), 1);
    if (!shot.empty()) { EXPECT_TRUE(host.screenshot(Shots() + "/" + shot)); }
    CPanelAchievementList* row = AchievementRow(page, 1);
    ASSERT_NE(row, nullptr) << "achievement 1 is listed";
    umbhost::TapNode(host, row->GetNodeAt(CPanelAchievementList::kClaim));
    ASSERT_TRUE(roadtest::FramesUntil(host, [&road] { return road.servers->GameReceived(2132); }));
    EXPECT_EQ(road.servers->GamePackets(2132).front().body, (umbtest::Bytes{0x01, 0x00}));
}

} // namespace

TEST(WorldChallenge, AnAchievementCompleteAtLoginShowsOnTheChallengeWindowAndItsClaimReachesTheServer) {
    // The login record lists achievements 0 and 1, 1 complete with its reward waiting.
    roadtest::Road road("scripts/roads/quests.play", [](umbtest::Scenario& scenario) {
        scenario.achievements.push_back({1, 4, 1});
    });
    road.AfterEnd([&road](plat::host::Host& host) {
        const bool drawn = host.enableRendering();
        CRootLayer::GetInstance()->DeleteFrame("CWndChallenge");
        CAchievementMgr* achievements = CAchievementMgr::GetInstance();
        EXPECT_EQ(achievements->GetLevel(), 1) << "the login record's achievement block";
        EXPECT_EQ(achievements->GetAchievementCount(), 2);
        EXPECT_EQ(achievements->GetProgress(1), 4u);
        EXPECT_EQ(achievements->IsStatus(1), 1);
        ClaimAchievementOne(road, host, drawn ? "challenge-achievement-login.png" : "");
    });
    ASSERT_TRUE(road.Walk());
}

TEST(WorldChallenge, AnAchievementTheServerCompletesBadgesItsGroupAndItsClaimReachesTheServer) {
    // The login record lists achievements 0 and 1, neither begun.
    roadtest::Road road("scripts/roads/quests.play", [](umbtest::Scenario& scenario) {
        scenario.achievements.push_back({1, 0, 0});
    });
    road.AfterEnd([&road](plat::host::Host& host) {
        const bool drawn = host.enableRendering();
        CRootLayer::GetInstance()->DeleteFrame("CWndChallenge");
        ASSERT_EQ(CAchievementMgr::GetInstance()->GetAchievementCount(), 2) << "the login record's achievement block";
        const PropAchievement* first = CPropAchievement::GetInstance()->GetPropAchievement(1);
        ASSERT_NE(first, nullptr) << "the sample's table";
        ASSERT_GT(first->goal, 0);
        // The server counts achievement 1 to its goal (2133).
        road.servers->PushGame({{2133, umbtest::Body().u8(1).u16(1).u32(static_cast<unsigned>(first->goal))}});
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return CAchievementMgr::GetInstance()->IsStatus(1) == 1; }));
        ClaimAchievementOne(road, host, drawn ? "challenge-achievement.png" : "");
    });
    ASSERT_TRUE(road.Walk());
}
