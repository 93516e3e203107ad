// The event popup as a player meets it in the field: the chatting server's campaign (one goal of the
// player's race, one of the other) and the game server's progress reach the menu bar's event button; the
// popup lists the campaign alone, its page shows the reached goal, and the tap on its claim reaches the
// game server on a real socket, whose answer marks the row taken. Screenshots under the test's temp folder.
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "road_fixture.h"
#include "event/CampaignEventManager.h"
#include "event/WndEventPopup.h"
#include "event/WndEventPopupCampaign.h"
#include "hud/menus/WndSubMenu.h"
#include "support/EventPackets.h"
#include "support/RoadPackets.h"
#include "ui/ButtonControl.h"
#include "ui/Label.h"
#include "ui/RootLayer.h"
#include "ui/controls/ListControl.h"
#include "world/User2D.h"

namespace {

using roadtest::FramesUntil;

std::string Shot(const std::string& name) {
    const std::string folder = ::testing::TempDir() + "umb_events_road";
    std::filesystem::create_directories(folder);
    return folder + "/" + name;
}

bool Shows(plat::scene::Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

TEST(HostEvents, TheMenuBarOpensTheCampaignAndItsReachedGoalIsClaimed) {
    roadtest::Road road("scripts/roads/events.play");
    road.AfterEnd([&road](plat::host::Host& host) {
        ASSERT_TRUE(host.enableRendering());
        CCampaignEventManager* campaign = CCampaignEventManager::GetInstance();
        // The chatting server's campaign (3235, 3236) once the player is in the field: the login record
        // replaces what came before it.
        const CUser2D* player = CUser2D::GetActiveUser();
        ASSERT_NE(player, nullptr);
        const unsigned otherRace = player->GetRace() == 1 ? 2 : 1;
        const long long now = static_cast<long long>(std::time(nullptr));
        road.servers->PushChatting(
            {{3235, umbtest::Body().str("봄 캠페인").str("이번 주의 목표").str("일요일까지 받으세요")},
             {3236, umbtest::CampaignEventList({{.id = 1001, .goal = 100, .start = now - 86400, .end = now + 7 * 86400},
                                                {.id = 1002, .goal = 50, .start = now - 86400, .end = now + 7 * 86400,
                                                 .race = otherRace}})}});
        ASSERT_TRUE(FramesUntil(host, [campaign] { return campaign->GetCampaignEventData(1001) != nullptr; }))
            << "the chatting server's campaign arrived";
        // 3234: goal 1001 advanced by 100.
        road.servers->PushGame({{3234, umbtest::Body().i32(1001).i32(100)}});
        ASSERT_TRUE(FramesUntil(host, [campaign] {
            const UserCampaignEventData* progress = campaign->GetUserCampaignEventData(1001);
            return progress && progress->m_nProgress == 100;
        })) << "the game server's progress arrived";
        CWndSubMenu* bar = CWndSubMenu::GetInstance();
        ASSERT_NE(bar, nullptr);
        ASSERT_TRUE(FramesUntil(host, [&] { return Shows(bar->GetButton(CWndSubMenu::ID_EVENT_POPUP)); }))
            << "a running campaign shows the event button";
        roadtest::SettlePings(host);
        ASSERT_TRUE(roadtest::PlayLines(host, "tap CWndSubMenu 57\nwait window CWndEventPopup\n"));
        roadtest::Frames(host, 21);

        CWndEventPopup* popup = CWndEventPopup::GetInstance();
        ASSERT_NE(popup, nullptr);
        auto* list = dynamic_cast<CListControl*>(popup->GetNodeAt(CWndEventPopup::kList));
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->GetListItemCount(), 1) << "the campaign alone";
        EXPECT_EQ(list->GetItemAt(0)->getTag(), CWndEventPopup::kCampaign);
        ASSERT_EQ(popup->GetShownPage(), CWndEventPopup::kCampaign);
        CWndEventPopupCampaignType1* page = CWndEventPopupCampaignType1::GetInstance();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->GetRowIds(), std::vector<int>{1001}) << "the other race's goal is dropped";
        CPanelEventPopupCampaignType1Panel* row = page->GetRow(1001);
        ASSERT_NE(row, nullptr);
        auto* claim = dynamic_cast<CButtonControl*>(row->GetNodeAt(CPanelEventPopupCampaignType1Panel::kClaim));
        ASSERT_NE(claim, nullptr);
        EXPECT_TRUE(claim->IsEnabled());
        ASSERT_TRUE(host.screenshot(Shot("event-popup-campaign.png")));

        roadtest::TapControl(host, row, CPanelEventPopupCampaignType1Panel::kClaim);
        ASSERT_TRUE(FramesUntil(host, [&road] { return !roadtest::GameBodies(road, 3233).empty(); }))
            << "the tap claims the goal";
        EXPECT_EQ(roadtest::GameBodies(road, 3233), (std::vector<umbtest::Bytes>{{0xE9, 0x03, 0x00, 0x00}}));
        ASSERT_TRUE(FramesUntil(host, [campaign] {
            const UserCampaignEventData* progress = campaign->GetUserCampaignEventData(1001);
            return progress && progress->m_nState == 1;
        })) << "the server's answer marks it taken";
        roadtest::Frames(host, 3);
        row = CWndEventPopupCampaignType1::GetInstance()->GetRow(1001);
        ASSERT_NE(row, nullptr);
        claim = dynamic_cast<CButtonControl*>(row->GetNodeAt(CPanelEventPopupCampaignType1Panel::kClaim));
        EXPECT_EQ(claim->GetLabel()->getString(), "완료");
        EXPECT_FALSE(claim->IsEnabled());
        ASSERT_TRUE(host.screenshot(Shot("event-popup-claimed.png")));
        CRootLayer::GetInstance()->DeleteFrame("CWndEventPopup");
        roadtest::Frames(host, 3);
    });
    ASSERT_TRUE(road.Walk());
}

} // namespace
