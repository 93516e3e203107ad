// The special dungeon's windows as the player meets them: the info page over a table written here, the
// create checks and the invite page with its rows, the public rooms and their members, the invitation
// with its 30 seconds, the in-game HUD's countdown, and the result popups with their leave and re-create
// requests as the server receives them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/LabelControl.h"
#include "controls/ListControl.h"
#include "controls/PanelControl.h"
#include "core/Ar.h"
#include "dungeon/DungeonRates.h"
#include "dungeon/DungeonResultPopups.h"
#include "dungeon/NetMsgSpecialDungeon.h"
#include "dungeon/SpecialDungeon.h"
#include "dungeon/WndSpecialDungeon.h"
#include "features/PropSpecialDungeon.h"
#include "guild/Guild.h"
#include "item/Bag.h"
#include "item/Item.h"
#include "itemuse/ItemControl.h"
#include "platform/core/clock.h"
#include "social/Friends.h"
#include "support/FeatureTableWriter.h"
#include "tests/dungeon/dungeon_stage.h"
#include "ui/CheckControl.h"
#include "ui/Event.h"
#include "ui/Label.h"
#include "ui/RootLayer.h"

using namespace umbtest;

namespace {

constexpr int kTicket = 9300;
constexpr int kZone = 1300;

class SpecialDungeonWindowsTest : public DungeonStage {
protected:
    // Every test starts with a fresh special dungeon singleton, an empty friend list and ten bag
    // slots. Level 50 meets the entry levels 30, 40 and 50 of the table but not 60, so a test that
    // needs a refusal by level lowers the level itself.
    void SetUp() override {
        DungeonStage::SetUp();
        CSpecialDungeon::DestroyInstance();
        CFriends::GetInstance()->Clear();
        m_user.GetInventory()->SetPackSize(10);
        m_user.SetLevel(50);
        LoadTable();
        EnterZone(1055, 0);
        plat::core::Clock::advance(1000.0);
    }
    // The windows go before the singletons and tables they were filled from, and the stage itself
    // goes last. A window added to a test here has to be added to this list too, or it stays open
    // into the next test.
    void TearDown() override {
        for (const char* name : {"CWndMainSpecialDungeon", "CWndMainSpecialDungeonPopup", "CWndMainDungeonResultPopup",
                                 "CWndMainDungeonResultPopup2", "CWndMainSpecialDungeonIngameHud", "CWndAlert"})
            CRootLayer::GetInstance()->DeleteFrame(name);
        CSpecialDungeon::DestroyInstance();
        CPropSpecialDungeon::DestroyInstance();
        CFriends::GetInstance()->Clear();
        CGuild::GetInstance()->Reset();
        DungeonStage::TearDown();
    }
    // Play type 1 at four difficulties (records 4-7) in zone 1300 + difficulty, entry level 30 + 10 x
    // difficulty, two tickets, invitees from level 20, four invitees at most; records 0-3 play type 0.
    static void LoadTable() {
        SpecialDungeonFile file;
        // These two maxima appear after the slash in the labels: five clears in "3/5" on the info
        // page, two invitees in "2/2" on the invite page.
        file.clearMax = 5;
        file.inviteMax = 2;
        for (int i = 0; i < 8; ++i) {
            PropSpecialDungeon d;
            d.recordNumber = i;
            d.entryLevel = 30 + 10 * (i % 4);
            // The play type 0 records get zones ten higher, 1310 to 1313, so a zone id alone tells
            // which play type was picked. Record 5 gives 1300 + 1 = 1301, record 1 gives 1300 + 1
            // + 10 = 1311.
            d.zoneId = kZone + i % 4 + (i < 4 ? 10 : 0);
            d.entryItem = kTicket;
            d.shown1 = 2;
            d.spare = 20;
            d.partySize = 4;
            d.battlePower = 1000 + i;
            // Only record 4 has a third reward. That lets one window be checked with a filled
            // third slot and, after a change of difficulty, with an empty one.
            d.rewardItems[0] = 501, d.rewardItems[1] = 502, d.rewardItems[2] = i == 4 ? 503 : 0;
            d.shown2 = 7, d.shown3 = 8;
            d.image = "special";
            file.dungeons.push_back(d);
        }
        // The reward row ties zone 1300 and item 503 to three pieces; it is the number that the
        // event rate scales in the third reward's test.
        file.rewards.push_back({kZone, 503, 3});
        const std::string bytes = BuildSpecialDungeonFile(file);
        BodyReader in(Bytes(bytes.begin(), bytes.end()));
        CPropSpecialDungeon::GetInstance()->Load(in.ar);
    }
    void HoldTickets(int count) {
        // Taking the bag down to no slots and back to ten drops what it held, so the count given
        // replaces an earlier stack instead of adding to it. Slot 0 is then free for the new one.
        m_user.GetInventory()->SetPackSize(0);
        m_user.GetInventory()->SetPackSize(10);
        CItem item(kTicket);
        item.SetId(0x9100);
        item.SetItemNum(count);
        m_user.GetInventory()->SetItemAt(0, &item);
    }
    // The name is made from the id, so friend 1 shows as "F1" and a row's label can be traced back
    // to its friend.
    static void AddFriend(uint64_t id, int level, bool online) {
        CFriends::Friend entry;
        entry.nId = id, entry.nLevel = level, entry.bOnline = online;
        entry.strName = "F" + std::to_string(id);
        CFriends::GetInstance()->AddFriend(entry);
    }
    // Hands the window's own handler an event for the control, with no touch and no hit test in
    // between. A press here therefore says nothing about whether the player can see the control;
    // tests that care check that with Shown.
    static void Press(CFrameLayer* window, int id) {
        CEvent event(id, window->GetNodeAt(static_cast<unsigned>(id)), 0);
        window->OnControlEventHandler(&event);
    }
    // Walks from the list control 1423 through its item panels to the frame layer each panel
    // carries. Items of another type are skipped and a window without the list gives an empty
    // vector, so callers check the size before they index.
    template <class T> static std::vector<T*> Rows(CFrameLayer* window) {
        std::vector<T*> rows;
        auto* list = dynamic_cast<CListControl*>(window->GetControlAt(1423));
        if (!list) return rows;
        for (plat::scene::Node* item : list->GetListItems())
            if (auto* panel = dynamic_cast<CPanelControl*>(item))
                if (T* row = dynamic_cast<T*>(panel->GetFrameLayer())) rows.push_back(row);
        return rows;
    }
    // The frame opened and the page returned are two objects: the outer window is opened by name,
    // and the info page is then found through its own singleton. Either can be null, so callers
    // assert the result first.
    static CWndMainSpecialDungeonInfo* OpenInfo() {
        if (!OPEN_UIFRAME("CWndMainSpecialDungeon", 0, true, true)) return nullptr;
        return CWndMainSpecialDungeonInfo::GetInstance();
    }
};

TEST_F(SpecialDungeonWindowsTest, InfoPageShowsTheRecordOfPlayTypeAndDifficulty) {
    // 45 lies between the entry levels 40 and 50, so two difficulties are open to the player and
    // two are not, and both kinds of label appear on one page.
    m_user.SetLevel(45);
    HoldTickets(3);
    CSpecialDungeon::GetInstance()->SetEnterCnt(2);
    CWndMainSpecialDungeonInfo* info = OpenInfo();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->GetPlayType(), 1);
    EXPECT_EQ(info->GetZoneId(), kZone);
    EXPECT_EQ(LabelText(info, 1382), "쉬움");
    EXPECT_EQ(LabelText(info, 1392), "Lv.30");
    // Battle power is 1000 plus the record number, so 1004 proves that record 4 is shown. Record 0
    // has the same entry level 30 and would show 1000.
    EXPECT_EQ(LabelText(info, 1407), "1004");
    // Five clears allowed less the two entries set above leave 3.
    EXPECT_EQ(LabelText(info, 1411), "3/5");
    EXPECT_EQ(LabelText(info, 1381), "3");
    EXPECT_EQ(LabelText(info, 1383), "2");
    EXPECT_EQ(LabelText(info, 1384), " 7");
    // Difficulties the player's level reaches show the recommended members; the others the level.
    EXPECT_EQ(LabelText(info, 1378), "권장 인원");
    EXPECT_EQ(LabelText(info, 1373), "4");
    EXPECT_EQ(LabelText(info, 1377), "레벨");
    EXPECT_EQ(LabelText(info, 1374), "50");
    // The third slot's frame shows only while it has no reward: record 4 has one, record 7 none.
    auto* third = dynamic_cast<CItemControl*>(info->GetNodeAt(1342));
    ASSERT_TRUE(third && third->GetSkin());
    EXPECT_FALSE(third->GetSkin()->isVisible());
    // Difficulty 3 of play type 1 is record 7, whose zone is 1300 + 3 and whose third reward is 0.
    info->SetPlayDiff(3);
    EXPECT_EQ(info->GetZoneId(), kZone + 3);
    EXPECT_EQ(LabelText(info, 1382), "매우 어려움");
    EXPECT_TRUE(third->GetSkin()->isVisible());
    // A play type with no record at a difficulty keeps the record shown before.
    info->SetPlayType(3);
    EXPECT_EQ(info->GetZoneId(), kZone + 3);
}

