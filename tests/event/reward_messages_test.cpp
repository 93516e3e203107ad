// The reward messages and the reward window as a player meets them: the claims as the game server on
// 127.0.0.1 receives them, the answers (bodies written here by hand) in the state, the window's grid
// and the reward popup, and the bodies a server must not be trusted with.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "controls/ScrollControl.h"
#include "core/Ar.h"
#include "core/LogText.h"
#include "event/AttendanceMgr.h"
#include "event/EventDungeonManager.h"
#include "event/EventExchange.h"
#include "event/NetMsgReward.h"
#include "event/RewardStateReset.h"
#include "event/WndReward.h"
#include "event/WndRewardPopup.h"
#include "features/PropAccessTimeEvent.h"
#include "features/PropAttendanceEvent.h"
#include "features/PropLevelReward.h"
#include "item/Item.h"
#include "itemuse/ItemControl.h"
#include "maps/GameNoticeMng.h"
#include "net/NetGameBase.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "quest/quest_window_stage.h"
#include "support/FeatureTableWriter.h"
#include "support/ItemViewImages.h"
#include "support/NoticeHook.h"
#include "support/RewardLayouts.h"
#include "support/RoadPackets.h"
#include "support/SpriteFixtures.h"
#include "ui/Badge.h"
#include "ui/RootLayer.h"
#include "world/NetMsgUserAddInfo.h"
#include "world/UserAddInfo.h"

using namespace umbtest;

