// The event popup as a player meets it in the field: the chatting server's campaign (one goal of the
// player's race, one of the other) and the game server's progress reach the menu bar's event button; the
// popup lists the campaign alone, its page shows the reached goal, and the tap on its claim reaches the
// game server on a real socket, whose answer marks the row taken. With every page's event running, the
// rows come in their order and each page plays against the servers: the exchange and its reward, the
// event dungeon's ticket entry and result, the campaign's claim. Screenshots under the test's temp folder.
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "controls/ListControl.h"
#include "controls/ScrollControl.h"
#include "enhance/EnhanceHooks.h"
#include "event/CampaignEventManager.h"
#include "event/EventBuffMgr.h"
#include "event/EventDungeonManager.h"
#include "event/EventExchange.h"
#include "event/SpecialAttendEvent.h"
#include "event/WndEventPopup.h"
#include "event/WndEventPopupCampaign.h"
#include "event/WndEventPopupDungeon.h"
#include "event/WndEventPopupExchange.h"
#include "event/WndRewardPopup.h"
#include "item/Item.h"
#include "itemuse/ItemControl.h"
#include "menus/WndSubMenu.h"
#include "platform/scene/menu_item.h"
#include "road_fixture.h"
#include "support/EventPackets.h"
#include "support/RoadPackets.h"
#include "ui/ButtonControl.h"
#include "ui/Label.h"
#include "ui/RootLayer.h"
#include "world/User2D.h"

