// The event popup as a player meets it: the category rows the running events make and their order, the
// page a row opens, and the campaign page's rows and claim, judged on what the game server on 127.0.0.1
// received. The events' state is fed from bodies written here by hand.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "controls/LabelControl.h"
#include "controls/ListControl.h"
#include "controls/PanelControl.h"
#include "core/Ar.h"
#include "core/ResourcePath.h"
#include "core/ServerClock.h"
#include "data/Script.h"
#include "event/CampaignEventManager.h"
#include "event/EventBuffMgr.h"
#include "event/EventDungeonManager.h"
#include "event/EventExchange.h"
#include "event/NetMsgCampaignEvent.h"
#include "event/RewardStateReset.h"
#include "event/SpecialAttendEvent.h"
#include "event/WndEventPopup.h"
#include "event/WndEventPopupAttend.h"
#include "event/WndEventPopupBuff.h"
#include "event/WndEventPopupCampaign.h"
#include "event/WndEventPopupDungeon.h"
#include "event/WndEventPopupExchange.h"
#include "event/WndEventPopupSupport.h"
#include "features/PropEventPopUp.h"
#include "item/Container.h"
#include "item/Item.h"
#include "itemuse/ItemControl.h"
#include "itemwindows/ItemTooltip.h"
#include "itemwindows/ItemWindowHooks.h"
#include "menus/WndSubMenu.h"
#include "net/NetGameBase.h"
#include "quest/quest_window_stage.h"
#include "support/EventLayouts.h"
#include "support/EventPackets.h"
#include "support/FeatureTableWriter.h"
#include "support/ItemFixtures.h"
#include "support/ItemWindowPlayer.h"
#include "support/NoticeHook.h"
#include "ui/ButtonControl.h"
#include "ui/EditControl.h"
#include "ui/Label.h"
#include "ui/RootLayer.h"
#include "ui/WndAlert.h"
#include "world/UserAddInfo.h"

using namespace umbtest;

namespace {

// Opens the real event popup on a test stage and checks its rows, pages, buttons and the packets
// they send. Helpers encode event state as message bodies and feed it to the singleton managers;
// the popup builds its rows from those managers when it opens, so state has to be loaded before
// Open. Taps go through the stage, and requests are read back from a local game server by
// comparing its packet count before and after. Answers are handed straight to the registered
// handlers, after which the pages must have refreshed. Derived fixtures add loaders for
// attendance, exchange, support, buffs and dungeons.
constexpr long long kFar = 4000000000LL;

// Rate and period are fixed so that a test names just the id and the kind. The period from 0 to
// kFar contains the present clock, so the buff counts as running.
EventBuffRecord Buff(unsigned id, unsigned kind) {
    EventBuffRecord buff;
    buff.id = id, buff.kind = kind, buff.rate = 1.5f, buff.start = 0, buff.end = kFar;
    return buff;
}

// One day of an attendance event. Item 1 is for race 1 and item 2 for race 2; a zero means the day
// has no such reward.
struct Day {
    unsigned item1 = 0, count1 = 0, item2 = 0, count2 = 0, cash = 0, gold = 0;
};

// bool has event | u32 id | string name | u32 start | u32 end | bool open at login | u8 minimum level |
// bool | u8 days | days x {u32 item race 1 | u32 count | u32 item race 2 | u32 count | u32 cash | u32 gold}
void AttendRecord(Body& body, unsigned id, const std::string& name, unsigned minLevel = 0,
                  const std::vector<Day>& days = {}) {
    body.b(true).u32(id).str(name).u32(20240101).u32(99991231).b(false).u8(minLevel).b(false).u8(
        static_cast<unsigned>(days.size()));
    for (const Day& d : days) body.u32(d.item1).u32(d.count1).u32(d.item2).u32(d.count2).u32(d.cash).u32(d.gold);
}

// Filled by RecordToast while a ScopedNoticeHook is in place. It outlives a test, so a test that
// reads it clears it first.
std::vector<std::string> g_toasts;
void RecordToast(const std::string& text, plat::core::Color3B, int, plat::core::Color3B, bool, float, bool) {
    g_toasts.push_back(text);
}

// The shared stage of the popup tests: a race 1 player, a small event table in a temporary
// directory and loaders for the kinds of event. The loaders are static where they touch nothing
// but the singletons.
class EventPopupTest : public QuestWindowStage {
protected:
    // Start comes first, as it sets up the stage with the popup's layouts. The table must be
    // loaded before a popup opens, because category, name and support goals come from it.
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
        // Registers the campaign handlers, which the claim test later looks up by code 3233.
        CNetMsgCampaignEvent::GetInstance()->AddMessage();
    }
    // The popup is deleted and the stage settled before the managers go, so no open page is left
    // to read state that has been destroyed.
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
    // Both events have a place in the body, so an absent one is written as a lone false byte. The
    // definitions are read first, then the player's own record is set; an id of 0 there means no
    // event.
    static void Attendance(bool normal, bool returning) {
        Body body;
        if (normal)
            AttendRecord(body, 7, "Winter");
        else
            body.b(false);
        if (returning)
            AttendRecord(body, 8, "Welcome back");
        else
            body.b(false);
        BodyReader in(body);
        CSpecialAttendEvent* event = CSpecialAttendEvent::GetInstance();
        ASSERT_TRUE(event->SerializeClientProp(in.ar, false));
        event->SetData(normal ? 7 : 0, 0, 0);
        event->SetReturnData(returning ? 8 : 0, 0, 0);
    }
    // An exchange from 0 to kFar whose slots are blank: nine 4-byte zeros, a zero byte and a false
    // flag per slot. Blank slots are enough for the category row, which needs a running event and
    // no offers.
    static void Exchange() {
        Body body;
        body.b(true).u32(41).str("Snow trade").i64(0).i64(kFar);
        for (int slot = 0; slot < CEventExchange::kSlots; ++slot) body.raw(Bytes(9 * 4, 0)).u8(0).b(false);
        BodyReader in(body);
        ASSERT_TRUE(CEventExchange::GetInstance()->SerializeClientList(in.ar));
    }
    // Dungeon 5, open from 0 to kFar, with 2 entries a day, both level bounds at 0 and, as the
    // last byte says, no rewards.
    static void Dungeon() {
        Body body;
        body.u8(1).i32(5).i32(1222).str("Cave").str("").str("").str("");
        body.i32(2).i32(10).i32(0).i32(0).i32(0).i64(0).i64(kFar).u8(0);
        BodyReader in(body);
        ASSERT_TRUE(CEventDungeonManager::GetInstance()->SerializeDungeonInfo(in.ar));
    }
    // Titles and list are separate messages. The first title names the category row, the second
    // heads the page.
    static void Campaigns(const std::vector<CampaignEventRecord>& events) {
        Body titles;
        titles.str("Campaign").str("This week's goals").str("Claim before Sunday");
        BodyReader titleIn(titles);
        CCampaignEventManager* manager = CCampaignEventManager::GetInstance();
        ASSERT_TRUE(manager->SerializeCampaignEventDataTitle(titleIn.ar));
        BodyReader in(CampaignEventList(events));
        ASSERT_TRUE(manager->SerializeCampaignEventDataList(in.ar));
    }
    // The switch shows nothing unless some goal is unrewarded, so goal 1's flag is cleared as
    // well.
    static void Support(bool on) {
        CEventBuffMgr::GetInstance()->SetContentOpenSupport(on);
        CUserAddInfo::GetInstance()->SetDataEventSupportFlag(1, false);
    }