namespace {

// The tests hand message bodies straight to the registered handlers and check what the player
// would see: the reward window's tabs, the popup's slots, badges, notices and log lines. Claims go
// the other way, from a sender or a tap to the scripted game server, and are compared as code and
// body. The reward state, the tables and the windows live in singletons that the tests share, so
// the fixture clears them before and after each test. Changes to the windows are checked after the
// stage has settled.
struct Slot {
    int index;
    int count;
    bool operator==(const Slot&) const = default;
};

class RewardMessagesTest : public QuestWindowStage {
protected:
    // The stage comes first because the player and the handlers used below depend on it. The
    // attendance table then arrives as message 2396, on top of cleared state.
    void SetUp() override {
        Start(RewardLayouts(), {}, ItemViewImages());
        m_user.SetRace(1);
        ClearRewardStates();
        // The month's days 1 to 5 give potions (day d: d potions), serial record 0 needs 3 days.
        std::vector<AttendanceDay> days;
        for (unsigned d = 1; d <= 5; ++d) {
            AttendanceDay day;
            // The key is month times 100 plus day, so December 4 is 1204. The states sent later
            // must speak of month 12 to find these records.
            day.key = 12 * 100 + d;
            // The rewards stand at index 1, beside a player of race 1; the other entries stay
            // empty.
            day.rewards[1] = {items::kPotion, d};
            days.push_back(day);
        }
        AttendanceDay serial;
        // A serial record's key is the number of days it needs, not a date.
        serial.key = 3;
        serial.gold = 700;
        const std::string table = BuildAttendanceBody(days, {serial});
        Deliver(2396, Bytes(table.begin(), table.end()));
    }
    // The windows close and settle while the state and tables they show still exist; only then are
    // those cleared and the stage taken down.
    void TearDown() override {
        CRootLayer::GetInstance()->DeleteFrame("CWndReward");
        CRootLayer::GetInstance()->DeleteFrame("CWndRewardPopup");
        m_stage->Settle();
        ClearRewardStates();
        CPropAttendanceEvent::DestroyInstance();
        CPropAccessTimeEvent::DestroyInstance();
        QuestWindowStage::TearDown();
    }
    // Calls a message's handler without the network and returns how many bytes it left unread, so
    // 0 means the body was read to its end. The body is taken by value because the archive works
    // on a writable buffer. The object passed as `to` is the one the message is addressed to; null
    // stands for a message at top level.
    unsigned long long Deliver(unsigned code, Bytes body, CObj2D* to = nullptr) {
        CAr ar(body.data(), static_cast<unsigned>(body.size()), 1);
        CNetGameBase::GetHandler(code).Call(ar, to);
        return ar.GetBytesLeft();
    }
    // Lists what the popup's scroll row shows, in child order. Gold, cash and experience are slots
    // too, with a special index and the amount as the count. The list is empty both without a
    // popup and without a row, so tests that expect no popup ask for the instance instead.
    static std::vector<Slot> PopupSlots() {
        std::vector<Slot> slots;
        CWndRewardPopup* popup = CWndRewardPopup::GetInstance();
        auto* row = popup ? dynamic_cast<CScrollControl*>(popup->GetNodeAt(CWndRewardPopup::kScroll)) : nullptr;
        if (!row || !row->GetLayer()) return slots;
        for (plat::scene::Node* child : row->GetLayer()->getChildren())
            if (auto* slot = dynamic_cast<CItemControl*>(child))
                slots.push_back({slot->GetItem()->GetIndex(), slot->GetItem()->GetItemNum()});
        return slots;
    }
    // A node that does not exist counts as not visible.
    static bool Visible(CFrameLayer* page, int id) {
        plat::scene::Node* node = page->GetNodeAt(static_cast<unsigned>(id));
        return node && node->isVisible();
    }
    // The requests the server has received since `from`, as (code, body).
    std::vector<std::pair<uint16_t, Bytes>> ReceivedSince(size_t from, size_t count) {
        // The wait is for a total since the connection began, hence `from + count`. The loop then
        // takes everything that arrived, so a surplus request makes the comparison fail as well.
        EXPECT_TRUE(m_game.waitReceived(from + count));
        std::vector<std::pair<uint16_t, Bytes>> got;
        const auto& packets = m_game.received();
        for (size_t n = from; n < packets.size(); ++n) got.emplace_back(packets[n].code, packets[n].body);
        return got;
    }
};

TEST_F(RewardMessagesTest, EveryClaimReachesTheServerByteForByte) {
    CNetMsgReward* send = CNetMsgReward::GetInstance();
    // Requests sent while the stage was starting are left out by counting from here.
    const size_t before = m_game.received().size();
    send->SendAttendEventRewardReq();
    send->SendAttendEventSerialReward(2);
    send->SendAccessTimeEventReward();
    send->SendDailySerialConnectReward();
    send->SendHookConnectReward(3);
    send->SendSpecialAttendEventReward();
    send->SendSpecialAttendReturnEventReward();
    send->SendPlayTimeEventReward(4);
    // Numbers go out low byte first: 0x01020304 becomes 04 03 02 01, the slot 7 takes one byte,
    // and 300, which is 0x012C, becomes 2C 01.
    send->SendEventExchangeItem(0x01020304, 7, 300);
    // The dungeon's id takes four bytes and the flag one, so this body is 5 bytes long.
    send->SendEventDungeonEnter(9, true);
    send->SendEventDungeonOut();
    send->SendEventSupportReward(5);
    send->SendAchievementRewardItem(300);
    const std::vector<std::pair<uint16_t, Bytes>> expected = {
        {2394, {}},
        {2397, {0x02}},
        {2398, {}},
        {1157, {}},
        {1158, {0x03}},
        {2921, {}},
        {3225, {}},
        {2936, {0x04}},
        {2917, {0x04, 0x03, 0x02, 0x01, 0x07, 0x2C, 0x01}},
        {3216, {0x09, 0, 0, 0, 0x01}},
        {3217, {}},
        {3223, {0x05}},
        {2132, {0x2C, 0x01}},
    };
    EXPECT_EQ(ReceivedSince(before, expected.size()), expected);
}

TEST_F(RewardMessagesTest, TheServersRewardPopupShowsAmountsHeldItemsAndIndexes) {
    // 3147 as a server sends it: item 0x1234 x 3, index 100 x 2 bound, gold 100, cash 5.
    const Bytes body = {0x01, 0x34, 0x12, 0x00, 0x00, 0x03, 0x00, 0x01, 0x64, 0x00, 0x00, 0x00, 0x02, 0x00,
                        0x01, 0x00, 0x00, 0x64, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00,
                        0x00, 0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0};
    // The body holds two counted lists and then six four-byte amounts. One held item has a
    // four-byte id and a two-byte count; one indexed item has its index, count and bound flag,
    // with two zero bytes after it. The amounts read 100, 0, 5, 0, 0, 0, so amount 0 is the gold
    // and amount 2 the cash. No byte may be left over.
    EXPECT_EQ(Deliver(3147, body), 0u);
    m_stage->Settle();
    CWndRewardPopup* popup = CWndRewardPopup::GetInstance();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetAmount(0), 100);
    EXPECT_EQ(popup->GetAmount(2), 5);
    // Held items are known by their id and the others by their table index, so the popup keeps
    // them in two lists.
    ASSERT_EQ(popup->GetItemIds().size(), 1u);
    EXPECT_EQ(popup->GetItemIds()[0].m_nId, 0x1234);
    EXPECT_EQ(popup->GetItemIds()[0].m_nCount, 3);
    ASSERT_EQ(popup->GetItemIndexes().size(), 1u);
    EXPECT_EQ(popup->GetItemIndexes()[0].m_nIndex, 100);
    EXPECT_EQ(popup->GetItemIndexes()[0].m_nCount, 2);
    EXPECT_TRUE(popup->GetItemIndexes()[0].m_bBound);
    // The refused bodies below are judged by there being no popup, so this one must be gone first.
    CRootLayer::GetInstance()->DeleteFrame("CWndRewardPopup");
    m_stage->Settle();