TEST_F(SpecialDungeonWindowsTest, ClosingTheCashShopShowsTheTicketsBoughtThereOnTheInfoPage) {
    HoldTickets(1);
    CWndMainSpecialDungeonInfo* info = OpenInfo();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(LabelText(info, 1381), "1");
    ASSERT_NE(OPEN_UIFRAME("CWndCashShop", 0, true, true), nullptr);
    HoldTickets(4); // bought in the shop
    // The new stack is already in the bag, but the label still has the old count. The page does
    // not follow the bag by itself; removing the shop window is what refreshes it.
    EXPECT_EQ(LabelText(info, 1381), "1");
    CRootLayer::GetInstance()->DeleteFrame("CWndCashShop");
    EXPECT_EQ(LabelText(info, 1381), "4");
}

TEST_F(SpecialDungeonWindowsTest, ThirdRewardIsScaledByTheEventRateOnlyForItsPlayTypes) {
    // The hook outlives the test, so the last line puts null back. The checks between are EXPECTs,
    // which let the function run on after a failure and still reach that line.
    const DungeonEventValueHook before = nullptr;
    SetDungeonEventValueHook([](int kind, int value) { return kind == 13 ? value * 3 / 2 : value; });
    EXPECT_EQ(CWndMainSpecialDungeonInfo::ThirdRewardCount(1, kZone, 503), 4) << "3 x 1.5, truncated";
    // Play type 0 gives 1 although the table has three pieces for this zone and item: for that
    // type the table's count is not used.
    EXPECT_EQ(CWndMainSpecialDungeonInfo::ThirdRewardCount(0, kZone, 503), 1);
    EXPECT_EQ(CWndMainSpecialDungeonInfo::ThirdRewardCount(2, kZone, 503), 3) << "kind 16 has no event";
    // Item 0 has no row in the reward table, and the count falls back to 1, not to 0.
    EXPECT_EQ(CWndMainSpecialDungeonInfo::ThirdRewardCount(1, kZone, 0), 1);
    SetDungeonEventValueHook([](int, int) { return 0; });
    EXPECT_EQ(CWndMainSpecialDungeonInfo::ThirdRewardCount(1, kZone, 503), 3) << "a rate of 0 leaves it unscaled";
    SetDungeonEventValueHook(before);
}