namespace {

using roadtest::FramesUntil;

std::string Shot(const std::string& name) {
    const std::string folder = ::testing::TempDir() + "umb_events_road";
    std::filesystem::create_directories(folder);
    return folder + "/" + name;
}

// A tap at the centre of a node as the player sees it (a button's picture where it has one).
void TapNode(plat::host::Host& host, plat::scene::Node* node) {
    ASSERT_NE(node, nullptr);
    if (auto* button = dynamic_cast<CButtonControl*>(node); button && button->GetMenuItem())
        node = button->GetMenuItem();
    const plat::core::Size& size = node->getContentSize();
    const plat::core::Vec2 at = umbtest::WindowStage::PixelOf(node, {size.width / 2, size.height / 2});
    host.tap(at.x, at.y);
    roadtest::Frames(host, 3);
}

// The popup's row of that kind, tapped as a player taps it.
void TapRow(plat::host::Host& host, int kind) {
    ASSERT_TRUE(roadtest::PlayLines(host, "tap row CWndEventPopup 1423 tag " + std::to_string(kind) + "\n"));
    roadtest::Frames(host, 3);
    ASSERT_NE(CWndEventPopup::GetInstance(), nullptr);
    ASSERT_EQ(CWndEventPopup::GetInstance()->GetShownPage(), kind);
}

bool Shows(plat::scene::Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

// The menu bar's event button once it shows, tapped: the popup's category rows by tag, in order.
std::vector<int> OpenPopupRows(plat::host::Host& host) {
    std::vector<int> rows;
    CWndSubMenu* bar = CWndSubMenu::GetInstance();
    EXPECT_NE(bar, nullptr);
    if (!bar) return rows;
    EXPECT_TRUE(FramesUntil(host, [&] { return Shows(bar->GetButton(CWndSubMenu::ID_EVENT_POPUP)); }))
        << "a running event shows the event button";
    roadtest::SettlePings(host);
    if (!roadtest::PlayLines(host, "tap CWndSubMenu 57\nwait window CWndEventPopup\n")) return rows;
    roadtest::Frames(host, 21);
    CWndEventPopup* popup = CWndEventPopup::GetInstance();
    auto* list = popup ? dynamic_cast<CListControl*>(popup->GetNodeAt(CWndEventPopup::kList)) : nullptr;
    EXPECT_NE(list, nullptr);
    for (int n = 0; list && n < list->GetListItemCount(); ++n) rows.push_back(list->GetItemAt(n)->getTag());
    return rows;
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
             {3236, umbtest::CampaignEventList(
                        {{.id = 1001, .goal = 100, .start = now - 86400, .end = now + 7 * 86400},
                         {.id = 1002, .goal = 50, .start = now - 86400, .end = now + 7 * 86400, .race = otherRace}})}});
        ASSERT_TRUE(FramesUntil(host, [campaign] { return campaign->GetCampaignEventData(1001) != nullptr; }))
            << "the chatting server's campaign arrived";
        // 3234: goal 1001 advanced by 100.
        road.servers->PushGame({{3234, umbtest::Body().i32(1001).i32(100)}});
        ASSERT_TRUE(FramesUntil(host, [campaign] {
            const UserCampaignEventData* progress = campaign->GetUserCampaignEventData(1001);
            return progress && progress->m_nProgress == 100;
        })) << "the game server's progress arrived";
        ASSERT_EQ(OpenPopupRows(host), std::vector<int>{CWndEventPopup::kCampaign}) << "the campaign alone";
        CWndEventPopup* popup = CWndEventPopup::GetInstance();
        ASSERT_NE(popup, nullptr);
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

TEST(HostEvents, EveryPageOfThePopupPlaysAgainstTheServersOnARealSocket) {
    roadtest::Road road("scripts/roads/events-popup.play");
    road.AfterEnd([&road](plat::host::Host& host) {
        ASSERT_TRUE(host.enableRendering());
        // What the servers announce and send after the entry, as the client holds it.
        CEventBuffMgr* buffs = CEventBuffMgr::GetInstance();
        CCampaignEventManager* campaign = CCampaignEventManager::GetInstance();
        ASSERT_TRUE(FramesUntil(host, [&] {
            const UserCampaignEventData* progress = campaign->GetUserCampaignEventData(1001);
            return buffs->GetEventBuffMap().size() == 3 && buffs->IsContentOpenSupport() && progress &&
                   progress->m_nProgress == 100 && CEventExchange::GetInstance()->IsEvent() &&
                   CSpecialAttendEvent::GetInstance()->IsAttendEvent(false) &&
                   CEventDungeonManager::GetInstance()->IsEvent();
        })) << "the chatting server's events and the game server's state arrived";
        // The strengthening's cost (kind 6) at the two gold buffs' rates 1.5 and 1.2.
        EXPECT_EQ(buffs->GetInGameEventValue(6, 1000), 1700);
        EXPECT_EQ(CEnhanceHooks::EventValue(6, 1000), 1700) << "what the enhance window asks";

        const std::vector<int> rows = OpenPopupRows(host);
        // Support, attendance, the gold category's one row (the drop buff is yet to come), exchange,
        // dungeons, campaign.
        EXPECT_EQ(rows,
                  (std::vector<int>{CWndEventPopup::kSupport, CWndEventPopup::kAttend, 6, CWndEventPopup::kExchange,
                                    CWndEventPopup::kDungeon, CWndEventPopup::kCampaign}));
        ASSERT_TRUE(host.screenshot(Shot("event-popup-rows.png")));

        // The exchange: "+" twice holds two of the five materials' two a piece; the server's answer shows
        // the reward, 500 gold twice.
        TapRow(host, CWndEventPopup::kExchange);
        CWndEventPopupExchangeTypePanel* row = CWndEventPopupExchangeType::GetInstance()->GetRow(3);
        ASSERT_NE(row, nullptr);
        roadtest::Frames(host, 21);
        for (int n = 0; n < 2; ++n) TapNode(host, row->GetNodeAt(CWndEventPopupExchangeTypePanel::kMore));
        EXPECT_EQ(row->GetChosenCount(), 2);
        ASSERT_TRUE(host.screenshot(Shot("event-popup-exchange.png")));
        TapNode(host, row->GetNodeAt(CWndEventPopupExchangeTypePanel::kExchange));
        ASSERT_TRUE(FramesUntil(host, [] { return CWndRewardPopup::GetInstance() != nullptr; }))
            << "the answer's reward";
        EXPECT_EQ(roadtest::GameBodies(road, 2917),
                  (std::vector<umbtest::Bytes>{{0x07, 0x00, 0x00, 0x00, 0x03, 0x02, 0x00}}));
        EXPECT_EQ(CEventExchange::GetInstance()->GetExchangeCount(3), 2);
        roadtest::Frames(host, 21);
        std::vector<std::pair<int, int>> shown;
        auto* scroll =
            dynamic_cast<CScrollControl*>(CWndRewardPopup::GetInstance()->GetNodeAt(CWndRewardPopup::kScroll));
        ASSERT_TRUE(scroll && scroll->GetLayer());
        for (plat::scene::Node* child : scroll->GetLayer()->getChildren())
            if (auto* slot = dynamic_cast<CItemControl*>(child))
                shown.emplace_back(slot->GetItem()->GetIndex(), slot->GetItem()->GetItemNum());
        EXPECT_EQ(shown, (std::vector<std::pair<int, int>>{{CItemControl::kGold, 1000}}));
        ASSERT_TRUE(host.screenshot(Shot("event-popup-exchange-reward.png")));
        CRootLayer::GetInstance()->DeleteFrame("CWndRewardPopup");

        // The dungeon: both of today's entries used, one ticket: the question, Yes, and the server plays
        // the run to its clear.
        TapRow(host, CWndEventPopup::kDungeon);
        CTabEventDungeon* tab = CTabEventDungeon::GetInstance();
        ASSERT_NE(tab, nullptr);
        roadtest::Frames(host, 21);
        ASSERT_NE(tab->GetCard(5), nullptr);
        TapNode(host, tab->GetCard(5)->GetNodeAt(CPanelEventDungeon::kDetail));
        ASSERT_NE(tab->GetDetail(), nullptr);
        ASSERT_TRUE(tab->GetDetail()->isVisible());
        roadtest::TapControl(host, tab->GetDetail(), CPanelEventDungeonDetail::kEnter);
        ASSERT_TRUE(roadtest::PlayLines(host, "wait window CWndAlert\ntap CWndAlert 1715\n"));
        ASSERT_TRUE(FramesUntil(host, [] { return CWndEventDungeonResultPopup::GetInstance() != nullptr; }))
            << "3219 and the cleared 3222 open the result";
        EXPECT_EQ(roadtest::GameBodies(road, 3216), (std::vector<umbtest::Bytes>{{0x05, 0x00, 0x00, 0x00, 0x01}}));
        EXPECT_EQ(CEventDungeonManager::GetInstance()->GetUserDungeonInfo(5)->nUsed, 3);
        roadtest::Frames(host, 21);
        ASSERT_TRUE(host.screenshot(Shot("event-dungeon-result.png")));
        roadtest::TapControl(host, CWndEventDungeonResultPopup::GetInstance(), CWndEventDungeonResultPopup::kLeave);
        ASSERT_TRUE(FramesUntil(host, [&road] { return road.servers->GameReceived(3217); }))
            << "the result's button leaves";

        // The campaign: the other race's goal is not listed; the reached one is claimed.
        TapRow(host, CWndEventPopup::kCampaign);
        CWndEventPopupCampaignType1* page = CWndEventPopupCampaignType1::GetInstance();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->GetRowIds(), std::vector<int>{1001});
        roadtest::TapControl(host, page->GetRow(1001), CPanelEventPopupCampaignType1Panel::kClaim);
        ASSERT_TRUE(FramesUntil(host, [campaign] {
            const UserCampaignEventData* progress = campaign->GetUserCampaignEventData(1001);
            return progress && progress->m_nState == 1;
        }));
        EXPECT_EQ(roadtest::GameBodies(road, 3233), (std::vector<umbtest::Bytes>{{0xE9, 0x03, 0x00, 0x00}}));
        roadtest::Frames(host, 3);
        auto* claim = dynamic_cast<CButtonControl*>(CWndEventPopupCampaignType1::GetInstance()->GetRow(1001)->GetNodeAt(
            CPanelEventPopupCampaignType1Panel::kClaim));
        ASSERT_NE(claim, nullptr);
        EXPECT_EQ(claim->GetLabel()->getString(), "완료");
        ASSERT_TRUE(host.screenshot(Shot("event-popup-campaign-done.png")));
        CRootLayer::GetInstance()->DeleteFrame("CWndEventPopup");
        roadtest::Frames(host, 3);
    });
    ASSERT_TRUE(road.Walk());
}

} // namespace
