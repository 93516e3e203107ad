// The event popup as a player meets it: the category rows the running events make and their order, the
// page a row opens, and the campaign page's rows and claim, judged on what the game server on 127.0.0.1
// received. The events' state is fed from bodies written here by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Ar.h"
#include "core/ResourcePath.h"
#include "data/features/PropEventPopUp.h"
#include "event/CampaignEventManager.h"
#include "event/EventBuffMgr.h"
#include "event/EventDungeonManager.h"
#include "event/EventExchange.h"
#include "event/NetMsgCampaignEvent.h"
#include "event/RewardStateReset.h"
#include "event/SpecialAttendEvent.h"
#include "event/WndEventPopup.h"
#include "event/WndEventPopupCampaign.h"
#include "item/windows/ItemWindowHooks.h"
#include "net/NetGameBase.h"
#include "quest/quest_window_stage.h"
#include "support/EventLayouts.h"
#include "support/EventPackets.h"
#include "support/FeatureTableWriter.h"
#include "ui/ButtonControl.h"
#include "ui/Label.h"
#include "ui/RootLayer.h"
#include "ui/controls/LabelControl.h"
#include "ui/controls/ListControl.h"
#include "ui/controls/PanelControl.h"
#include "world/UserAddInfo.h"

using namespace umbtest;

namespace {

constexpr long long kFar = 4000000000LL;

EventBuffRecord Buff(unsigned id, unsigned kind) {
    EventBuffRecord buff;
    buff.id = id, buff.kind = kind, buff.rate = 1.5f, buff.start = 0, buff.end = kFar;
    return buff;
}

// bool has event | u32 id | string name | u32 start | u32 end | bool open at login | u8 minimum level |
// bool | u8 days (none here)
void AttendRecord(Body& body, unsigned id, const std::string& name) {
    body.b(true).u32(id).str(name).u32(20000101).u32(99991231).b(false).u8(0).b(false).u8(0);
}

class EventPopupTest : public QuestWindowStage {
protected:
    void SetUp() override {
        Start(EventPopupLayouts(), {});
        m_user.SetRace(1);
        ClearRewardStates();
        EventPopUpFile file;
        // Kinds 6 and 8 are categories 5 and 3; kind 7 shares category 3 with 8.
        file.events = {{.id = 6, .category = 5, .categoryName = "Gold"},
                       {.id = 7, .category = 3, .categoryName = "Drop seven"},
                       {.id = 8, .category = 3, .categoryName = "Drop eight"}};
        file.supports = {{.id = 1, .requiredLevel = 10}};
        file.campaigns = {{.name = "Hunt", .campaignId = 40}};
        m_dir.write("configure/propeventpopup.dat", BuildEventPopUpFile(file));
        CPropEventPopUp* table = CPropEventPopUp::GetInstance();
        table->SetFileName("configure/propeventpopup.dat");
        ASSERT_TRUE(table->Load());
        CNetMsgCampaignEvent::GetInstance()->AddMessage();
    }
    void TearDown() override {
        CRootLayer::GetInstance()->DeleteFrame("CWndEventPopup");
        m_stage->Settle();
        ClearRewardStates();
        CEventBuffMgr::DestroyInstance();
        CCampaignEventManager::DestroyInstance();
        CUserAddInfo::DestroyInstance();
        CPropEventPopUp::GetInstance()->Clear();
        QuestWindowStage::TearDown();
    }