    // The frames after opening let the popup build its list and first page; before them a test
    // could look at an unfinished popup. The result may be null and is checked by the callers.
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
            auto* title =
                row ? dynamic_cast<CLabelControl*>(row->GetNodeAt(CEventPopupCategoryPanel::kTitle)) : nullptr;
            rows.emplace_back(node->getTag(), title ? title->GetString() : "?");
        }
        return rows;
    }
    static std::string Text(CFrameLayer* frame, int id) {
        auto* label = dynamic_cast<CLabelControl*>(frame->GetNodeAt(static_cast<unsigned>(id)));
        return label ? label->GetString() : std::string("?");
    }
    // A tap on the frame's control, then the frames that settle it.
    void Press(CFrameLayer* frame, int id) {
        m_stage->Tap(frame->GetNodeAt(static_cast<unsigned>(id)));
        m_stage->Settle();
    }
    // The player holds `pieces` of the item in bag slot `slot` (none: the slot empty).
    void Put(int slot, int index, int pieces) {
        MakeItemWindowPlayer(m_user, false);
        m_user.SetRace(1);
        CBag* bag = m_user.GetContainer()->GetInventory();
        bag->SetItemAt(slot, nullptr);
        if (pieces == 0) return;
        CItem item(index);
        item.SetId(static_cast<unsigned>(900 + slot));
        item.SetItemNum(pieces);
        bag->SetItemAt(slot, &item);
    }
    // The popup opened on the page of `kind`, which must be the one shown.
    template <class Page> Page* OpenOn(int kind) {
        CWndEventPopup* popup = Open();
        EXPECT_NE(popup, nullptr);
        EXPECT_EQ(popup ? popup->GetShownPage() : 0, kind);
        return Page::GetInstance();
    }
    // The ASSERT leaves this helper alone, not the test that called it; the checks after the call
    // then fail on the unchanged page.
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
    // The events were loaded with the campaign first and support last, yet support comes first and
    // the campaign last. Between the attendance row and the exchange the buff categories stand in
    // category order: 3 ahead of 5.
    const std::vector<std::pair<int, std::string>> expected = {
        {1525, "성장 지원 이벤트"}, {1446, "Winter"},      {7, "Drop seven"},      {6, "Gold"},
        {1469, "Snow trade"},       {1505, "이벤트 던전"}, {1546, "Welcome back"}, {1549, "Campaign"}};
    EXPECT_EQ(Rows(popup), expected);
    EXPECT_EQ(popup->GetSelectedTag(), 1525) << "the top row opens";
    EXPECT_EQ(popup->GetShownPage(), CWndEventPopup::kSupport);
}