TEST_F(SpecialDungeonWindowsTest, CreateChecksLevelAndTicketsThenAsksWhomToInvite) {
    CWndMainSpecialDungeonInfo* info = OpenInfo();
    ASSERT_NE(info, nullptr);
    // One below the lowest entry level, 30. The refused press has no check of its own here; the
    // single message expected at the end shows that neither this press nor the one with a single
    // ticket reached the server.
    m_user.SetLevel(29);
    Press(info, 1043);
    m_user.SetLevel(50);
    HoldTickets(1);
    Press(info, 1043);
    EXPECT_NE(BoxText().find("생성권이 부족합니다"), std::string::npos);
    CloseBox();
    // Two tickets are the exact price, so the count that just suffices passes and one less was
    // refused above.
    HoldTickets(2);
    AddFriend(7, 40, true);
    Press(info, 1043);
    // The request carries a 16-bit count and then the friends' ids, here the one friend 7. The
    // server answers under the same number, with a flag in front of the count.
    ExpectReceived(m_game, {{3136, Body().u16(1).u64(7)}});
    EXPECT_EQ(CWndMainSpecialDungeonInfo2::GetInstance(), nullptr) << "the page waits for the answer";
}

TEST_F(SpecialDungeonWindowsTest, InvitePageListsInvitableFirstAndSendsTheTickedOnes) {
    AddFriend(1, 10, true); // below the invitee level
    AddFriend(2, 60, true);
    AddFriend(3, 30, false); // not offered by the server
    AddFriend(4, 45, true);
    // The server offers 1, 2 and 4. Friend 1 is offered but too low in level, and friend 3 is left
    // out, so each of the two reasons for a grey row occurs once.
    EXPECT_EQ(Deliver(3136, Body().b(true).u16(3).u64(1).u64(2).u64(4)), 0u);
    EXPECT_EQ(CWndMainSpecialDungeonInfo2::GetInstance(), nullptr) << "with the info page closed only the ids stay";
    CWndMainSpecialDungeonInfo* info = OpenInfo();
    ASSERT_NE(info, nullptr);
    // This answer names nobody, yet 2 and 4 come out as invitable below: the ids of the earlier
    // answer are still in use, and an empty answer does not wipe them.
    Deliver(3136, Body().b(false).u16(0));
    CWndMainSpecialDungeonInfo2* page = CWndMainSpecialDungeonInfo2::GetInstance();
    ASSERT_NE(page, nullptr);
    const auto rows = Rows<CWndMainSpecialDungeonInfo2Panel>(page);
    ASSERT_EQ(rows.size(), 4u);
    std::vector<uint64_t> order;
    for (auto* row : rows) order.push_back(row->GetUserId());
    // Friends 2 (level 60) and 4 (level 45) can be invited and come first; 3 (level 30) and 1
    // (level 10) follow. Sorting by level alone would give the same order, so the grey rows are
    // checked separately.
    EXPECT_EQ(order, (std::vector<uint64_t>{2, 4, 3, 1})) << "invitable by level, then the others by level";
    EXPECT_TRUE(rows[0]->IsInvitable());
    EXPECT_FALSE(rows[2]->IsInvitable());
    auto* greyBox = dynamic_cast<CCheckControl*>(rows[2]->GetNodeAt(1144));
    ASSERT_TRUE(greyBox && greyBox->GetLabel());
    EXPECT_EQ(greyBox->GetLabel()->getString(), "초대 불가");
    EXPECT_EQ(LabelText(rows[3], 1371), "F1");
    std::vector<int> levels;
    // The friends were added with levels 10, 60, 30, 45. Building the page reorders the shared
    // list, so a position in it must not be kept across the opening of this page.
    for (const CFriends::Friend& entry : CFriends::GetInstance()->GetFriendList()) levels.push_back(entry.nLevel);
    EXPECT_EQ(levels, (std::vector<int>{60, 45, 30, 10})) << "the friend list itself is sorted";

    Press(rows[0], 1144);
    Press(rows[1], 1144);
    EXPECT_EQ(LabelText(page, 1382), "2/2");
    Press(rows[2], 1144);
    EXPECT_EQ(page->GetCheckIds().size(), 2u) << "a row that cannot be invited ticks nothing";
    EXPECT_TRUE(page->SetCheckId(9, true)) << "the table's maximum is the server's to apply";
    EXPECT_EQ(LabelText(page, 1382), "3/2");
    // Control ids belong to their window: 1144 is the tick box on a row, while on the page it is a
    // box of its own. Pressed once, it makes the flag in the 3137 message true.
    Press(page, 1144);
    Press(page, 1043);
    // Zone, flag, an 8-bit count and the ids in the order they were ticked, 2, 4 and then 9.
    ExpectReceived(m_game, {{3137, Body().i32(kZone).b(true).u8(3).u64(2).u64(4).u64(9)}});
}