    static void Buffs(const std::vector<EventBuffRecord>& buffs) {
        BodyReader in(EventBuffList(buffs));
        ASSERT_TRUE(CEventBuffMgr::GetInstance()->SerializeClient(in.ar));
    }
    static void Attendance(bool normal, bool returning) {
        Body body;
        if (normal) AttendRecord(body, 7, "Winter");
        else body.b(false);
        if (returning) AttendRecord(body, 8, "Welcome back");
        else body.b(false);
        BodyReader in(body);
        CSpecialAttendEvent* event = CSpecialAttendEvent::GetInstance();
        ASSERT_TRUE(event->SerializeClientProp(in.ar, false));
        event->SetData(normal ? 7 : 0, 0, 0);
        event->SetReturnData(returning ? 8 : 0, 0, 0);
    }
    static void Exchange() {
        Body body;
        body.b(true).u32(41).str("Snow trade").i64(0).i64(kFar);
        for (int slot = 0; slot < CEventExchange::kSlots; ++slot) body.raw(Bytes(9 * 4, 0)).u8(0).b(false);
        BodyReader in(body);
        ASSERT_TRUE(CEventExchange::GetInstance()->SerializeClientList(in.ar));
    }
    static void Dungeon() {
        Body body;
        body.u8(1).i32(5).i32(1222).str("Cave").str("").str("").str("");
        body.i32(2).i32(10).i32(0).i32(0).i32(0).i64(0).i64(kFar).u8(0);
        BodyReader in(body);
        ASSERT_TRUE(CEventDungeonManager::GetInstance()->SerializeDungeonInfo(in.ar));
    }
    static void Campaigns(const std::vector<CampaignEventRecord>& events) {
        Body titles;
        titles.str("Campaign").str("This week's goals").str("Claim before Sunday");
        BodyReader titleIn(titles);
        CCampaignEventManager* manager = CCampaignEventManager::GetInstance();
        ASSERT_TRUE(manager->SerializeCampaignEventDataTitle(titleIn.ar));
        BodyReader in(CampaignEventList(events));
        ASSERT_TRUE(manager->SerializeCampaignEventDataList(in.ar));
    }
    static void Support(bool on) {
        CEventBuffMgr::GetInstance()->SetContentOpenSupport(on);
        CUserAddInfo::GetInstance()->SetDataEventSupportFlag(1, false);
    }

    CWndEventPopup* Open() {
        OPEN_UIFRAME("CWndEventPopup");
        m_stage->Settle();
        return CWndEventPopup::GetInstance();
    }
    static CListControl* List(CFrameLayer* frame, int id = CWndEventPopup::kList) {
        return dynamic_cast<CListControl*>(frame->GetNodeAt(static_cast<unsigned>(id)));
    }
    // The rows' tags and titles, in list order.
    static std::vector<std::pair<int, std::string>> Rows(CWndEventPopup* popup) {
        std::vector<std::pair<int, std::string>> rows;
        for (plat::scene::Node* node : List(popup)->GetListItems()) {
            auto* panel = dynamic_cast<CPanelControl*>(node);
            auto* row = panel ? dynamic_cast<CEventPopupCategoryPanel*>(panel->GetFrameLayer()) : nullptr;
            auto* title = row ? dynamic_cast<CLabelControl*>(row->GetNodeAt(CEventPopupCategoryPanel::kTitle)) : nullptr;
            rows.emplace_back(node->getTag(), title ? title->GetString() : "?");
        }
        return rows;
    }
    void TapRow(CWndEventPopup* popup, int tag) {
        plat::scene::Node* row = List(popup)->FindItemAt(tag);
        ASSERT_NE(row, nullptr) << "row " << tag;
        m_stage->Tap(row);
        m_stage->Settle();
    }
};

TEST_F(EventPopupTest, TheRowsFollowTheFixedOrderWhateverOrderTheEventsStartedIn) {
    Campaigns({{.id = 1001, .nameId = 40, .goal = 100}});
    Dungeon();
    Exchange();
    // Two buffs of kind 6 make one row; kinds 7 and 8 share a category, the higher buff id (8's) wins;
    // kind 9 has no record.
    Buffs({Buff(1, 6), Buff(2, 8), Buff(3, 7), Buff(4, 9), Buff(5, 6)});
    Attendance(true, true);
    m_user.SetReturnUser(true);
    Support(true);

    CWndEventPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    const std::vector<std::pair<int, std::string>> expected = {
        {1525, "성장 지원 이벤트"}, {1446, "Winter"},     {7, "Drop seven"}, {6, "Gold"},
        {1469, "Snow trade"},      {1505, "이벤트 던전"}, {1546, "Welcome back"}, {1549, "Campaign"}};
    EXPECT_EQ(Rows(popup), expected);
    EXPECT_EQ(popup->GetSelectedTag(), 1525) << "the top row opens";
    EXPECT_EQ(popup->GetShownPage(), CWndEventPopup::kSupport);
}

TEST_F(EventPopupTest, EachRowNeedsItsEventAndTheReturningRowAlsoThePlayersFlag) {
    const struct {
        bool returning, flag, support, attend;
        std::vector<int> tags;
    } cases[] = {
        {false, false, false, false, {}},
        {true, false, false, false, {}},
        {false, true, false, false, {}},
        {true, true, false, false, {1546}},
        {false, false, true, true, {1525, 1446}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.returning << c.flag << c.support << c.attend);
        Attendance(c.attend, c.returning);
        m_user.SetReturnUser(c.flag);
        Support(c.support);
        CWndEventPopup* popup = Open();
        ASSERT_NE(popup, nullptr);
        std::vector<int> tags;
        for (const auto& row : Rows(popup)) tags.push_back(row.first);
        EXPECT_EQ(tags, c.tags);
        EXPECT_EQ(popup->GetShownPage(), c.tags.empty() ? 0 : c.tags.front()) << "no rows: no page";
        CRootLayer::GetInstance()->DeleteFrame("CWndEventPopup");
        m_stage->Settle();
        EXPECT_EQ(CWndEventPopup::GetInstance(), nullptr);
    }
}

TEST_F(EventPopupTest, ATapOpensItsPageAndTheShownRowIgnoresATap) {
    Campaigns({{.id = 1001, .nameId = 40, .goal = 100}});
    Exchange();
    CWndEventPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->GetShownPage(), CWndEventPopup::kExchange);