TEST_F(EventPopupTest, EachRowNeedsItsEventAndTheReturningRowAlsoThePlayersFlag) {
    // The returning event and the player's flag are tried separately and together; row 1546
    // appears with both alone. With support and attendance on, support leads and its page is the
    // one shown.
    const struct {
        bool returning, flag, support, attend;
        std::vector<int> tags;
    } cases[] = {
        {false, false, false, false, {}},   {true, false, false, false, {}},          {false, true, false, false, {}},
        {true, true, false, false, {1546}}, {false, false, true, true, {1525, 1446}},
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
        // Rows are made when the popup opens, so each case closes it and the next one starts from
        // a fresh list.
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
    // The exchange stands above the campaign in the fixed order, so its page opens first and the
    // campaign row is free to be tapped.
    ASSERT_EQ(popup->GetShownPage(), CWndEventPopup::kExchange);

    TapRow(popup, 1549);
    EXPECT_EQ(popup->GetShownPage(), CWndEventPopup::kCampaign);
    EXPECT_EQ(popup->GetSelectedTag(), 1549);
    // The same page object is read again after the switch to the exchange and back, so the popup
    // has to refill it and not replace it.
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
    // The item windows reach the popup through these hooks, so the test calls them as a used
    // ticket would.
    ASSERT_NE(hooks.pfnOpenEventPage, nullptr);
    ASSERT_TRUE(hooks.pfnEventDungeon && hooks.pfnEventDungeon());
    // The top row is the exchange's: the list opens it first, the ticket's page replaces it.
    const struct { int kind, shown, marked; } cases[] = {{1505, 1505, 1505}, {1469, 1469, 1469}, {4321, 0, 0}};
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
    // Four campaigns cover the row states: 1001 can be claimed, 1002 is at 4 of 10, 1003 has been
    // claimed and 1004 has no progress record.
    CampaignEventRecord ready{.id = 1001, .nameId = 40, .goal = 10};
    ready.items[0] = 601, ready.counts[0] = 3;
    CampaignEventRecord running{.id = 1002, .nameId = 40, .goal = 10, .gold = 700};
    CampaignEventRecord claimed{.id = 1003, .nameId = 40, .goal = 10, .cash = 50};
    // Its period runs from 31 December 1999, 15:00 to 2 October 2096, 07:06 (the tests' clock is UTC).
    CampaignEventRecord fresh{.id = 1004, .nameId = 99, .goal = 8, .start = 946652400LL};
    // The list is deliberately out of order, with the claimed campaign first and the ready one
    // last, so the page has to do the grouping itself.
    Campaigns({claimed, running, fresh, ready});
    CCampaignEventManager* manager = CCampaignEventManager::GetInstance();
    manager->UpdateUserCampaignData(1001, 40); // made as it stands: 40 of 10
    manager->UpdateUserCampaignData(1002, 4);
    manager->UpdateUserCampaignData(1003, 10);
    // With one argument the call marks the campaign as claimed; with two it sets the progress.
    // 1003 needs both to show 10 of 10 and the finished caption.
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
    // The amount is the item count, the gold or the cash, whichever the campaign gives: 3, 700 and
    // 50. Campaign 1004 gives nothing, and its name id 99 is not in the table, so both texts are
    // empty. A count above the goal is shown as it is, (40/10).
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
    // A date before 2000 shows its whole year, never the year less 2000.
    EXPECT_EQ(text(page->GetRow(1004), CPanelEventPopupCampaignType1Panel::kPeriod), "1999/12/31/15시 ~ 96/10/ 2/07시");

    // A disabled button sends nothing; the ready one sends its event id.
    const size_t before = m_game.received().size();
    m_stage->Tap(button(page->GetRow(1002)));
    m_stage->Settle();
    m_stage->Tap(button(page->GetRow(1001)));
    const std::vector<NetPacket> got = Received(before + 1);
    ASSERT_EQ(got.size(), before + 1);
    EXPECT_EQ(got.back().code, 3233);
    // The event id 1001 is 0x3E9, sent as four bytes with the lowest first.
    EXPECT_EQ(got.back().body, (Bytes{0xE9, 0x03, 0x00, 0x00}));

    // The answer marks the row in place; the rows keep their places till the page is rebuilt.
    Bytes answer = {0xE9, 0x03, 0x00, 0x00};
    CAr in(answer.data(), static_cast<unsigned>(answer.size()), 1);
    // The answer carries the campaign id and is handed to its handler directly, so the result can
    // be checked without waiting for the network.
    CNetGameBase::GetHandler(3233).Call(in, nullptr);
    EXPECT_EQ(button(page->GetRow(1001))->GetLabel()->getString(), "완료");
    EXPECT_FALSE(button(page->GetRow(1001))->IsEnabled());
    EXPECT_EQ(page->GetRowIds(), (std::vector<int>{1001, 1002, 1004, 1003}));
}

// Five days: a potion for race 1, a sword for race 2 only, cash and gold, gold, a potion for both.
const std::vector<Day> kDays = {{.item1 = items::kPotion, .count1 = 2},
                                {.item2 = items::kSword, .count2 = 1},
                                {.cash = 50, .gold = 700},
                                {.gold = 700},
                                {.item1 = items::kPotion, .count1 = 5, .item2 = items::kPotion, .count2 = 5}};

// Adds two attendance events with the same five days: event 7 with a chosen level and progress,
// and event 8 for returning players.
class EventPopupAttendTest : public EventPopupTest {
protected:
    // The returning event has no minimum level and no day taken, so its first day can be claimed
    // whatever a test chose for event 7.
    static void Events(unsigned minLevel, int taken, int lastDate) {
        Body body;
        AttendRecord(body, 7, "Winter", minLevel, kDays);
        AttendRecord(body, 8, "Welcome back", 0, kDays);
        BodyReader in(body);
        CSpecialAttendEvent* event = CSpecialAttendEvent::GetInstance();
        ASSERT_TRUE(event->SerializeClientProp(in.ar, false));
        event->SetData(7, taken, lastDate);
        event->SetReturnData(8, 0, 0);
    }
    // A day without a row is skipped, so the result becomes shorter than the expected list and the
    // comparison fails.
    static std::vector<int> States(CWndEventPopupAttendType* page) {
        std::vector<int> states;
        for (int day = 1; day <= static_cast<int>(kDays.size()); ++day)
            if (CWndEventPopupAttendTypePanel* row = page->GetDayRow(day)) states.push_back(row->GetDayState());
        return states;
    }
    static bool Shown(CFrameLayer* frame, int id) {
        plat::scene::Node* node = frame->GetNodeAt(static_cast<unsigned>(id));
        return node && node->isVisible();
    }
};

TEST_F(EventPopupAttendTest, EachDaysStateFollowsTheDaysTakenAndTodaysClaim) {
    // Read once and used for the whole test, so the loaded dates and the expected states start
    // from the same day. Subtracting 1 gives a number that differs from today's, which is what the
    // cases need.
    const int today = CScript::DateToInt();
    const struct {
        int taken, lastDate;
        // The states follow from taken and lastDate: days up to taken are 0, the next is 1 unless
        // the last claim was today, and later ones are 2. With 3 taken today day 4 is 2; with 3
        // taken earlier it is 1.
        std::vector<int> states; // 0 taken, 1 claimable, 2 not yet
    } cases[] = {
        {0, today, {1, 2, 2, 2, 2}},     // the first day, whatever the last date says
        {3, today, {0, 0, 0, 2, 2}},     // the third taken today: the fourth waits for tomorrow
        {3, today - 1, {0, 0, 0, 1, 2}}, // taken yesterday: the fourth is due
        {5, today - 1, {0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.taken << " " << c.lastDate);
        Events(0, c.taken, c.lastDate);
        CWndEventPopup* popup = Open();
        ASSERT_NE(popup, nullptr);
        ASSERT_EQ(popup->GetShownPage(), CWndEventPopup::kAttend);
        auto* page = CWndEventPopupAttendType::GetInstance();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(States(page), c.states);
        EXPECT_EQ(Text(page, CWndEventPopupAttendType::kTaken), std::to_string(c.taken) + "일");
        EXPECT_EQ(Text(page, CWndEventPopupAttendType::kName), "Winter");
        // The two marks exclude each other, and a day in state 2 shows neither of them.
        for (int day = 1; day <= 5; ++day) {
            CWndEventPopupAttendTypePanel* row = page->GetDayRow(day);
            EXPECT_EQ(Shown(row, CWndEventPopupAttendTypePanel::kTaken), row->GetDayState() == 0) << day;
            EXPECT_EQ(Shown(row, CWndEventPopupAttendTypePanel::kClaimable), row->GetDayState() == 1) << day;
        }
        CRootLayer::GetInstance()->DeleteFrame("CWndEventPopup");
        m_stage->Settle();
    }
}

TEST_F(EventPopupAttendTest, ADayShowsTheRacesItemElseCashElseGoldAndTheLevelOnlyAboveOne) {
    // A minimum of 0 or 1 excludes nobody, so the level stays hidden. At 30 the number and the
    // labels on both sides of it appear together.
    const struct {
        unsigned minLevel;
        bool levelShown;
    } levels[] = {{0, false}, {1, false}, {30, true}};
    for (const auto& l : levels) {
        SCOPED_TRACE(l.minLevel);
        Events(l.minLevel, 0, 0);
        Open();
        auto* page = CWndEventPopupAttendType::GetInstance();
        ASSERT_NE(page, nullptr);
        for (int id : {CWndEventPopupAttendType::kLevelLeft, CWndEventPopupAttendType::kLevel,
                       CWndEventPopupAttendType::kLevelRight})
            EXPECT_EQ(Shown(page, id), l.levelShown) << id;
        if (l.levelShown) { EXPECT_EQ(Text(page, CWndEventPopupAttendType::kLevel), "30"); }
        CRootLayer::GetInstance()->DeleteFrame("CWndEventPopup");
        m_stage->Settle();
    }
    auto* page = CWndEventPopupAttendType::GetInstance();
    EXPECT_EQ(page, nullptr) << "the page goes with the popup";
    // The popup was closed in the loop, so it is opened again and the page looked up anew; the old
    // page pointer is null by now.
    Open();
    page = CWndEventPopupAttendType::GetInstance();
    ASSERT_NE(page, nullptr);
    // Day 3 holds 50 cash and 700 gold, and the cash is what shows. Day 2 has an item for race 2
    // alone, so this race 1 player sees an empty slot and no text.
    const struct {
        int day, item;
        std::string text;
    } rewards[] = {{1, items::kPotion, "Potion"},
                   {2, 0, ""}, // race 2's sword only: nothing for race 1
                   {3, CEventExchange::kCashItem, "50 "},
                   {4, CEventExchange::kGoldItem, "700 "}};
    for (const auto& r : rewards) {
        SCOPED_TRACE(r.day);
        CWndEventPopupAttendTypePanel* row = page->GetDayRow(r.day);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(Text(row, CWndEventPopupAttendTypePanel::kDay), std::to_string(r.day) + " 일차");
        // Only the start of the text is compared, which leaves open what follows the number or the
        // name.
        EXPECT_EQ(Text(row, CWndEventPopupAttendTypePanel::kText).substr(0, r.text.size()), r.text);
        // An empty expected text is a prefix of any string, so the check above would pass on
        // anything; this one demands a truly empty label.
        if (r.text.empty()) { EXPECT_EQ(Text(row, CWndEventPopupAttendTypePanel::kText), ""); }
        auto* slot = dynamic_cast<CItemControl*>(row->GetNodeAt(CWndEventPopupAttendTypePanel::kReward));
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(slot->GetItem() ? slot->GetItem()->GetIndex() : 0, r.item);
    }
}

TEST_F(EventPopupAttendTest, OnlyAClaimableDayOfAPlayerOfTheLevelClaimsAndTheAnswerRebuildsThePage) {
    ScopedNoticeHook hook(&RecordToast);
    g_toasts.clear();
    const int today = CScript::DateToInt();
    // Three days taken, the last one not today, make day 4 claimable. The minimum level of 30 is
    // then one above the player's 29.
    Events(30, 3, today - 1);
    m_user.SetLevel(29);
    CWndEventPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    auto* page = CWndEventPopupAttendType::GetInstance();
    ASSERT_NE(page, nullptr);
    const size_t before = m_game.received().size();
    // The page is looked up on each tap, so the helper does not hold on to a page or row that has
    // since been rebuilt.
    auto tapSlot = [&](int day) {
        CWndEventPopupAttendTypePanel* row = CWndEventPopupAttendType::GetInstance()->GetDayRow(day);
        ASSERT_NE(row, nullptr);
        m_stage->Tap(row->GetNodeAt(CWndEventPopupAttendTypePanel::kReward));
        m_stage->Settle();
    };
    tapSlot(4);
    // The claimable day is refused for the level with a toast. The packet count taken earlier
    // proves below that nothing was sent.
    EXPECT_EQ(g_toasts, std::vector<std::string>{"이용가능한 레벨이 아닙니다."});
    m_user.SetLevel(30);
    // The taken day and the future one claim nothing; a future day's reward shows its tooltip instead,
    // which the player closes.
    for (int day : {2, 5}) {
        tapSlot(day);
        if (day == 5) { EXPECT_NE(CWndItemTooltip::GetInstance(), nullptr); }
        // An open tooltip could lie over the rows and take the next tap, so it is removed. Day 2
        // goes through the same step.
        CRootLayer::GetInstance()->DeleteFrame("CWndItemTooltip");
        m_stage->Settle();
    }
    // Level and day now both fit, so this is the one tap of the series that may send a claim.
    tapSlot(4);
    std::vector<NetPacket> got = Received(before + 1);
    ASSERT_EQ(got.size(), before + 1) << "one claim: the low level, the taken and the future days sent nothing";
    EXPECT_EQ(got.back().code, 2921);
    EXPECT_TRUE(got.back().body.empty());

    // 2921 (id, count, date): day 4 taken today, the page rebuilt.
    Body answer;
    // The event id, 4 days taken and today's date. Days 1 to 4 become taken and day 5 has to wait,
    // because the last claim was made today.
    answer.u32(7).u8(4).u32(static_cast<unsigned>(today));
    BodyReader in(answer);
    CNetGameBase::GetHandler(2921).Call(in.ar, nullptr);
    EXPECT_EQ(States(CWndEventPopupAttendType::GetInstance()), (std::vector<int>{0, 0, 0, 0, 2}));

    // The returning-player page claims its own event.
    m_user.SetReturnUser(true);
    CRootLayer::GetInstance()->DeleteFrame("CWndEventPopup");
    m_stage->Settle();
    popup = Open();
    ASSERT_NE(popup, nullptr);
    TapRow(popup, CWndEventPopup::kAttendReturn);
    auto* back = CWndEventPopupAttendType2::GetInstance();
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(popup->GetShownPage(), CWndEventPopup::kAttendReturn);
    EXPECT_EQ(Text(back, CWndEventPopupAttendType::kName), "Welcome back");
    CWndEventPopupAttendTypePanel* first = back->GetDayRow(1);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(dynamic_cast<CWndEventPopupAttendType2Panel*>(first), nullptr);
    m_stage->Tap(first->GetNodeAt(CWndEventPopupAttendTypePanel::kReward));
    // One packet more than after the first claim. The code must be 3225, not 2921, which tells the
    // two attendance events apart.
    got = Received(before + 2);
    ASSERT_EQ(got.size(), before + 2);
    EXPECT_EQ(got.back().code, 3225);
    EXPECT_TRUE(got.back().body.empty());
}

// One offer of the exchange. perExchange is the material needed for a single exchange, limit caps
// the exchanges with 0 for no cap, and perAccount says whether that cap counts per account or per
// character. The zero defaults describe an empty slot.
struct ExchangeSlot {
    int slot = 0;
    unsigned material = 0, perExchange = 0, limit = 0, item1 = 0, count1 = 0, gold = 0, minLevel = 0;
    bool perAccount = false;
};

// Loads one exchange event with chosen offers and past counts, and gives the player the material.
// Hold puts potions in bag slot 0, the material the offers here ask for.
class EventPopupExchangeTest : public EventPopupTest {
protected:
    // Event 7 with the slots, and the counts done of event 7.
    static void Load(const std::vector<ExchangeSlot>& slots, const std::vector<std::pair<int, unsigned>>& done = {}) {
        Body list;
        list.b(true).u32(7).str("Snow trade").i64(0).i64(kFar);
        // The body has no slot numbers: a slot is known by its position, so blanks are written for
        // those a test does not name. The three zeros after the first item are fields these tests
        // leave unused.
        for (int n = 0; n < CEventExchange::kSlots; ++n) {
            ExchangeSlot s;
            for (const ExchangeSlot& given : slots)
                if (given.slot == n) s = given;
            list.u32(s.material).u32(s.perExchange).u32(s.limit).u32(s.item1).u32(s.count1).u32(0).u32(0).u32(0);
            list.u32(s.gold).u8(s.minLevel).b(s.perAccount);
        }
        // The counts start with the event id, which must be the 7 of the list, and then hold one
        // number per slot in the same order.
        Body counts;
        counts.u32(7);
        for (int n = 0; n < CEventExchange::kSlots; ++n) {
            unsigned count = 0;
            for (const auto& d : done)
                if (d.first == n) count = d.second;
            counts.u32(count);
        }
        BodyReader countIn(counts), listIn(list);
        CEventExchange* exchange = CEventExchange::GetInstance();
        ASSERT_TRUE(exchange->SerializeClientInfo(countIn.ar));
        ASSERT_TRUE(exchange->SerializeClientList(listIn.ar));
    }
    void Hold(int pieces) { Put(0, items::kPotion, pieces); }
    CWndEventPopupExchangeType* OpenPage() { return OpenOn<CWndEventPopupExchangeType>(CWndEventPopup::kExchange); }
};

TEST_F(EventPopupExchangeTest, TheMostARowAllowsFollowsTheMaterialsAndTheLimitAndIsNeverBelowOne) {
    // The result is the smaller of held / perExchange and limit - done, raised to at least 1. With
    // 100 held, 1 needed and 4 of 5 done that is min(100, 1) = 1; with 0 held and 3 needed, 0
    // becomes 1.
    const struct {
        int held;
        unsigned perExchange, limit, done;
        int most;
    } cases[] = {
        {7, 3, 0, 0, 2},   // materials for two
        {100, 1, 5, 4, 1}, // the limit leaves one
        {0, 3, 0, 0, 1},   // none held: a first exchange still goes to the server
        {7, 3, 5, 5, 1},   // the limit is reached
        {7, 0, 0, 0, 999}, // a material needed 0 times sets no bound of its own
        {7, 0, 5, 1, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.held << " " << c.perExchange << " " << c.limit << " " << c.done);
        Load({{.slot = 3, .material = items::kPotion, .perExchange = c.perExchange, .limit = c.limit, .gold = 10}},
             {{3, c.done}});
        Hold(c.held);
        CWndEventPopupExchangeType* page = OpenPage();
        ASSERT_NE(page, nullptr);
        CWndEventPopupExchangeTypePanel* row = page->GetRow(3);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->GetCanItemExchangeMaxCount(), c.most);
        EXPECT_EQ(page->GetRow(0), nullptr) << "a slot without a material has no row";
        CRootLayer::GetInstance()->DeleteFrame("CWndEventPopup");
        m_stage->Settle();
    }
}

TEST_F(EventPopupExchangeTest, TheCaptionsSayTheLimitsKindAndLevel) {
    // Two choices make the caption: a limit adds "per account" or "per character", and a level
    // above 1 adds the level wording. With neither, the text says there is no restriction.
    const struct {
        unsigned limit, minLevel;
        bool perAccount;
        std::string caption;
        bool levelShown;
    } cases[] = {{5, 30, true, "계정 단위 별 교환 가능 레벨", true},
                 {5, 30, false, "캐릭터 별 교환 가능 레벨", true},
                 {5, 1, true, "계정 단위 별 교환 가능", false},
                 {5, 0, false, "캐릭터 별 교환 가능", false},
                 {0, 30, false, "교환 가능 레벨", true},
                 {0, 1, false, "제한 없음", false}};
    std::vector<ExchangeSlot> slots;
    // Case n goes into slot n, so the same index finds the row and its expected caption below.
    for (int n = 0; n < 6; ++n) {
        const auto& c = cases[n];
        slots.push_back({.slot = n,
                         .material = items::kPotion,
                         .perExchange = 1,
                         .limit = c.limit,
                         .gold = 10,
                         .minLevel = c.minLevel,
                         .perAccount = c.perAccount});
    }
    Load(slots, {{0, 2}});
    CWndEventPopupExchangeType* page = OpenPage();
    ASSERT_NE(page, nullptr);
    for (int n = 0; n < 6; ++n) {
        SCOPED_TRACE(n);
        CWndEventPopupExchangeTypePanel* row = page->GetRow(n);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(Text(row, CWndEventPopupExchangeTypePanel::kLimitCaption), cases[n].caption);
        EXPECT_EQ(row->GetNodeAt(CWndEventPopupExchangeTypePanel::kLevel)->isVisible(), cases[n].levelShown);
        if (cases[n].levelShown) { EXPECT_EQ(Text(row, CWndEventPopupExchangeTypePanel::kLevel), "30"); }
    }
    // Slot 0 was loaded with 2 exchanges done of a limit of 5. Slot 4 has no limit, so there is no
    // quota to show and its label stays empty.
    EXPECT_EQ(Text(page->GetRow(0), CWndEventPopupExchangeTypePanel::kDone), "( 2 / 5 )");
    EXPECT_EQ(Text(page->GetRow(4), CWndEventPopupExchangeTypePanel::kDone), "") << "no limit";
    // The typed count stands at the box's right.
    auto* count = dynamic_cast<CEditControl*>(page->GetRow(0)->GetNodeAt(CWndEventPopupExchangeTypePanel::kCount));
    ASSERT_TRUE(count && count->GetMirrorLabel());
    EXPECT_EQ(count->GetMirrorLabel()->getHorizontalAlignment(), plat::scene::TextHAlignment::RIGHT);
}

TEST_F(EventPopupExchangeTest, PlusTwiceExchangesWhatTheMaterialsAllowAndTheAnswerRebuildsThePage) {
    ScopedNoticeHook hook(&RecordToast);
    g_toasts.clear();
    // Slot 3 is bound by material: 7 / 3 = 2, below its limit of 5. Slot 4 has used its 2 of 2,
    // and slot 5 asks for level 40.
    Load({{.slot = 3, .material = items::kPotion, .perExchange = 3, .limit = 5, .gold = 100},
          {.slot = 4, .material = items::kPotion, .perExchange = 1, .limit = 2, .gold = 100},
          {.slot = 5, .material = items::kPotion, .perExchange = 1, .gold = 100, .minLevel = 40}},
         {{4, 2}});
    Hold(7);
    m_user.SetLevel(30); // below slot 5's 40
    CWndEventPopupExchangeType* page = OpenPage();
    ASSERT_NE(page, nullptr);
    CWndEventPopupExchangeTypePanel* row = page->GetRow(3);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(Text(row, CWndEventPopupExchangeTypePanel::kMaterialCount), "( 7 / 3 )");
    // The count starts at 1. The first press makes it 2, and the second changes nothing because 2
    // is the most.
    Press(row, CWndEventPopupExchangeTypePanel::kMore);
    Press(row, CWndEventPopupExchangeTypePanel::kMore);
    EXPECT_EQ(row->GetChosenCount(), 2) << "seven materials make two";
    // Reward and material follow the chosen count: 2 x 100 gold is 200, and 2 x 3 potions is 6 of
    // the 7 held.
    EXPECT_EQ(Text(row, CWndEventPopupExchangeTypePanel::kRewardTotal), "200");
    EXPECT_EQ(Text(row, CWndEventPopupExchangeTypePanel::kMaterialCount), "( 7 / 6 )");

    // The spent row is disabled; the level row refuses with a toast.
    CWndEventPopupExchangeTypePanel* spent = page->GetRow(4);
    ASSERT_NE(spent, nullptr);
    for (int id : {CWndEventPopupExchangeTypePanel::kExchange, CWndEventPopupExchangeTypePanel::kLess,
                   CWndEventPopupExchangeTypePanel::kMore})
        EXPECT_FALSE(dynamic_cast<CButtonControl*>(spent->GetNodeAt(static_cast<unsigned>(id)))->IsEnabled()) << id;
    const size_t before = m_game.received().size();
    Press(page->GetRow(5), CWndEventPopupExchangeTypePanel::kExchange);
    EXPECT_EQ(g_toasts, std::vector<std::string>{"이용가능한 레벨이 아닙니다."});

    Press(row, CWndEventPopupExchangeTypePanel::kExchange);
    const std::vector<NetPacket> got = Received(before + 1);
    ASSERT_EQ(got.size(), before + 1) << "the refused row sent nothing";
    EXPECT_EQ(got.back().code, 2917);
    // Event id 7 in four bytes, slot 3 in one byte, count 2 in two bytes with the lowest first.
    EXPECT_EQ(got.back().body, (Bytes{0x07, 0x00, 0x00, 0x00, 0x03, 0x02, 0x00}));

    // The answer (done, slot 3, 2 exchanges, the counts): the page is rebuilt with slot 3 at 2 of 5.
    Body answer;
    answer.u8(4).u8(3).u16(2).u32(7);
    // The answer carries the full set of counts, so slot 4 has to repeat its 2 while slot 3 goes
    // from 0 to 2.
    for (int n = 0; n < CEventExchange::kSlots; ++n) answer.u32(n == 3 ? 2 : n == 4 ? 2 : 0);
    BodyReader in(answer);
    CNetGameBase::GetHandler(2917).Call(in.ar, nullptr);
    // The answer rebuilds the page, so the page and its rows are looked up again and the earlier
    // row pointer is not used any more.
    page = CWndEventPopupExchangeType::GetInstance();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->GetRow(3), nullptr);
    EXPECT_EQ(Text(page->GetRow(3), CWndEventPopupExchangeTypePanel::kDone), "( 2 / 5 )");
    EXPECT_EQ(page->GetRow(3)->GetChosenCount(), 1) << "a rebuilt row starts again at one";
    // TearDown deletes the event popup alone, so the reward popup's frame has to be removed here.
    CRootLayer::GetInstance()->DeleteFrame("CWndRewardPopup");
}