TEST_F(SpecialDungeonWindowsTest, PublicRoomsShowTheirMembersAndJoin) {
    // Builds the answer as the server lays it out: the zone and a 16-bit room count, then for each
    // room its id, an 8-bit member count and the members. It is a function because the same answer
    // is delivered twice, before and after the info page opens.
    const auto rooms = []() -> Bytes {
        Body body;
        body.u32(kZone).u16(2);
        body.i32(41).u8(6);
        for (int m = 0; m < 6; ++m)
            body.u8(2).u16(static_cast<unsigned>(40 + m)).str("M" + std::to_string(m)).i32(m * 10);
        body.i32(42).u8(1).u8(3).u16(55).str("Solo").i32(-1);
        return body;
    };
    EXPECT_EQ(Deliver(3138, rooms()), 0u);
    EXPECT_EQ(CWndMainSpecialDungeonList::GetInstance(), nullptr) << "dropped with the info page closed";
    CWndMainSpecialDungeonInfo* info = OpenInfo();
    ASSERT_NE(info, nullptr);
    CSpecialDungeon::GetInstance()->SetEnterCnt(1);
    EXPECT_EQ(Deliver(3138, rooms()), 0u);
    CWndMainSpecialDungeonList* list = CWndMainSpecialDungeonList::GetInstance();
    ASSERT_NE(list, nullptr);
    // One entry used of five leaves 4.
    EXPECT_EQ(LabelText(list, 1393), "4/5");
    const auto rows = Rows<CWndMainSpecialDungeonListPanel>(list);
    ASSERT_EQ(rows.size(), 2u);
    // Six members are shown as they were counted; the number is not cut down to the five after the
    // slash.
    EXPECT_EQ(LabelText(rows[0], 1393), "6/5");
    EXPECT_EQ(LabelText(rows[0], 1382), "쉬움");
    EXPECT_EQ(LabelText(rows[1], 1393), "1/5");
    Press(rows[0], 1054);
    CWndMainSpecialDungeonListInfo* members = CWndMainSpecialDungeonListInfo::GetInstance();
    ASSERT_NE(members, nullptr);
    const auto people = Rows<CWndMainSpecialDungeonListInfoPanel>(members);
    ASSERT_EQ(people.size(), 6u);
    // Member m has level 40 + m and the last value m x 10, so the sixth member, m = 5, shows level
    // 45 and 50.
    EXPECT_EQ(LabelText(people[5], 1371), "Lv.45 M5");
    EXPECT_EQ(LabelText(people[5], 1382), "50");
    // Control 1529 shows on the first member's row and is hidden on the second's, although both
    // were sent with the same leading value 2. The place in the list decides, not that value.
    EXPECT_TRUE(Shown(people[0], 1529));
    EXPECT_FALSE(Shown(people[1], 1529));
    Press(rows[1], 1043);
    ExpectReceived(m_game, {{3142, Body().i32(42)}});

    // Counts the bytes cannot hold: the list stops at the last whole room.
    Body cut;
    // Three rooms are announced. Room 50 is whole, room 51 claims 200 members with one byte left,
    // and the third never begins, so reading has to end by the bytes left and not by the count.
    cut.u32(kZone).u16(3).i32(50).u8(1).u8(1).u16(1).str("A").i32(0).i32(51).u8(200).u8(1);
    EXPECT_EQ(Deliver(3138, cut), 0u);
    list = CWndMainSpecialDungeonList::GetInstance();
    ASSERT_NE(list, nullptr);
    const auto whole = Rows<CWndMainSpecialDungeonListPanel>(list);
    ASSERT_EQ(whole.size(), 1u) << "the second room claims 200 members in one byte";
    EXPECT_EQ(whole[0]->GetRoomId(), 50);
    Body members200;
    // Here the first member is whole and still the room is dropped: a room counts only when all
    // the members it claims are there.
    members200.u32(kZone).u16(1).i32(51).u8(200).u8(1).u16(1).str("A").i32(0);
    EXPECT_EQ(Deliver(3138, members200), 0u);
    list = CWndMainSpecialDungeonList::GetInstance();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(Rows<CWndMainSpecialDungeonListPanel>(list).empty()) << "200 members claimed in 12 bytes";
    EXPECT_EQ(LabelText(list, 1393), "4/5") << "the entries left show still";
}