    TapRow(popup, 1549);
    EXPECT_EQ(popup->GetShownPage(), CWndEventPopup::kCampaign);
    EXPECT_EQ(popup->GetSelectedTag(), 1549);
    auto* page = CWndEventPopupCampaignType1::GetInstance();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetRowIds(), std::vector<int>{1001});

    // A second campaign arrives: the shown row does not rebuild its page on a tap...
    Campaigns({{.id = 1001, .nameId = 40, .goal = 100}, {.id = 1002, .nameId = 40, .goal = 5}});
    TapRow(popup, 1549);
    EXPECT_EQ(page->GetRowIds(), std::vector<int>{1001});
    // ...another row and back does.
    TapRow(popup, 1469);
    EXPECT_EQ(popup->GetShownPage(), CWndEventPopup::kExchange);
    TapRow(popup, 1549);
    EXPECT_EQ(page->GetRowIds(), (std::vector<int>{1001, 1002}));
}

TEST_F(EventPopupTest, AnEventTicketOpensItsPageWithItsRowMarked) {
    Dungeon();
    Exchange();
    CItemWindowHooks& hooks = CItemWindowHooks::Get();
    ASSERT_NE(hooks.pfnOpenEventPage, nullptr);
    ASSERT_TRUE(hooks.pfnEventDungeon && hooks.pfnEventDungeon());
    // The top row is the exchange's: the list opens it first, the ticket's page replaces it.
    const struct {
        int kind, shown, marked;
    } cases[] = {{1505, 1505, 1505}, {1469, 1469, 1469}, {4321, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        hooks.pfnOpenEventPage(c.kind);
        m_stage->Settle();
        CWndEventPopup* popup = CWndEventPopup::GetInstance();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->GetShownPage(), c.shown) << "an unknown kind hides every page";
        EXPECT_EQ(List(popup)->GetSelectPanel(), c.marked);
        EXPECT_EQ(popup->GetSelectedTag(), c.kind);
        CRootLayer::GetInstance()->DeleteFrame("CWndEventPopup");
        m_stage->Settle();
    }
}