TEST_F(EventPopupExchangeTest, ATypedCountIsHeldBetweenZeroAndTheMost) {
    Load({{.slot = 2, .material = items::kPotion, .perExchange = 3, .gold = 100}});
    Hold(7);
    CWndEventPopupExchangeType* page = OpenPage();
    ASSERT_NE(page, nullptr);
    CWndEventPopupExchangeTypePanel* row = page->GetRow(2);
    ASSERT_NE(row, nullptr);
    auto* edit = dynamic_cast<CEditControl*>(row->GetNodeAt(CWndEventPopupExchangeTypePanel::kCount));
    ASSERT_NE(edit, nullptr);
    // Seven potions at 3 each allow 2, so 50 and 7777 both fall to 2. A typed 0 is accepted,
    // although the most a row allows is at least 1.
    const struct {
        std::string typed;
        int chosen;
    } cases[] = {{"0", 0}, {"50", 2}, {"1", 1}, {"7777", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        m_stage->Tap(edit);
        m_stage->Settle();
        // The box keeps its text from the previous case, so it is emptied first; four deletes
        // cover its longest entry.
        for (int n = 0; n < 4; ++n) m_host.deleteBackward();
        m_host.typeText(c.typed);
        ASSERT_TRUE(m_host.pressReturn());
        m_stage->Settle();
        EXPECT_EQ(row->GetChosenCount(), c.chosen);
        // The corrected number is also written back into the box, so the text and the chosen count
        // cannot disagree.
        EXPECT_EQ(edit->GetString(), std::to_string(c.chosen));
    }
}

// Replaces the support goals in the event table and reads the goal text, its red part and the
// claim button of a row.
class EventPopupSupportTest : public EventPopupTest {
protected:
    // The file is written over and the table cleared before it is loaded again, so the goals from
    // SetUp do not remain. Support(true) then switches the feature on with goal 1 unrewarded,
    // which gives the popup its support row.
    void Goals(const std::vector<PropEventSupport>& goals) {
        EventPopUpFile file;
        file.supports = goals;
        m_dir.write("configure/propeventpopup.dat", BuildEventPopUpFile(file));
        CPropEventPopUp* table = CPropEventPopUp::GetInstance();
        table->Clear();
        ASSERT_TRUE(table->Load());
        Support(true);
    }
    CWndEventPopupSupport* OpenPage() {
        CWndEventPopup* popup = Open();
        EXPECT_NE(popup, nullptr);
        EXPECT_EQ(popup ? popup->GetShownPage() : 0, CWndEventPopup::kSupport);
        return CWndEventPopupSupport::GetInstance();
    }
    static std::string Goal(CPanelEventPopupSupport* row) {
        auto* label = dynamic_cast<CLabelControl*>(row->GetNodeAt(CPanelEventPopupSupport::kGoal));
        return label ? label->GetString() : "?";
    }
    // What the goal text shows in red (#e60012).
    static std::string Red(CPanelEventPopupSupport* row) {
        auto* label = dynamic_cast<CLabelControl*>(row->GetNodeAt(CPanelEventPopupSupport::kGoal));
        std::string red;
        const plat::core::Color3B kRed(0xe6, 0x00, 0x12);
        // One colour for the whole text tints the label itself.
        if (label && label->GetLabel() && label->GetLabel()->getColor() == kRed) return label->GetString();
        // A label with several colours keeps its text as coloured runs. The red ones are joined in
        // order, so an empty result means that nothing is marked as missed.
        if (label && label->GetLabel())
            for (const COLORSTRING& run : label->GetLabel()->GetColorStrings())
                if (run.m_clr == kRed) red += run.m_str;
        return red;
    }
    static CButtonControl* Claim(CPanelEventPopupSupport* row) {
        return dynamic_cast<CButtonControl*>(row->GetNodeAt(CPanelEventPopupSupport::kClaim));
    }
};

TEST_F(EventPopupSupportTest, EachGoalSaysWhatIsMissedInRedAndItsButtonFollowsTheGoalAndTheRewardBit) {
    // The player: level 40, tier group 3 level 2.
    m_user.SetLevel(40);
    m_user.GetTierLevel().Set(3, 2);
    // The goals pair up around the player's values: level 30 is met and 50 is not, tier 3-2 is met
    // and 3-3 is not. Goal 5 asks for tier 2-9 and is met by group 3, although level 2 is below 9.
    Goals({{.id = 1, .requiredLevel = 30, .itemId = items::kPotion, .itemCount = 5},
           {.id = 2, .requiredLevel = 50, .itemId = items::kPotion, .itemCount = 5},
           {.id = 3, .requiredTierGroup = 3, .requiredTierLevel = 2, .itemId = items::kPotion, .itemCount = 1},
           {.id = 4, .requiredTierGroup = 3, .requiredTierLevel = 3, .itemId = items::kPotion, .itemCount = 1},
           {.id = 5,
            .requiredLevel = 30,
            .requiredTierGroup = 2,
            .requiredTierLevel = 9,
            .itemId = items::kPotion,
            .itemCount = 1},
           {.id = 6, .itemId = items::kPotion, .itemCount = 1},
           {.id = 7, .requiredLevel = 60, .itemId = items::kPotion, .itemCount = 1},
           {.id = 32, .itemId = items::kPotion, .itemCount = 1}});
    CUserAddInfo* info = CUserAddInfo::GetInstance();
    // Clears bits 1 to 6 and leaves the others set. Bit 0 stays set on purpose: goal 32 has no bit
    // in a 32-bit word, and if its id wrapped round to bit 0 the goal would wrongly show as taken.
    info->SetDataEventSupportFlag(0xFFFFFFFFul & ~(1ul << 1) & ~(1ul << 2) & ~(1ul << 3) & ~(1ul << 4) & ~(1ul << 5) &
                                  ~(1ul << 6)); // 7 taken (though not met), and bit 0
    CWndEventPopupSupport* page = OpenPage();
    ASSERT_NE(page, nullptr);
    // A missed level marks the numbers alone in red, a missed tier the whole line. Goal 7 shows
    // that a set reward bit decides the caption even when the level is not reached.
    const struct {
        int id;
        std::string goal, red, caption;
        bool enabled;
    } rows[] = {
        {1, "Lv.30 달성(40 / 30)", "", "보상 받기", true},
        {2, "Lv.50 달성(40 / 50) ", "(40 / 50) ", "보상 받기", false},
        {3, "계급  달성", "", "보상 받기", true}, // no line break without a level goal
        {4, "계급  달성", "계급  달성", "보상 받기", false},
        {5, "Lv.30 달성(40 / 30)\n계급  달성", "", "보상 받기", true}, // a higher group reaches any level
        {6, "", "", "보상 받기", true},
        {7, "Lv.60 달성(40 / 60) ", "(40 / 60) ", "보상완료", false}, // taken though not met
        {32, "", "", "보상 받기", true},                              // no reward bit: never taken
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.id);
        CPanelEventPopupSupport* row = page->GetRow(r.id);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(Goal(row), r.goal);
        EXPECT_EQ(Red(row), r.red);
        ASSERT_NE(Claim(row), nullptr);
        EXPECT_EQ(Claim(row)->GetLabel()->getString(), r.caption);
        EXPECT_EQ(Claim(row)->IsEnabled(), r.enabled);
    }
}