TEST_F(SpecialDungeonWindowsTest, InvitationClosesAfterThirtySecondsAndAcceptJoinsTheRoom) {
    EXPECT_EQ(Deliver(3143, Body().i32(kZone).i32(77).str("Inviter")), 0u);
    CWndMainSpecialDungeonPopup* popup = CWndMainSpecialDungeonPopup::GetInstance();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(LabelText(popup, 1393), "Inviter");
    // 29 x 4 frames of a quarter second are 29 s, one short of the limit. A quarter is exact in
    // binary, so the sum has no rounding error that could tip the check.
    for (int frame = 0; frame < 29 * 4; ++frame) m_host.frame(0.25f);
    Deliver(3143, Body().i32(kZone).i32(78).str("Second"));
    popup = CWndMainSpecialDungeonPopup::GetInstance();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetRoomId(), 78) << "the newest invitation wins, with a fresh timer";
    // 58 s have now passed since the first invitation. The popup is still there only because the
    // second one started the 30 s again; the 2 s that follow bring its own time to 31 s.
    for (int frame = 0; frame < 29 * 4; ++frame) m_host.frame(0.25f);
    EXPECT_NE(CWndMainSpecialDungeonPopup::GetInstance(), nullptr);
    for (int frame = 0; frame < 2 * 4; ++frame) m_host.frame(0.25f);
    EXPECT_EQ(CWndMainSpecialDungeonPopup::GetInstance(), nullptr) << "untouched, it closes after 30 s";

    Deliver(3143, Body().i32(kZone).i32(79).str("Third"));
    popup = CWndMainSpecialDungeonPopup::GetInstance();
    ASSERT_NE(popup, nullptr);
    Press(popup, 1043);
    // A frame of no length lets the closing finish without moving the 30 s timer, so the popup is
    // gone by the press and not by time.
    m_host.frame(0);
    ExpectReceived(m_game, {{3142, Body().i32(79)}});
    EXPECT_EQ(CWndMainSpecialDungeonPopup::GetInstance(), nullptr);
    // The inviter's name is missing at the end. No popup opens with a half-read invitation.
    EXPECT_EQ(Deliver(3143, Body().i32(kZone).i32(80)), 0u) << "a cut invitation";
    EXPECT_EQ(CWndMainSpecialDungeonPopup::GetInstance(), nullptr);
}