    // Bodies not to be trusted: counts the bytes cannot hold, a body cut before its amounts, nothing to show.
    const struct {
        const char* what;
        Bytes body;
        const char* logged;
    } refused[] = {
        {"held flood", {0xFF, 0x01, 0x02}, "255 held items claimed"},
        {"index flood", {0x00, 0xC8, 0x01}, "200 items claimed"},
        {"cut amounts", {0x00, 0x00, 0x64, 0x00}, "reward popup: 2 bytes, 24 needed"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        // An empty log ties the expected line to this body and not to an earlier one.
        plat::core::Log::clear();
        Deliver(3147, c.body);
        m_stage->Settle();
        EXPECT_EQ(CWndRewardPopup::GetInstance(), nullptr);
        EXPECT_TRUE(plat::core::Log::contains(CLogText::kTag, c.logged));
    }
    // The twelve bytes are three four-byte amounts: gold, experience and cash.
    Deliver(2722, Bytes(12, 0));
    m_stage->Settle();
    EXPECT_EQ(CWndRewardPopup::GetInstance(), nullptr) << "no gold, experience or cash: no popup";
    // Only the second amount is set, so a single experience slot of 40 must appear.
    Deliver(2722, Body().u32(0).u32(40).u32(0));
    m_stage->Settle();
    ASSERT_NE(CWndRewardPopup::GetInstance(), nullptr);
    EXPECT_EQ(PopupSlots(), (std::vector<Slot>{{CItemControl::kExp, 40}}));
}

TEST_F(RewardMessagesTest, AttendanceAnswersActOnlyWhenAddressedToThePlayer) {
    CAttendanceMgr* attendance = CAttendanceMgr::GetInstance();
    // The fields are whether today may be claimed, the month (112 is read as month 12), the
    // rewards taken so far, the serial days and a last word. Together they take 4 + 4 + 4 + 1 + 4
    // = 17 bytes, the size the log names below.
    const Bytes state = Body().i32(1).i32(112).i32(3).u8(4).u32(0);
    Deliver(2393, state); // top level: not the player's
    EXPECT_EQ(attendance->GetRewardCnt(), 0);
    Deliver(2393, state, &m_user);
    EXPECT_EQ(attendance->GetRewardCnt(), 3);
    EXPECT_EQ(attendance->GetMonth(), 12);
    plat::core::Log::clear();
    // The length is checked before a field is stored, so the count of 3 from the full state must
    // survive.
    Deliver(2393, {0x01, 0x00}, &m_user);
    EXPECT_TRUE(plat::core::Log::contains(CLogText::kTag, "attendance: 2 bytes, 17 needed"));
    EXPECT_EQ(attendance->GetRewardCnt(), 3) << "a cut state changes nothing";
}

TEST_F(RewardMessagesTest, TheAttendancePageClaimsTodayAndShowsWhatTheServerGranted) {
    // The screenshot further down needs real rendering.
    ASSERT_TRUE(m_host.enableRendering());
    // Taken before the window opens, because opening lowers the count by one and closing must
    // bring it back to this value.
    const int visible = CRootLayer::GetZoneVisibleCount();
    // Three rewards are taken and today's may be claimed, so day 4 is next. The 4 serial days
    // already satisfy the record that needs 3.
    Deliver(2393, Body().i32(1).i32(112).i32(3).u8(4).u32(0), &m_user);
    ASSERT_NE(OPEN_UIFRAME("CWndReward"), nullptr);
    m_stage->Settle();
    EXPECT_EQ(CRootLayer::GetZoneVisibleCount(), visible - 1) << "the window hides the zone";
    CTabRewardAttend* page = CTabRewardAttend::GetInstance();
    ASSERT_NE(page, nullptr);
    const struct {
        int day;
        bool taken, animated;
    } days[] = {{1, true, false}, {3, true, false}, {4, false, true}, {5, false, false}};
    for (const auto& c : days) {
        SCOPED_TRACE(c.day);
        EXPECT_EQ(Visible(page, CTabRewardAttend::kDayTaken[c.day - 1]), c.taken);
        EXPECT_EQ(Visible(page, CTabRewardAttend::kDayAni[c.day - 1]), c.animated);
        auto* slot = dynamic_cast<CItemControl*>(page->GetNodeAt(CTabRewardAttend::kDaySlot[c.day - 1]));
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(slot->GetItem()->GetIndex(), items::kPotion);
        EXPECT_EQ(slot->GetItem()->GetItemNum(), c.day);
    }
    EXPECT_TRUE(Visible(page, CTabRewardAttend::kSerialAni[0])) << "4 serial days reach the 3 the record needs";
    const std::string shots = ::testing::TempDir() + "umb_reward_window";
    std::filesystem::create_directories(shots);
    ASSERT_TRUE(m_host.screenshot(shots + "/attendance.png"));

    // The tap on day 4 claims it; the answer (1, day 4) shows its potions.
    const size_t before = m_game.received().size();
    m_stage->Tap(page->GetNodeAt(CTabRewardAttend::kDaySlot[3]));
    // The claim carries no day; it is the answer that names the day whose reward is shown.
    EXPECT_EQ(ReceivedSince(before, 1), (std::vector<std::pair<uint16_t, Bytes>>{{2394, {}}}));
    Deliver(2395, {0x01, 0x04}, &m_user);
    m_stage->Settle();
    EXPECT_EQ(PopupSlots(), (std::vector<Slot>{{items::kPotion, 4}}));
    CRootLayer::GetInstance()->DeleteFrame("CWndRewardPopup");
    m_stage->Settle();

    // A serial answer outside the five slots, and a day outside the grid, open nothing.
    Deliver(2397, {0x05}, &m_user);
    // 0x1D is day 29.
    Deliver(2395, {0x01, 0x1D}, &m_user);
    m_stage->Settle();
    EXPECT_EQ(CWndRewardPopup::GetInstance(), nullptr);
    // Slot 0 is the record set up with 700 gold and no item, so the popup shows one gold slot.
    Deliver(2397, {0x00}, &m_user);
    m_stage->Settle();
    EXPECT_EQ(PopupSlots(), (std::vector<Slot>{{CItemControl::kGold, 700}}));

    CRootLayer::GetInstance()->DeleteFrame("CWndReward");
    m_stage->Settle();
    EXPECT_EQ(CRootLayer::GetZoneVisibleCount(), visible) << "closing shows the zone again";
}

TEST_F(RewardMessagesTest, AccessTimeAnswersShowTheRewardsWhoseFlagTheyChanged) {
    std::vector<PropAccessTimeEvent> rewards;
    for (int id = 1; id <= 5; ++id) {
        PropAccessTimeEvent reward;
        reward.id = id, reward.minutes = 10 * id, reward.rewardKind = 2;
        // Reward n gives n potions, so the count in the popup tells which reward was shown.
        reward.itemIds[1] = items::kPotion, reward.amounts[1] = id;
        rewards.push_back(reward);
    }
    const std::string file = BuildAccessTimeEventFile(rewards);
    Bytes bytes(file.begin(), file.end());
    CAr table(bytes.data(), static_cast<unsigned>(bytes.size()), 1);
    CPropAccessTimeEvent::GetInstance()->Load(table);
    ASSERT_EQ(CPropAccessTimeEvent::GetInstance()->GetRecordCount(), 5);

    // This word is what the first reply is compared with: bit 1 is set, so reward 1 is already
    // taken when the window opens.
    CAttendanceMgr::GetInstance()->SetPlayTimeFlag(0b0010);
    ASSERT_NE(OPEN_UIFRAME("CWndReward"), nullptr);
    m_stage->Settle();
    CWndReward::GetInstance()->SelectTab(CWndReward::kTabTime);
    m_stage->Settle();
    ASSERT_NE(CTabRewardTime::GetInstance(), nullptr);
    Deliver(2398, Body().u32(0b0010));
    m_stage->Settle();
    EXPECT_EQ(CWndRewardPopup::GetInstance(), nullptr) << "the same word: nothing changed, nothing shown";
    // The old word 0b0010 and the new 0b0110 differ in bit 2 alone. The bit number is the reward's
    // id, so reward 2 is shown and reward 1, whose bit was set before, is not.
    Deliver(2398, Body().u32(0b0110));
    m_stage->Settle();
    EXPECT_TRUE(CAttendanceMgr::GetInstance()->GetTimeRewardFlag(2));
    EXPECT_EQ(PopupSlots(), (std::vector<Slot>{{items::kPotion, 2}})) << "record 2 is the set at index 1";
    Deliver(2399, {});
    EXPECT_FALSE(CAttendanceMgr::GetInstance()->GetTimeRewardFlag(2)) << "the day starts again";

    // 9 minutes 59 seconds played and a 10-minute reward: a second past the tenth minute the first set
    // waits for its claim, with no message.
    CRootLayer::GetInstance()->DeleteFrame("CWndRewardPopup");
    m_stage->Settle();
    CTabRewardTime* page = CTabRewardTime::GetInstance();
    ASSERT_NE(page, nullptr);
    Deliver(2399, {});
    // 599 seconds is one second short of the first reward's ten minutes, and the zero word means
    // nothing is taken. The state is read in directly, so the page has to be told to look at it
    // with SetTimeReward.
    BodyReader played(Body().i32(599).u32(0));
    CAttendanceMgr::GetInstance()->SerializeTimeReward(played.ar);
    page->SetTimeReward();
    // This is an index into the sets: 0 while the first is still to be reached, 1 once it is due.
    EXPECT_EQ(page->GetNextReward(), 0);
    EXPECT_FALSE(Visible(page, CTabRewardTime::kAni[0]));
    // Twelve frames of a quarter second make 3 seconds, enough for the per-second check to run
    // past second 600.
    for (int frame = 0; frame < 12; ++frame) m_host.frame(0.25f);
    EXPECT_TRUE(Visible(page, CTabRewardTime::kAni[0])) << "the per-second check lit the reward";
    EXPECT_EQ(page->GetNextReward(), 1);
    // Two more seconds go by after the reward was lit; the tab must still be the same one.
    for (int frame = 0; frame < 8; ++frame) m_host.frame(0.25f); // the check keeps running
    EXPECT_EQ(CTabRewardTime::GetInstance(), page);
}

// The level-reward reply (3051) rebuilds the open level-up tab before it shows the claimed rewards: the
// claimed row shows its taken mark and no longer waits.
TEST_F(RewardMessagesTest, ALevelRewardReplyRebuildsTheLevelUpRowsThenShowsTheClaimedReward) {
    CNetMsgUserAddInfo::GetInstance()->AddMessage();
    std::vector<PropLevelReward> rewards = SampleLevelRewards(2);
    // Each row's amount follows from its id, so the 100 seen in the popup can only be the first
    // row's reward.
    for (PropLevelReward& reward : rewards) reward.rewardKind = 0, reward.amounts[1] = 100 * reward.id;
    const std::string file = BuildLevelRewardFile(rewards);
    Bytes bytes(file.begin(), file.end());
    CAr table(bytes.data(), static_cast<unsigned>(bytes.size()), 1);
    CPropLevelReward::GetInstance()->Load(table);
    ASSERT_EQ(CPropLevelReward::GetInstance()->GetRecordCount(), 2);
    m_user.SetLevel(50);
    // A zero word means no level reward is taken; with the player at level 50 both rows are
    // claimable.
    CUserAddInfo::GetInstance()->UpdateLevelRewardFlag(0);
    ASSERT_NE(OPEN_UIFRAME("CWndReward"), nullptr);
    m_stage->Settle();
    CWndReward::GetInstance()->SelectTab(CWndReward::kTabLevelup);
    m_stage->Settle();
    CTabRewardLevelup* tab = CTabRewardLevelup::GetInstance();
    ASSERT_NE(tab, nullptr);
    ASSERT_NE(tab->GetRow(0), nullptr);
    EXPECT_FALSE(Visible(tab->GetRow(0), CPanelRewardLevelup::kTaken));
    EXPECT_TRUE(Visible(tab->GetRow(0), CPanelRewardLevelup::kAni)) << "claimable: it waits";

    // Level rewards count their flags from bit 0, unlike the access-time word, where reward 1 is
    // bit 1.
    Deliver(3051, Body().b(true).u32(0b01)); // the first row's flag (0)
    m_stage->Settle();
    // The row is fetched again because the reply has rebuilt the rows; a pointer taken before it
    // would be to an old one.
    CPanelRewardLevelup* claimed = tab->GetRow(0);
    ASSERT_NE(claimed, nullptr);
    EXPECT_TRUE(Visible(claimed, CPanelRewardLevelup::kTaken)) << "rebuilt: taken";
    EXPECT_FALSE(Visible(claimed, CPanelRewardLevelup::kAni));
    EXPECT_TRUE(Visible(tab->GetRow(1), CPanelRewardLevelup::kAni)) << "the other row still waits";
    EXPECT_EQ(PopupSlots(), (std::vector<Slot>{{CItemControl::kGold, 100}}));
    // The flags and the table outlive the test in their singletons, and the fixture's TearDown
    // does not name either, so the test resets them itself.
    CUserAddInfo::GetInstance()->UpdateLevelRewardFlag(0);
    CPropLevelReward::DestroyInstance();
}

// A time-reward reply that changed nothing opens no popup, but the window's tab badges are checked again.
TEST_F(RewardMessagesTest, ATimeRewardReplyThatChangedNothingStillChecksTheTabBadges) {
    // The badge's image has to be on disk before the window that draws it opens.
    m_dir.write("interface/badge/badge_num02.png", SheetPng(24, 24));
    ASSERT_NE(OPEN_UIFRAME("CWndReward"), nullptr);
    m_stage->Settle();
    CWndReward::GetInstance()->SelectTab(CWndReward::kTabTime);
    m_stage->Settle();
    ASSERT_NE(CTabRewardTime::GetInstance(), nullptr);
    auto* tab = dynamic_cast<CBaseControl*>(CWndReward::GetInstance()->GetNodeAt(CWndReward::kTabAttend));
    // Without a badge the count below would have nothing to act on, so the test stops here.
    ASSERT_TRUE(tab && tab->GetBadge());
    // The 7 works as a marker: if it is still there after the reply, nobody counted again.
    tab->SetBadgeCount(7); // a count no check gives
    // Sends back the very word the manager holds, so no flag can differ and no popup is due.
    Deliver(2398, Body().u32(CAttendanceMgr::GetInstance()->GetPlayTimeFlag().GetData()));
    m_stage->Settle();
    EXPECT_EQ(CWndRewardPopup::GetInstance(), nullptr);
    EXPECT_NE(tab->GetBadge()->GetCount(), 7) << "the badges were checked again";
}

// A new attendance state (2393) re-checks the attendance and access-time badges; the server's new day
// (2399) starts the access-time counters again, so that the next day's play lights the badge again when
// it reaches a reward, even after yesterday's rewards were seen and all taken.
TEST_F(RewardMessagesTest, ANewAttendanceStateAndANewDayRelightTheBadges) {
    std::vector<PropAccessTimeEvent> rewards(2);
    // The two rewards fall due at 10 and 30 minutes of play.
    rewards[0].id = 1, rewards[0].minutes = 10;
    rewards[1].id = 2, rewards[1].minutes = 30;
    const std::string file = BuildAccessTimeEventFile(rewards);
    Bytes bytes(file.begin(), file.end());
    CAr table(bytes.data(), static_cast<unsigned>(bytes.size()), 1);
    CPropAccessTimeEvent::GetInstance()->Load(table);
    CGameNoticeMng* notices = CGameNoticeMng::GetInstance();
    notices->Init();
    // Builds the clock time passed to the notice check; a tm year counts from 1900, so 126 is
    // 2026, and month 0 is January.
    auto at = [](int hour, int minute) {
        tm now = {};
        now.tm_year = 126, now.tm_mon = 0, now.tm_mday = 5, now.tm_hour = hour, now.tm_min = minute;
        return now;
    };
    // 40 minutes played, nothing taken; the badges are still dark until a state asks.
    BodyReader played(Body().i32(40 * 60).u32(0));
    CAttendanceMgr::GetInstance()->SerializeTimeReward(played.ar);
    ASSERT_EQ(notices->GetGameNoticeType(CAttendanceMgr::kAttendanceNotice), GAME_NOTICE_OFF);
    ASSERT_EQ(notices->GetGameNoticeType(CAttendanceMgr::kAccessTimeNotice), GAME_NOTICE_OFF);
    const struct {
        const char* what;
        Bytes state;
        eGameNoticeState attendance;
    } states[] = {
        {"today's reward may be claimed", Body().i32(1).i32(112).i32(3).u8(0).u32(0), GAME_NOTICE_ON},
        {"claimed, and the serial days short of the 3 needed", Body().i32(0).i32(112).i32(4).u8(2).u32(0),
         GAME_NOTICE_OFF},
    };
    for (const auto& c : states) {
        SCOPED_TRACE(c.what);
        Deliver(2393, c.state, &m_user);
        EXPECT_EQ(notices->GetGameNoticeType(CAttendanceMgr::kAttendanceNotice), c.attendance);
        EXPECT_EQ(notices->GetGameNoticeType(CAttendanceMgr::kAccessTimeNotice), GAME_NOTICE_ON)
            << "both rewards are due";
    }

    // The player sees the rewards and takes both: the badge goes out and the clock stops asking.
    notices->SetGameNoticeType(CAttendanceMgr::kAccessTimeNotice, GAME_NOTICE_CHECKED);
    // Bits 1 and 2 are set, so rewards 1 and 2 are both taken and the next clock check finds
    // nothing due.
    Deliver(2398, Body().u32(0b0110));
    notices->UpdateGameNotice_Time(at(23, 41));
    ASSERT_EQ(notices->GetGameNoticeType(CAttendanceMgr::kAccessTimeNotice), GAME_NOTICE_OFF);

    // The next day: nothing taken, no minute played; ten minutes of play light the badge again.
    Deliver(2399, {});
    EXPECT_EQ(CAttendanceMgr::GetInstance()->GetMinPlayTime(), 0);
    // Play time follows the test clock, which moves only by these steps, while the time of day is
    // passed to the check by hand. Both are moved together: 9 minutes stay below the first reward,
    // and one more minute reaches it exactly.
    plat::core::Clock::advance(9 * 60);
    notices->UpdateGameNotice_Time(at(0, 9));
    EXPECT_EQ(notices->GetGameNoticeType(CAttendanceMgr::kAccessTimeNotice), GAME_NOTICE_OFF) << "9 minutes: not yet";
    plat::core::Clock::advance(60);
    notices->UpdateGameNotice_Time(at(0, 10));
    EXPECT_EQ(notices->GetGameNoticeType(CAttendanceMgr::kAccessTimeNotice), GAME_NOTICE_ON);
    EXPECT_EQ(notices->GetDuePlayTime(), 10);
}

// An exchange event whose slot 0 gives gold 500 and slot 1 cash 10 (beside gold 500 and an item).
Bytes ExchangeList() {
    Body body;
    body.b(true).u32(41).str("Snow").i64(0).i64(0);
    for (int slot = 0; slot < CEventExchange::kSlots; ++slot) {
        const unsigned cash = slot == 1 ? 10 : 0, gold = slot <= 1 ? 500 : 0;
        body.u32(7001).u32(1).u32(0).u32(items::kPotion).u32(1).u32(items::kPotion).u32(1).u32(cash).u32(gold);
        body.u8(0).b(false);
    }
    return body;
}

TEST_F(RewardMessagesTest, AnExchangeAnswerShowsCashOverGoldAndKeepsTheCounts) {
    EXPECT_EQ(Deliver(2916, ExchangeList()), 0u);
    ASSERT_TRUE(CEventExchange::GetInstance()->IsEvent());
    std::vector<std::string> notices;
    // The hook's lambda captures nothing, so it reaches this test's local list through a static
    // pointer. The hook is declared after the list and therefore ends before it.
    static std::vector<std::string>* s_notices = nullptr;
    s_notices = &notices;
    ScopedNoticeHook hook([](const std::string& text, plat::core::Color3B, int, plat::core::Color3B, bool, float,
                             bool) { s_notices->push_back(text); });
    const struct {
        int result, slot, count;
        std::vector<Slot> shown;
        const char* notice;
    } answers[] = {
        {4, 0, 3, {{CItemControl::kGold, 1500}}, nullptr},
        {4, 1, 3, {{CItemControl::kCash, 30}}, nullptr},
        {1, 0, 1, {}, "구매 횟수가 제한되었습니다."},
        {5, 0, 1, {}, nullptr},
    };
    for (const auto& c : answers) {
        SCOPED_TRACE(c.result * 10 + c.slot);
        notices.clear();
        Body body;
        // After the result, slot and count come the event's id, 41 as in the list, and one total
        // for each slot. The count is always written as slot 0's total, even when the answer is
        // about slot 1, which is why the check below reads slot 0.
        body.u8(c.result).u8(c.slot).u16(c.count).u32(41).u32(c.count);
        for (int n = 1; n < CEventExchange::kSlots; ++n) body.u32(0);
        EXPECT_EQ(Deliver(2917, body), 0u);
        m_stage->Settle();
        EXPECT_EQ(PopupSlots(), c.shown);
        EXPECT_EQ(CEventExchange::GetInstance()->GetExchangeCount(0), c.count) << "the counts come whatever the result";
        EXPECT_EQ(notices, c.notice ? std::vector<std::string>{c.notice} : std::vector<std::string>{});
        // A popup left open would be taken for the next answer's.
        CRootLayer::GetInstance()->DeleteFrame("CWndRewardPopup");
        m_stage->Settle();
    }
}

TEST_F(RewardMessagesTest, EventDungeonAnswersForADungeonNotListedShowItsId) {
    plat::core::Log::clear();
    // The fields are the dungeon's id, the times used and the seconds remaining. No list was
    // delivered, so dungeon 77 is unknown, yet its use count is stored and the log names it by its
    // number.
    EXPECT_EQ(Deliver(3219, Body().i32(77).u8(2).i32(90)), 0u);
    CEventDungeonManager* dungeons = CEventDungeonManager::GetInstance();
    EXPECT_EQ(dungeons->GetUserDungeonInfo(77)->nUsed, 2);
    EXPECT_EQ(dungeons->GetRemainTime(), 90);
    // The kills to reach come from the list, so an unlisted dungeon has 0.
    EXPECT_EQ(dungeons->GetTargetKillCount(), 0);
    EXPECT_TRUE(plat::core::Log::contains(CLogText::kTag, "event dungeon 77: not in the list"));
    EXPECT_EQ(Deliver(3218, Body().i32(5)), 0u);
    EXPECT_EQ(dungeons->GetKillCount(), 5);
    EXPECT_EQ(Deliver(3222, Body().i32(77).b(true)), 0u);
    EXPECT_TRUE(plat::core::Log::contains(CLogText::kTag, "event dungeon 77 (not in the list) cleared"));
    // The reset sets the use count back to 0, and asking for dungeon 77 afterwards still gives a
    // record.
    Deliver(3220, {});
    EXPECT_EQ(dungeons->GetUserDungeonInfo(77)->nUsed, 0);
    // The clear message may have opened this result popup, and TearDown closes only the reward
    // window and the reward popup.
    CRootLayer::GetInstance()->DeleteFrame("CWndEventDungeonResultPopup");
}

} // namespace