TEST_F(EventPopupSupportTest, AClaimDisablesItsButtonAndTheAnswerAndANewLevelRefreshTheRows) {
    m_user.SetLevel(40);
    m_user.GetTierLevel().Set(1, 1);
    // Goal 1 can be claimed now. Goal 2 is one level away and goal 3 one tier group away, so the
    // two messages below each complete one goal.
    Goals({{.id = 1, .requiredLevel = 30, .itemId = items::kPotion, .itemCount = 5},
           {.id = 2, .requiredLevel = 41, .itemId = items::kPotion, .itemCount = 5},
           {.id = 3, .requiredTierGroup = 2, .requiredTierLevel = 3, .itemId = items::kPotion, .itemCount = 1}});
    CWndEventPopupSupport* page = OpenPage();
    ASSERT_NE(page, nullptr);
    const size_t before = m_game.received().size();
    m_stage->Tap(Claim(page->GetRow(1)));
    m_stage->Settle();
    EXPECT_FALSE(Claim(page->GetRow(1))->IsEnabled()) << "disabled at once";
    // The second tap falls in the time before the server has answered, when a repeated claim would
    // otherwise be possible.
    m_stage->Tap(Claim(page->GetRow(1)));
    m_stage->Settle();
    m_stage->Tap(Claim(page->GetRow(2))); // not met
    // Three taps were made, on a ready, a just disabled and an unmet goal, and a single packet may
    // come out of them.
    const std::vector<NetPacket> got = Received(before + 1);
    ASSERT_EQ(got.size(), before + 1) << "one claim";
    EXPECT_EQ(got.back().code, 3223);
    EXPECT_EQ(got.back().body, (Bytes{0x01}));

    // 3223 (no popup, goal 1, the bits): taken.
    Body answer;
    // Goal n is bit n of the word, so goal 1 is 1 << 1 = 2. Bits 2 and 3 stay clear, which keeps
    // the other two goals open.
    answer.b(false).i32(1).u32(1u << 1);
    BodyReader in(answer);
    CNetGameBase::GetHandler(3223).Call(in.ar, nullptr);
    EXPECT_EQ(Claim(page->GetRow(1))->GetLabel()->getString(), "보상완료");

    // 824 with level 41: goal 2 is met.
    Body level;
    level.u16(41).u64(0).u64(100);
    BodyReader levelIn(level);
    // The level belongs to a player, so the handler is given the user. The page was opened before
    // and must refresh its existing rows.
    CNetGameBase::GetHandler(824).Call(levelIn.ar, &m_user);
    EXPECT_TRUE(Claim(page->GetRow(2))->IsEnabled());
    EXPECT_EQ(Goal(page->GetRow(2)), "Lv.41 달성(41 / 41)");

    // 3074 with tier group 2 level 3 (then its experience and the week's points): goal 3 is met.
    EXPECT_FALSE(Claim(page->GetRow(3))->IsEnabled());
    Body tier;
    tier.u8(2).u8(3).u32(10).u32(11).u32(12);
    BodyReader tierIn(tier);
    CNetGameBase::GetHandler(3074).Call(tierIn.ar, &m_user);
    EXPECT_TRUE(Claim(page->GetRow(3))->IsEnabled()) << "the tier message refreshes the rows";
}