TEST_F(SpecialDungeonWindowsTest, HudCountsTheStageTimeDownAndStopsOnceItRunsOut) {
    EnterZone(kZone, 22);
    // The message carries the stage and the seconds left. It arrives before the HUD exists, and
    // InitInfo is then given the time that the singleton kept.
    Deliver(3144, Body().u8(3).i32(125));
    auto* hud =
        dynamic_cast<CWndMainSpecialDungeonIngameHud*>(OPEN_UIFRAME("CWndMainSpecialDungeonIngameHud", 0, true, true));
    ASSERT_NE(hud, nullptr);
    hud->InitInfo(0, CSpecialDungeon::GetInstance()->GetRemainTime());
    // 125 s are 2 minutes and 5 seconds.
    EXPECT_EQ(LabelText(hud, 1393), "2분 5초");
    EXPECT_EQ(LabelText(hud, 1407), "3 단계");
    Deliver(3144, Body().u8(4).i32(10));
    for (int frame = 0; frame < 4; ++frame) m_host.frame(0.25f);
    EXPECT_EQ(LabelText(hud, 1393), "0분 9초") << "a new limit shows on the next tick";
    EXPECT_EQ(LabelText(hud, 1407), "4 단계");
    // Twelve more seconds are three more than the nine left, which shows that the countdown stops
    // at 0 and does not go negative.
    for (int frame = 0; frame < 12 * 4; ++frame) m_host.frame(0.25f);
    EXPECT_EQ(LabelText(hud, 1393), "0분 0초");
    EXPECT_FALSE(hud->IsTicking());
    Deliver(3144, Body().u8(5).i32(600));
    for (int frame = 0; frame < 8; ++frame) m_host.frame(0.25f);
    EXPECT_EQ(LabelText(hud, 1407), "4 단계") << "a stopped HUD stays frozen";
    CNetMsgSpecialDungeon::GetInstance()->SendSpecialDungeonOut();
    m_host.frame(0);
    EXPECT_EQ(CWndMainSpecialDungeonIngameHud::GetInstance(), nullptr) << "leaving closes the HUD first";
}

