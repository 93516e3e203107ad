// The reward window as a player meets it in the field: the game server's attendance (three days
// taken, today's waiting) reaches the window, which hides the zone and animates day 4; the tap on day 4
// (its touch) claims it on a real socket, and the server's answer plays the claim and shows the day's potions in
// the reward popup. The server's other rewards (its own popup, a reward with nothing in it, the
// access-time claim) are answered as a real server would. Screenshots under the test's temp folder.
#include <filesystem>
#include <string>
#include <vector>

#include "controls/ScrollControl.h"
#include "event/AttendanceMgr.h"
#include "event/NetMsgReward.h"
#include "event/WndReward.h"
#include "event/WndRewardPopup.h"
#include "item/Item.h"
#include "itemuse/ItemControl.h"
#include "net/NetGameBase.h"
#include "road_fixture.h"
#include "support/RoadPackets.h"
#include "support/SampleFolder.h"
#include "ui/Event.h"
#include "ui/RootLayer.h"

namespace {

using roadtest::FramesUntil;

std::string Shot(const std::string& name) {
    const std::string folder = ::testing::TempDir() + "umb_rewards_road";
    std::filesystem::create_directories(folder);
    return folder + "/" + name;
}

// The popup's slots as (index, count).
std::vector<std::pair<int, int>> PopupSlots() {
    std::vector<std::pair<int, int>> slots;
    CWndRewardPopup* popup = CWndRewardPopup::GetInstance();
    auto* row = popup ? dynamic_cast<CScrollControl*>(popup->GetNodeAt(CWndRewardPopup::kScroll)) : nullptr;
    if (!row || !row->GetLayer()) return slots;
    for (plat::scene::Node* child : row->GetLayer()->getChildren())
        if (auto* slot = dynamic_cast<CItemControl*>(child))
            slots.emplace_back(slot->GetItem()->GetIndex(), slot->GetItem()->GetItemNum());
    return slots;
}

void ClosePopup(plat::host::Host& host) {
    CRootLayer::GetInstance()->DeleteFrame("CWndRewardPopup");
    roadtest::Frames(host, 3);
}

TEST(HostRewards, TheAttendanceDayIsClaimedFromTheRewardWindow) {
    roadtest::Road road("scripts/roads/rewards.play");
    road.AfterEnd([&road](plat::host::Host& host) {
        ASSERT_TRUE(host.enableRendering());
        ASSERT_TRUE(FramesUntil(host, [] { return CAttendanceMgr::GetInstance()->GetRewardCnt() == 3; }));
        const int visible = CRootLayer::GetZoneVisibleCount();
        ASSERT_NE(OPEN_UIFRAME("CWndReward"), nullptr);
        roadtest::Frames(host, 21);
        EXPECT_EQ(CRootLayer::GetZoneVisibleCount(), visible - 1) << "the window hides the zone";
        CTabRewardAttend* page = CTabRewardAttend::GetInstance();
        ASSERT_NE(page, nullptr);
        for (int day = 1; day <= 5; ++day) {
            SCOPED_TRACE(day);
            plat::scene::Node* taken = page->GetNodeAt(CTabRewardAttend::kDayTaken[day - 1]);
            plat::scene::Node* waiting = page->GetNodeAt(CTabRewardAttend::kDayAni[day - 1]);
            ASSERT_NE(taken, nullptr);
            ASSERT_NE(waiting, nullptr);
            EXPECT_EQ(taken->isVisible(), day <= 3);
            EXPECT_EQ(waiting->isVisible(), day == 4);
        }
        ASSERT_TRUE(host.screenshot(Shot("reward-window.png")));

        // The tap on day 4: an empty 2394; the answer (1, 4) shows its four potions.
        roadtest::TapControl(host, page, CTabRewardAttend::kDaySlot[3]);
        ASSERT_TRUE(FramesUntil(host, [&road] { return !roadtest::GameBodies(road, 2394).empty(); }))
            << "the touch claims the day";
        EXPECT_EQ(roadtest::GameBodies(road, 2394), (std::vector<umbtest::Bytes>{{}}));
        ASSERT_TRUE(FramesUntil(host, [] { return CAttendanceMgr::GetInstance()->GetRewardCnt() == 4; }))
            << "the server's new state reaches the player";
        ASSERT_TRUE(FramesUntil(host, [] { return CWndRewardPopup::GetInstance() != nullptr; }));
        roadtest::Frames(host, 10);
        EXPECT_EQ(PopupSlots(), (std::vector<std::pair<int, int>>{{umbtest::kSamplePotion, 4}}));
        EXPECT_EQ(CAttendanceMgr::GetInstance()->GetRewardCnt(), 4) << "the server's new state came with it";
        ASSERT_TRUE(host.screenshot(Shot("reward-popup.png")));
        ClosePopup(host);

        // The access-time claim: the server's next word takes reward 1, which the open page shows.
        CNetMsgReward::GetInstance()->SendAccessTimeEventReward();
        ASSERT_TRUE(FramesUntil(host, [] { return CAttendanceMgr::GetInstance()->GetTimeRewardFlag(1); }));
        EXPECT_EQ(roadtest::GameBodies(road, 2398), (std::vector<umbtest::Bytes>{{}}));

        // The server's own popup (3147) and a reward with nothing in it (2722).
        road.servers->PushGame({{2722, umbtest::Body().u32(0).u32(0).u32(0)}});
        road.servers->PushGame(
            {{3147,
              umbtest::Body().u8(0).u8(1).u32(300).u16(2).b(true).u16(0).u32(100).u32(0).u32(5).u32(0).u32(0).u32(0)}});
        ASSERT_TRUE(FramesUntil(host, [] { return CWndRewardPopup::GetInstance() != nullptr; }));
        roadtest::Frames(host, 10);
        EXPECT_EQ(PopupSlots(),
                  (std::vector<std::pair<int, int>>{{CItemControl::kGold, 100}, {CItemControl::kCash, 5}, {300, 2}}))
            << "the empty reward before it opened nothing";
        ClosePopup(host);

        CRootLayer::GetInstance()->DeleteFrame("CWndReward");
        roadtest::Frames(host, 3);
        EXPECT_EQ(CRootLayer::GetZoneVisibleCount(), visible);
    });
    ASSERT_TRUE(road.Walk());
}

} // namespace