// Swaps in table records that open the buff tab and adds buffs with a chosen period.
class EventPopupBuffTest : public EventPopupTest {
protected:
    // The base SetUp runs first, since it starts the stage and sets the table's file name; the
    // table it loaded is then replaced under the same name.
    void SetUp() override {
        EventPopupTest::SetUp();
        EventPopUpFile file;
        // Kinds 6 and 9 share category 5 (9 with a go button), kind 7 is category 3; each opens the buff tab.
        file.events = {
            {.id = 6, .category = 5, .value1 = 1303, .title = "Gold rain", .categoryName = "Gold"},
            {.id = 7, .category = 3, .value1 = 1303, .title = "Drops", .categoryName = "Drop"},
            {.id = 9, .category = 5, .value1 = 1303, .highlight = true, .title = "Gold walk", .categoryName = "Gold"}};
        m_dir.write("configure/propeventpopup.dat", BuildEventPopUpFile(file));
        CPropEventPopUp* table = CPropEventPopUp::GetInstance();
        table->Clear();
        ASSERT_TRUE(table->Load());
    }
    // Name and description are derived from the id, so the tooltip test can tell whose texts it
    // sees.
    static EventBuffRecord Timed(unsigned id, unsigned kind, long long from, long long to) {
        EventBuffRecord buff = Buff(id, kind);
        buff.start = from, buff.end = to;
        buff.name = "buff " + std::to_string(id);
        buff.description = "what " + std::to_string(id);
        return buff;
    }
    static bool Shown(plat::scene::Node* node) { return node && node->isVisible(); }
};