TEST_F(SpecialDungeonWindowsTest, ResultPopupsShowRewardsAndSendLeaveOrRecreate) {
    struct Case {
        int rewards;
        float shift;
    };
    // No pass closes the popup, so the second and third results refill the one from before. One
    // item after eight, and none after one, show that the earlier rewards are removed first.
    for (const Case& c : {Case{8, -90.0f}, Case{1, 225.0f}, Case{0, 0.0f}}) {
        SCOPED_TRACE(c.rewards);
        Body body;
        body.i32(kZone).b(true).i32(1200).i32(-3).u8(static_cast<unsigned>(c.rewards));
        for (int r = 0; r < c.rewards; ++r) body.i32(600 + r).i32(r + 1);
        auto* hud = OPEN_UIFRAME("CWndMainSpecialDungeonIngameHud", 0, true, true);
        ASSERT_NE(hud, nullptr);
        EXPECT_EQ(Deliver(3139, body), 0u);
        m_host.frame(0);
        EXPECT_EQ(CWndMainSpecialDungeonIngameHud::GetInstance(), nullptr) << "the result closes the HUD";
        CWndMainDungeonResultPopup* popup = CWndMainDungeonResultPopup::GetInstance();
        ASSERT_NE(popup, nullptr);
        // With no rewards the grid is hidden and has no shift of its own to check, so the call
        // uses 6, whose shift is 0.
        EXPECT_FLOAT_EQ(CWndMainDungeonResultPopup::GridShift(c.rewards == 0 ? 6 : c.rewards), c.shift);
        ASSERT_NE(popup->GetGrid(), nullptr);
        EXPECT_EQ(popup->GetGrid()->isVisible(), c.rewards > 0);
        EXPECT_EQ(static_cast<int>(popup->GetGrid()->GetBagMap().size()), c.rewards);
        EXPECT_TRUE(Shown(popup, 1055));
        EXPECT_FALSE(Shown(popup, 1054));
    }
    CWndMainDungeonResultPopup* popup = CWndMainDungeonResultPopup::GetInstance();
    ASSERT_NE(popup, nullptr);
    CItem* last = popup->GetGrid()->GetItem(0);
    EXPECT_EQ(last, nullptr) << "the last result had no rewards";
    Press(popup, 1055);
    EXPECT_NE(BoxText().find("재생성을 하시겠습니까?"), std::string::npos);
    EXPECT_TRUE(m_stage->PressAlert(CWndAlert::ALERT_YES));
    Press(popup, 1043);
    // The false flag selects the other popup class, which opens beside the first one.
    Deliver(3139, Body().i32(kZone).b(false).i32(5).i32(6).u8(2).i32(1).i32(1).i32(2).i32(2));
    CWndMainDungeonResultPopup2* other = CWndMainDungeonResultPopup2::GetInstance();
    ASSERT_NE(other, nullptr);
    Press(other, 1043);
    // The Yes in the box sends 3137 for the same zone with no invitees. Each popup's button 1043
    // then sends one 3140, hence two of them.
    ExpectReceived(m_game, {{3137, Body().i32(kZone).b(false).u8(0)}, {3140, {}}, {3140, {}}});
}

TEST_F(SpecialDungeonWindowsTest, PunitiveForceClearShowsOneRewardAndLeavesThePunitiveForce) {
    Deliver(3139, Body().i32(kZone).b(true).i32(1).i32(2).u8(2).i32(600).i32(1).i32(601).i32(1));
    CWndMainDungeonResultPopup* popup = CWndMainDungeonResultPopup::GetInstance();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->GetGrid(), nullptr);
    // The layout's place, before the two rewards' shift.
    const float layout = popup->GetGrid()->getPositionX() - CWndMainDungeonResultPopup::GridShift(2);
    EXPECT_EQ(Deliver(3123, Body().i32(980).i32(5000).i32(700).i32(620).i32(3)), 0u);
    EXPECT_EQ(CWndMainDungeonResultPopup::GetInstance(), popup) << "the open popup is refilled";
    EXPECT_EQ(popup->GetResultKind(), CWndMainDungeonResultPopup::kKindPunitiveForce);
    EXPECT_EQ(popup->GetDungeonZone(), kZone) << "kept, but re-create is hidden";
    EXPECT_FALSE(Shown(popup, 1055));
    EXPECT_FALSE(Shown(popup, 1054));
    ASSERT_EQ(popup->GetGrid()->GetBagMap().size(), 1u);
    EXPECT_EQ(popup->GetGrid()->GetItem(0)->GetItemNum(), 3);
    EXPECT_FLOAT_EQ(popup->GetGrid()->getPositionX(), layout + 227.0f) << "227 right of the layout's place";
    // A second clear refills the popup where it stands: the grid does not walk off it.
    EXPECT_EQ(Deliver(3123, Body().i32(980).i32(5000).i32(700).i32(620).i32(3)), 0u);
    // Had the shift been added to the current place, the second clear would have put the grid at
    // layout + 454.
    EXPECT_FLOAT_EQ(popup->GetGrid()->getPositionX(), layout + 227.0f);
    // Two of the five values arrive. The popup is changed only after a whole read, so the three
    // pieces from before remain.
    EXPECT_EQ(Deliver(3123, Body().i32(980).i32(5000)), 0u) << "a cut clear changes nothing";
    EXPECT_EQ(popup->GetGrid()->GetItem(0)->GetItemNum(), 3);
    Press(popup, 1043);
    // The same button sent 3140 after a special dungeon. The popup's result kind picks the leave
    // request, so a refill has to change the kind along with the contents.
    ExpectReceived(m_game, {{3121, {}}});
}

} // namespace