TEST_F(EventPopupTest, TheCampaignPageGroupsItsRowsAndTheClaimReachesTheServer) {
    CampaignEventRecord ready{.id = 1001, .nameId = 40, .goal = 10};
    ready.items[0] = 601, ready.counts[0] = 3;
    CampaignEventRecord running{.id = 1002, .nameId = 40, .goal = 10, .gold = 700};
    CampaignEventRecord claimed{.id = 1003, .nameId = 40, .goal = 10, .cash = 50};
    CampaignEventRecord fresh{.id = 1004, .nameId = 99, .goal = 8};
    Campaigns({claimed, running, fresh, ready});
    CCampaignEventManager* manager = CCampaignEventManager::GetInstance();
    manager->UpdateUserCampaignData(1001, 40); // made as it stands: 40 of 10
    manager->UpdateUserCampaignData(1002, 4);
    manager->UpdateUserCampaignData(1003, 10);
    manager->UpdateUserCampaignData(1003);

    CWndEventPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->GetShownPage(), CWndEventPopup::kCampaign);
    auto* page = CWndEventPopupCampaignType1::GetInstance();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetRowIds(), (std::vector<int>{1001, 1002, 1004, 1003})) << "ready, running, claimed";

    auto text = [](CFrameLayer* frame, int id) {
        auto* label = dynamic_cast<CLabelControl*>(frame->GetNodeAt(static_cast<unsigned>(id)));
        return label ? label->GetString() : std::string("?");
    };
    auto button = [](CFrameLayer* row) {
        return dynamic_cast<CButtonControl*>(row->GetNodeAt(CPanelEventPopupCampaignType1Panel::kClaim));
    };
    EXPECT_EQ(text(page, CWndEventPopupCampaignType1::kTitle), "This week's goals");
    const struct {
        int id;
        std::string name, amount, progress, caption;
        bool enabled;
    } rows[] = {{1001, "Hunt", "3", "(40/10)", "보상 받기", true},
                {1002, "Hunt", "700", "(4/10)", "보상 받기", false},
                {1004, "", "", "(0/8)", "보상 받기", false},
                {1003, "Hunt", "50", "(10/10)", "완료", false}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.id);
        CPanelEventPopupCampaignType1Panel* row = page->GetRow(r.id);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(text(row, CPanelEventPopupCampaignType1Panel::kName), r.name);
        EXPECT_EQ(text(row, CPanelEventPopupCampaignType1Panel::kAmount), r.amount);
        EXPECT_EQ(text(row, CPanelEventPopupCampaignType1Panel::kProgress), r.progress);
        ASSERT_NE(button(row), nullptr);
        EXPECT_EQ(button(row)->GetLabel()->getString(), r.caption);
        EXPECT_EQ(button(row)->IsEnabled(), r.enabled);
    }

    // A disabled button sends nothing; the ready one sends its event id.
    const size_t before = m_game.received().size();
    m_stage->Tap(button(page->GetRow(1002)));
    m_stage->Settle();
    m_stage->Tap(button(page->GetRow(1001)));
    const std::vector<NetPacket> got = Received(before + 1);
    ASSERT_EQ(got.size(), before + 1);
    EXPECT_EQ(got.back().code, 3233);
    EXPECT_EQ(got.back().body, (Bytes{0xE9, 0x03, 0x00, 0x00}));

    // The answer marks the row in place; the rows keep their places till the page is rebuilt.
    Bytes answer = {0xE9, 0x03, 0x00, 0x00};
    CAr in(answer.data(), static_cast<unsigned>(answer.size()), 1);
    CNetGameBase::GetHandler(3233).Call(in, nullptr);
    EXPECT_EQ(button(page->GetRow(1001))->GetLabel()->getString(), "완료");
    EXPECT_FALSE(button(page->GetRow(1001))->IsEnabled());
    EXPECT_EQ(page->GetRowIds(), (std::vector<int>{1001, 1002, 1004, 1003}));
}

} // namespace