TEST_F(EventPopupBuffTest, TheTabListsItsCategorysBuffsWithTheirStateAndATouchShowsTheTooltip) {
    // The periods are built around the client's clock, so the states do not depend on the date of
    // the run.
    const long long now = static_cast<long long>(client_t());
    // Buff 1 runs, buff 2 starts in an hour and buff 3 ended ten seconds ago. Buff 4 belongs to
    // category 3, and buff 5 is of kind 9, whose record has a go button.
    Buffs({Timed(1, 6, 0, kFar), Timed(2, 6, now + 3600, kFar), Timed(3, 6, 0, now - 10), Timed(4, 7, 0, kFar),
           Timed(5, 9, 0, kFar)});
    CWndEventPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    std::vector<int> tags;
    for (const auto& row : Rows(popup)) tags.push_back(row.first);
    // Category 5 holds buffs of kinds 6 and 9. Buff 5 has the highest id, so its kind 9 becomes
    // the row's tag.
    EXPECT_EQ(tags, (std::vector<int>{7, 9})) << "category 3, then 5 with its last buff's record";
    TapRow(popup, 9);
    ASSERT_EQ(popup->GetShownPage(), CWndEventPopup::kBuffTab);
    CTabEventPopupBuff* tab = CTabEventPopupBuff::GetInstance();
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->GetPanelCount(), 4) << "another category's buff is left out";
    // The mark comes from the period and the button from the kind's record, so buffs 1 and 5 share
    // a mark and differ in the button.
    const struct {
        int buff, mark;
        bool button;
    } panels[] = {{1, CEventPopupBuffPanel::kRunning, false},
                  {2, CEventPopupBuffPanel::kUpcoming, false},
                  {3, CEventPopupBuffPanel::kOver, false},
                  {5, CEventPopupBuffPanel::kRunning, true}};
    for (const auto& p : panels) {
        SCOPED_TRACE(p.buff);
        CEventPopupBuffPanel* panel = tab->GetPanel(p.buff);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->GetShownMark(), p.mark);
        EXPECT_EQ(Shown(panel->GetNodeAt(CEventPopupBuffPanel::kGo)), p.button);
    }
    const float plainX = tab->GetPanel(1)->GetNodeAt(CEventPopupBuffPanel::kRunning)->getPositionX();
    EXPECT_FLOAT_EQ(tab->GetPanel(5)->GetNodeAt(CEventPopupBuffPanel::kRunning)->getPositionX(),
                    plainX + static_cast<float>(CEventPopupBuffPanel::kMarkShift))
        << "a button moves the marks right";

    // A touch on panel 2 shows its tooltip; the tooltip's close hides it.
    CEventPopupBuffPanel* second = tab->GetPanel(2);
    // The tap goes to the title, as a touch on the panel opens the tooltip while the go button has
    // an action of its own.
    m_stage->Tap(second->GetNodeAt(CEventPopupBuffPanel::kTitle));
    m_stage->Settle();
    CWndEventPopupBuffTooltip* tooltip = CWndEventPopupBuffTooltip::GetInstance();
    ASSERT_NE(tooltip, nullptr);
    ASSERT_TRUE(tooltip->isVisible());
    auto text = [tooltip](int id) {
        auto* label = dynamic_cast<CLabelControl*>(tooltip->GetNodeAt(static_cast<unsigned>(id)));
        return label ? label->GetString() : std::string("?");
    };
    EXPECT_EQ(text(CWndEventPopupBuffTooltip::kName), "buff 2");
    EXPECT_EQ(text(CWndEventPopupBuffTooltip::kDescription), "what 2");
    // Searching backwards from position 0 can match at the start alone, so this tests the prefix.
    // The dates after it change with the clock.
    EXPECT_EQ(text(CWndEventPopupBuffTooltip::kPeriod).rfind("이벤트 기간: ", 0), 0u)
        << text(CWndEventPopupBuffTooltip::kPeriod);
    m_stage->Tap(tooltip->GetNodeAt(CWndEventPopupBuffTooltip::kClose));
    m_stage->Settle();
    // Closing hides the tooltip and does not delete it, so the pointer is still good for this
    // check.
    EXPECT_FALSE(tooltip->isVisible());

    // The go button of a record without a target window closes the popup.
    m_stage->Tap(tab->GetPanel(5)->GetNodeAt(CEventPopupBuffPanel::kGo));
    m_stage->Settle();
    EXPECT_EQ(CWndEventPopup::GetInstance(), nullptr);
}

TEST_F(EventPopupBuffTest, WithNoBuffRunningTheTabShowsAnEmptyStrip) {
    const long long now = static_cast<long long>(client_t());
    // Both buffs start later. In the test above an upcoming buff was listed because others of its
    // category were running; here none runs and the strip stays empty.
    Buffs({Timed(1, 6, now + 3600, kFar), Timed(2, 6, now + 7200, kFar)});
    CWndEventPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->GetShownPage(), CWndEventPopup::kBuffTab) << "upcoming buffs still make their row";
    ASSERT_NE(CTabEventPopupBuff::GetInstance(), nullptr);
    EXPECT_EQ(CTabEventPopupBuff::GetInstance()->GetPanelCount(), 0);
}

// Loads one dungeon with a reward and the player's used entries, and controls how many entry
// tickets the player holds.
class EventPopupDungeonTest : public EventPopupTest {
protected:
    // Dungeon 5, two entries a day, levels 20 to 0 (no window), its first reward an item for race 2
    // only and 500 gold; the player has used `used` entries.
    void Load(unsigned used, int lowest = 20, int highest = 0) {
        Body body;
        body.u8(1).i32(5).i32(1222).str("Cave").str("Bats").str("Deep").str("");
        body.i32(2).i32(10).i32(0).i32(lowest).i32(highest).i64(0).i64(kFar).u8(1);
        // The reward reads as item and count for race 1 (none), item and count for race 2 (3
        // potions), then 0 and 500 gold.
        body.i32(0).i32(0).i32(items::kPotion).i32(3).i32(0).i32(500);
        BodyReader in(body);
        CEventDungeonManager* manager = CEventDungeonManager::GetInstance();
        // A test may load several times, so the dungeon and the entries of the previous case are
        // dropped first.
        manager->Clear();
        ASSERT_TRUE(manager->SerializeDungeonInfo(in.ar));
        // One entry in the list: dungeon 5 with the number of entries used today. It is read after
        // the dungeon it refers to.
        BodyReader entries(Body().u8(1).i32(5).u8(used));
        ASSERT_TRUE(manager->SerializeUserInfo(entries.ar));
    }
    void Tickets(int count) { Put(1, CEventDungeonManager::kTicketItem, count); }
    CTabEventDungeon* OpenTab() { return OpenOn<CTabEventDungeon>(CWndEventPopup::kDungeon); }
    // Without an alert or its label the text is empty, so a comparison fails with a readable
    // message.
    static std::string AlertText() {
        CWndAlert* alert = CWndAlert::GetInstance();
        auto* label = alert ? dynamic_cast<CLabelControl*>(alert->GetNodeAt(CWndAlert::ALERT_TEXT)) : nullptr;
        return label ? label->GetString() : "";
    }
};

TEST_F(EventPopupDungeonTest, TheCardOpensTheDetailWithTheRacesRewardsAndTheEnterButtonAsksForAFreeEntry) {
    // One of the two daily entries is used, so a free one is left and no ticket is needed.
    Load(1);
    Tickets(0);
    CTabEventDungeon* tab = OpenTab();
    ASSERT_NE(tab, nullptr);
    CPanelEventDungeon* card = tab->GetCard(5);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(Text(card, CPanelEventDungeon::kName), "Cave");
    EXPECT_EQ(Text(card, CPanelEventDungeon::kEntries), "1/2");
    // The detail panel exists from the start and is merely hidden, so it can be checked before the
    // card is pressed.
    ASSERT_FALSE(tab->GetDetail()->isVisible());
    Press(card, CPanelEventDungeon::kDetail);
    CPanelEventDungeonDetail* detail = tab->GetDetail();
    ASSERT_TRUE(detail->isVisible());
    EXPECT_EQ(Text(detail, CPanelEventDungeonDetail::kLevelCaption), "레벨 제한 없음") << "a highest level of 0";
    EXPECT_FALSE(detail->GetNodeAt(CPanelEventDungeonDetail::kLevels)->isVisible());
    EXPECT_EQ(Text(detail, CPanelEventDungeonDetail::kText2), "Bats");
    auto slotIndex = [detail](int n) {
        auto* slot = dynamic_cast<CItemControl*>(detail->GetNodeAt(CPanelEventDungeonDetail::kRewardSlot[n]));
        return slot && slot->GetItem() ? slot->GetItem()->GetIndex() : 0;
    };
    // The potions are for race 2, so they are left out and the gold moves up into the first slot,
    // with nothing in the second.
    EXPECT_EQ(slotIndex(0), CItemControl::kGold) << "race 2's item is not this player's";
    EXPECT_EQ(slotIndex(1), 0);

    const size_t before = m_game.received().size();
    Press(detail, CPanelEventDungeonDetail::kEnter);
    const std::vector<NetPacket> got = Received(before + 1);
    ASSERT_EQ(got.size(), before + 1);
    EXPECT_EQ(got.back().code, 3216);
    // Dungeon id 5 in four bytes, then a 0 for the free entry. The ticket entry in the next test
    // has a 1 in that place.
    EXPECT_EQ(got.back().body, (Bytes{0x05, 0x00, 0x00, 0x00, 0x00}));

    // 3220: a new day; the cards show no entry used and the detail goes.
    BodyReader none(Bytes{});
    CNetGameBase::GetHandler(3220).Call(none.ar, nullptr);
    EXPECT_EQ(Text(tab->GetCard(5), CPanelEventDungeon::kEntries), "0/2");
    EXPECT_FALSE(tab->GetDetail()->isVisible());
}

TEST_F(EventPopupDungeonTest, TodaysEntriesUsedAskForTheTicketOrSayTheyAreSpent) {
    const struct {
        int tickets;
        const char* alert;
    } cases[] = {{1, "이벤트 던전 입장권을 보유하고있습니다.\n아이템을 사용하여 던전에 입장하시겠습니까?"},
                 {0, "일일 입장 가능한 횟수를 모두 소모하였습니다."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tickets);
        // Both entries are used, so the ticket count alone decides between the question and the
        // refusal.
        Load(2);
        Tickets(c.tickets);
        CTabEventDungeon* tab = OpenTab();
        ASSERT_NE(tab, nullptr);
        tab->ShowDetail(5);
        // Counted before the button is pressed: nothing may be sent until the player has answered
        // the question.
        const size_t before = m_game.received().size();
        Press(tab->GetDetail(), CPanelEventDungeonDetail::kEnter);
        ASSERT_NE(CWndAlert::GetInstance(), nullptr);
        EXPECT_EQ(AlertText(), std::string(c.alert));
        if (c.tickets > 0) {
            ASSERT_TRUE(m_stage->PressAlert(CWndAlert::ALERT_YES));
            const std::vector<NetPacket> got = Received(before + 1);
            ASSERT_EQ(got.size(), before + 1);
            EXPECT_EQ(got.back().code, 3216);
            EXPECT_EQ(got.back().body, (Bytes{0x05, 0x00, 0x00, 0x00, 0x01})) << "the ticket's entry";
        } else {
            // The refusal has a single button and ends there, so the packet count must not have
            // moved.
            ASSERT_TRUE(m_stage->PressAlert(CWndAlert::ALERT_OK));
            EXPECT_EQ(m_game.received().size(), before);
        }
        CRootLayer::GetInstance()->DeleteFrame("CWndEventPopup");
        m_stage->Settle();
    }
}

TEST_F(EventPopupDungeonTest, TheServersResultOpensItsPopupWithTheRewardsAndItsButtonLeaves) {
    Load(0);
    // No pieces are put in. The call is made for its side effect, which sets up the player afresh
    // with race 1.
    Put(2, items::kPotion, 0); // the race-1 player
    const struct {
        bool cleared;
        std::vector<std::pair<int, int>> grid;
    } cases[] = {{true, {{CItemControl::kGold, 500}}}, {false, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cleared);
        // The body is the dungeon id and whether it was cleared. A cleared run opens the popup
        // with a reward grid, a failed one the second popup without it.
        BodyReader result(Body().i32(5).b(c.cleared));
        CNetGameBase::GetHandler(3222).Call(result.ar, nullptr);
        m_stage->Settle();
        // The two popups are different classes, so both are brought to their common base to share
        // the code below.
        CFrameLayer* popup = c.cleared ? static_cast<CFrameLayer*>(CWndEventDungeonResultPopup::GetInstance())
                                       : CWndEventDungeonResultPopup2::GetInstance();
        ASSERT_NE(popup, nullptr);
        if (c.cleared) {
            CInventoryControl* grid = CWndEventDungeonResultPopup::GetInstance()->GetGrid();
            ASSERT_NE(grid, nullptr);
            std::vector<std::pair<int, int>> shown;
            for (const auto& [key, item] : grid->GetBagMap()) shown.emplace_back(item->GetIndex(), item->GetItemNum());
            EXPECT_EQ(shown, c.grid) << "race 2's item is not this player's";
        }
        const size_t before = m_game.received().size();
        // Both popups use the same control id for leaving, and both must send 3217 and then close.
        Press(popup, CWndEventDungeonResultPopup::kLeave);
        const std::vector<NetPacket> got = Received(before + 1);
        ASSERT_EQ(got.size(), before + 1);
        EXPECT_EQ(got.back().code, 3217);
        EXPECT_EQ(c.cleared ? static_cast<CFrameLayer*>(CWndEventDungeonResultPopup::GetInstance())
                            : CWndEventDungeonResultPopup2::GetInstance(),
                  nullptr);
    }
}

TEST_F(EventPopupTest, TheMenuBarShowsItsEventButtonWhileAnyEventRuns) {
    IMenuBarContents* contents = CWndSubMenu::GetContents();
    ASSERT_NE(contents, nullptr);
    EXPECT_FALSE(contents->IsEventPopupShown()) << "nothing runs";
    // Each entry starts one kind of event, so a kind the menu bar forgets to ask about is found by
    // its name.
    const struct {
        const char* event;
        std::function<void()> start;
    } events[] = {
        {"a running buff", [] { Buffs({Buff(1, 6)}); }},
        {"special attendance", [] { Attendance(true, false); }},
        {"the exchange", [] { Exchange(); }},
        {"an event dungeon", [] { Dungeon(); }},
        {"growth support", [] { Support(true); }},
        {"a campaign", [] { Campaigns({{.id = 1001, .nameId = 40, .goal = 100}}); }},
    };
    for (const auto& e : events) {
        SCOPED_TRACE(e.event);
        // The event started in the previous pass is removed first, so the button is lit by the
        // present one alone; the ASSERT before the start proves that nothing is left over.
        ClearRewardStates();
        CEventBuffMgr::DestroyInstance();
        CCampaignEventManager::DestroyInstance();
        CUserAddInfo::DestroyInstance();
        ASSERT_FALSE(contents->IsEventPopupShown());
        e.start();
        EXPECT_TRUE(contents->IsEventPopupShown());
    }
}

} // namespace
