// The member page: members by rank then name with their log-on times, the online filter and count,
// the waiters and their badge, accept and refuse as the game server receives them; the member menu and
// the authorization popup by the player's rank; and rows rebuilt from the record, popups keeping ids.
#include <gtest/gtest.h>

#include <cstdio>

#include "controls/ListControl.h"
#include "controls/PanelControl.h"
#include "controls/RadioControl.h"
#include "guild/TabGuildMember.h"
#include "guild/WndGuild.h"
#include "guild/WndGuildMemberOption.h"
#include "guild/WndGuildNameChange.h"
#include "guild/guild_window_stage.h"
#include "itemuse/ItemExecuter.h"
#include "support/ListPlay.h"
#include "support/WindowProbe.h"
#include "ui/ButtonControl.h"
#include "ui/CheckControl.h"
#include "ui/FrameLayerFinder.h"
#include "ui/RootLayer.h"

using namespace nettest;
using namespace guildtest;

namespace {

// The units change at 60 minutes, at 1440 (24 hours) and at 43200 (30 days), and the division
// drops the rest: 1439 / 60 gives 23 hours, 43199 / 1440 gives 29 days, 100000 / 43200 gives 2
// months. Zero minutes is raised to 1.
TEST(GuildInOut, TheMinutesAwayReadAsMinutesHoursDaysOrMonths) {
    const struct {
        long long minutes;
        const char* text;
    } cases[] = {{0, "1 분 전"},   {59, "59 분 전"},   {60, "1시간 전"},  {1439, "23시간 전"},
                 {1440, "1일 전"}, {43199, "29일 전"}, {43200, "1달 전"}, {100000, "2달 전"}};
    for (const auto& c : cases) EXPECT_EQ(GuildInOutText(false, c.minutes), c.text) << c.minutes;
    // The online flag is decided first, so the 5000 minutes passed along with it have no effect on
    // the text.
    EXPECT_EQ(GuildInOutText(true, 5000), "접속중");
}

// Adds the member page's helpers to the shared stage. Rows are looked up afresh through them,
// because a new member list replaces the row windows and a row pointer kept from before would no
// longer hold.
class GuildMembers : public GuildWindowStage {
protected:
    // Null is returned when the window does not open, and the page's instance otherwise, so
    // callers assert on the result before using it.
    CTabGuildMember* OpenPage() {
        auto* window = dynamic_cast<CWndGuild*>(OPEN_UIFRAME("CWndGuild", 0, true, true));
        if (!window) return nullptr;
        // The press is what opens the member page. Marking the tab in its group comes second and
        // goes through the control at kTabCreate, which is given the id of the tab to mark.
        window->OnButtonClickFunc(CWndGuild::kTabMember);
        if (auto* head = dynamic_cast<CRadioControl*>(window->GetNodeAt(CWndGuild::kTabCreate)))
            head->CheckBtnState(CWndGuild::kTabMember);
        return CTabGuildMember::GetInstance();
    }
    // Names are taken from the labels of the rows in list order, which lets one comparison cover
    // sorting, filtering and drawing.
    static std::vector<std::string> RowNames(CTabGuildMember* page) {
        std::vector<std::string> names;
        for (CPanelGuildMemeber* row : page->GetMemberRows())
            names.push_back(umbtest::LabelControlText(row, CPanelGuildMemeber::kName));
        return names;
    }
    // Null means that no row exists for this id, be it a member who left or one the filter leaves
    // out. Most callers use the result directly, so they ask for members known to be listed.
    static CPanelGuildMemeber* RowOf(CTabGuildMember* page, uint64_t id) {
        for (CPanelGuildMemeber* row : page->GetMemberRows())
            if (row->GetUserId() == id) return row;
        return nullptr;
    }
    static Bytes Waiters(const std::vector<std::pair<uint64_t, std::string>>& waiters) {
        Body body;
        // The count is a single byte, which limits one message to 255 waiters; the long list
        // further down sends 150. Each entry has the same fields as the message that announces one
        // new waiter.
        body.u8(static_cast<unsigned>(waiters.size()));
        for (const auto& [id, name] : waiters) body.u64(id).str(name).i16(2).i16(33).u8(1).u8(0).u8(0);
        return body;
    }
    // This counts the rows of the list control. The page's records are counted separately with
    // GetWaiters, and the two differ when the player's rank may not see the waiters.
    static int WaiterRows(CTabGuildMember* page) { return page->GetWaiterList()->GetListItemCount(); }
};

TEST_F(GuildMembers, MembersComeByRankThenNameWithTheirLogOnStateAndTheOnlineFilter) {
    ConnectGame();
    // The fields are id, name, rank, whether the member is online, and the minutes away; the short
    // form means online. "bo" is given before "Bo" so that the order of arrival cannot pass for
    // the order by name.
    Join({{0x11, "bo", 1},
          {kSelf, "Ann", 2},
          {0x12, "Bo", 1},
          {0x13, "Cy", 9, false, 61},
          {0x14, "Di", 8, false, 0},
          {0x15, "Ed", 0},
          {0x16, "Al", 8}});
    CTabGuildMember* page = OpenPage();
    ASSERT_NE(page, nullptr);
    // Rank 9 comes first and rank 0 last. Within one rank the names compare by character code,
    // which puts the capital of "Bo" before "bo".
    EXPECT_EQ(RowNames(page), (std::vector<std::string>{"Cy", "Al", "Di", "Ann", "Bo", "bo", "Ed"}));
    // Cy and Di are offline, so five of the seven count as online.
    EXPECT_EQ(umbtest::LabelControlText(page, CTabGuildMember::kLogOnCount), "(5/7)");
    CPanelGuildMemeber* leader = RowOf(page, 0x13);
    EXPECT_EQ(umbtest::LabelControlText(leader, CPanelGuildMemeber::kLevel), "Lv.30");
    // Cy has been away for 61 minutes, which is one whole hour with the remaining minute dropped.
    EXPECT_EQ(umbtest::LabelControlText(leader, CPanelGuildMemeber::kInOut), "1시간 전");
    EXPECT_EQ(umbtest::LabelControlText(RowOf(page, 0x14), CPanelGuildMemeber::kInOut), "1 분 전");
    EXPECT_EQ(umbtest::LabelControlText(RowOf(page, 0x16), CPanelGuildMemeber::kInOut), "접속중");
    EXPECT_EQ(umbtest::LabelControlText(leader, CPanelGuildMemeber::kTotal), "100");
    EXPECT_FALSE(umbtest::NodeVisible(RowOf(page, kSelf), CPanelGuildMemeber::kMenu)) << "no menu on one's own row";
    EXPECT_TRUE(umbtest::NodeVisible(RowOf(page, 0x11), CPanelGuildMemeber::kMenu));

    auto* online = dynamic_cast<CCheckControl*>(page->GetNodeAt(CTabGuildMember::kOnlineOnly));
    ASSERT_NE(online, nullptr);
    // The handler is called directly, without a touch that would flip the box, so the check is set
    // by hand before the handler reads it.
    online->SetCheck(true);
    page->OnButtonClickFunc(CTabGuildMember::kOnlineOnly);
    EXPECT_EQ(RowNames(page), (std::vector<std::string>{"Al", "Ann", "Bo", "bo", "Ed"}));
    EXPECT_EQ(umbtest::LabelControlText(page, CTabGuildMember::kLogOnCount), "(5/7)") << "the whole guild counted";

    // A log-off refreshes that row and the count; a log-on of a member the filter leaves out still counts.
    Deliver(1098, Body().u64(0x11).b(false));
    EXPECT_EQ(umbtest::LabelControlText(page, CTabGuildMember::kLogOnCount), "(4/7)");
    // The row of "bo" is still found although he is offline now and the filter is on: a log-off
    // rewrites the row's text and does not run the filter again.
    EXPECT_EQ(umbtest::LabelControlText(RowOf(page, 0x11), CPanelGuildMemeber::kInOut), "1 분 전");
    // Cy's log-on raises the count from 4 to 5 while no row is added for him. The count follows
    // the guild's records, not the rows on show.
    Deliver(1098, Body().u64(0x13).b(true));
    EXPECT_EQ(RowNames(page), (std::vector<std::string>{"Al", "Ann", "Bo", "bo", "Ed"})) << "the list as it was";
    EXPECT_EQ(umbtest::LabelControlText(page, CTabGuildMember::kLogOnCount), "(5/7)");
}

// A guild of 120 members: the page builds the rows its list shows (and one beyond), not the others; a
// row scrolled into view later shows its member as the record stands then (a log-off that came before).
TEST_F(GuildMembers, ALongListBuildsTheRowsInViewAndALaterRowShowsTheRecordOfThen) {
    ConnectGame();
    // Equal ranks leave the name to decide, and the padded numbers sort like the index, so row 100
    // of the list is member M100 with id 0x100 + 100.
    std::vector<Member> members;
    for (int i = 0; i < 120; ++i) {
        char name[8];
        std::snprintf(name, sizeof name, "M%03d", i);
        members.push_back({0x100u + static_cast<uint64_t>(i), name, 1});
    }
    Join(members);
    CTabGuildMember* page = OpenPage();
    ASSERT_NE(page, nullptr);
    // Rows are built as frames run, so the list gets two frames before the built ones are counted.
    host.frames(2, 1.0f / 30);
    auto* list = dynamic_cast<CListControl*>(page->GetNodeAt(CTabGuildMember::kMemberList));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetListItemCount(), 120);
    const auto built = [list] { return umbtest::BuiltRows(list); };
    const std::vector<int> atTop = built();
    ASSERT_FALSE(atTop.empty());
    EXPECT_EQ(atTop.front(), 0);
    // The limit is loose on purpose, as the exact number depends on the height of the list. It
    // just has to stay far from 120.
    EXPECT_LT(atTop.size(), 20u) << "rows built out of view";

    // Member 100 has no row window yet, so this change can reach the record alone. The row built
    // later must read it from there.
    Deliver(1098, Body().u64(0x100 + 100).b(false));
    // Each member has a panel in the list from the start, and IsBuilt tells whether the row window
    // inside it exists. Code that reads a row must not take the panel's presence as proof of that.
    auto* far = dynamic_cast<CPanelControl*>(list->GetItemAt(100));
    ASSERT_FALSE(far->IsBuilt());
    list->ChangeScrollPosition(100, false, false, true, true);
    host.frame(1.0f / 30);
    ASSERT_TRUE(far->IsBuilt()) << "scrolled into view";
    const std::vector<int> scrolled = built();
    // Rows built at the top may stay after the jump, so up to two views are allowed, with two rows
    // to spare. Building the rows passed over on the way to 100 would break this.
    EXPECT_LT(scrolled.size(), atTop.size() * 2 + 2);
    auto* row = dynamic_cast<CPanelGuildMemeber*>(far->GetFrameLayer());
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(umbtest::LabelControlText(row, CPanelGuildMemeber::kName), "M100");
    EXPECT_EQ(umbtest::LabelControlText(row, CPanelGuildMemeber::kInOut), "1 분 전");
    EXPECT_EQ(umbtest::LabelControlText(page, CTabGuildMember::kLogOnCount), "(119/120)");
}

TEST_F(GuildMembers, ARebuiltMemberListRebuildsTheRowsAndThePopupsActOnlyOnAMemberStillThere) {
    ConnectGame();
    LoadRights();
    Join({{kSelf, "Ann", 9}, {0x21, "Bo", 1}, {0x22, "Cy", 1}});
    CTabGuildMember* page = OpenPage();
    ASSERT_NE(page, nullptr);
    RowOf(page, 0x21)->OnButton_Button1();
    CWndGuildMemberOption* menu = CWndGuildMemberOption::GetInstance();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->GetTargetId(), 0x21u);
    // This press opens the authorization popup with the menu's target and closes the menu, so the
    // menu pointer is not to be used after it.
    menu->OnButtonClickFunc(CWndGuildMemberOption::kAuthority);
    ASSERT_NE(CWndAuthorization::GetInstance(), nullptr);
    EXPECT_EQ(CWndGuildMemberOption::GetInstance(), nullptr) << "each button closes the menu";

    // The server sends the guild anew without Bo: the rows are made from the new records. The popup
    // stays, keeping Bo's id: its exile finds no member and sends nothing.
    Deliver(1078, GuildBlock({{kSelf, "Ann", 9}, {0x22, "Cy", 1}, {0x23, "Di", 1}}));
    ClearAlert();
    EXPECT_EQ(RowNames(page), (std::vector<std::string>{"Ann", "Cy", "Di"}));
    CWndAuthorization* popup = CWndAuthorization::GetInstance();
    ASSERT_NE(popup, nullptr);
    // The popup holds an id and looks the member up when a button is pressed. A pointer to the
    // member would have gone stale when the new block replaced the records.
    EXPECT_EQ(popup->GetTargetId(), 0x21u);
    popup->OnButtonClickFunc(CWndAuthorization::kExile);
    // A popup over a member still there stays and acts on the new record.
    RowOf(page, 0x22)->OnButton_Button1();
    Deliver(1078, GuildBlock({{kSelf, "Ann", 9}, {0x22, "Cy", 1}}));
    ClearAlert();
    menu = CWndGuildMemberOption::GetInstance();
    ASSERT_NE(menu, nullptr);
    menu->OnButtonClickFunc(CWndGuildMemberOption::kExile);
    // A member who left: his menu stays and sends nothing more.
    RowOf(page, 0x22)->OnButton_Button1();
    // The message names the guild and then the member. It takes Cy out of the record and the list,
    // but it leaves the open menu alone.
    Deliver(1090, Body().u64(kGuild).u64(0x22).b(false));
    EXPECT_EQ(RowNames(page), (std::vector<std::string>{"Ann"}));
    menu = CWndGuildMemberOption::GetInstance();
    ASSERT_NE(menu, nullptr);
    menu->OnButtonClickFunc(CWndGuildMemberOption::kExile);
    // Three exiles were pressed: for Bo after he was gone, for Cy while he was listed, and for Cy
    // after he left. One packet shows that the first and the last found no member.
    EXPECT_EQ(BodiesOf(1099, 1), std::vector<Bytes>{Body().u64(0x22)}) << "the exile of the new record's member only";
}

TEST_F(GuildMembers, OneJoinMessageRebuildsTheOpenPageOnceWithTheGuildRead) {
    ConnectGame();
    LoadRights();
    // The member counts the record's listeners see, one entry each time they are told of a new list.
    struct Resets final : IGuildListener {
        // The size is read inside the call, so it shows the record as listeners find it. A notice
        // sent between clearing the record and filling it would add a 0 to the list.
        void OnGuildChanged(EGuildChange change, uint64_t) override {
            if (change == EGuildChange::kMembersReset)
                told.push_back(CGuildManager::GetInstance()->GetMembers().size());
        }
        std::vector<size_t> told;
    } resets;
    // The listener is a local object and its address is registered, so it has to be removed again
    // before the test returns.
    CGuild::AddListener(&resets);
    std::vector<size_t>& told = resets.told;
    // The page is opened while the player has no guild yet, so its rows can only come from the
    // notice that the first join sends.
    CTabGuildMember* page = OpenPage();
    ASSERT_NE(page, nullptr);
    Deliver(1078, GuildBlock({{kSelf, "Ann", 9}, {0x21, "Bo", 1}, {0x22, "Cy", 1}}));
    ClearAlert();
    EXPECT_EQ(told, std::vector<size_t>{3}) << "told once, after the block is read, never of an empty record first";
    EXPECT_EQ(RowNames(page), (std::vector<std::string>{"Ann", "Bo", "Cy"})) << "the first join shows the members";

    // Clearing the list lets the second block be judged by itself: two members remain, and one
    // entry of 2 is expected.
    told.clear();
    Deliver(1078, GuildBlock({{kSelf, "Ann", 9}, {0x22, "Cy", 1}}));
    ClearAlert();
    EXPECT_EQ(told, std::vector<size_t>{2});
    EXPECT_EQ(RowNames(page), (std::vector<std::string>{"Ann", "Cy"}));
    // Without this the guild record would keep the address of an object whose lifetime ends with
    // the test.
    CGuild::RemoveListener(&resets);
}

TEST_F(GuildMembers, TheMenuShowsOnlyWhatTheRankMayDoAndShrinksByTheHiddenButtons) {
    ConnectGame();
    game.setClientPlainCodes({543});
    LoadRights();
    Join({{kSelf, "Ann", 1}, {0x31, "Bo", 9}, {0x32, "Cy", 8}});
    CTabGuildMember* page = OpenPage();
    ASSERT_NE(page, nullptr);
    // The target has rank 8 and the player rank 1, so the rights of the player's rank leave out
    // both the authority and the exile button.
    RowOf(page, 0x32)->OnButton_Button1();
    CWndGuildMemberOption* menu = CWndGuildMemberOption::GetInstance();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(umbtest::NodeVisible(menu, CWndGuildMemberOption::kAuthority));
    EXPECT_FALSE(umbtest::NodeVisible(menu, CWndGuildMemberOption::kExile));
    EXPECT_FLOAT_EQ(menu->GetShrink(), 84.0f) << "both buttons' heights and 16";
    // The window loses exactly the shrink from its full height of 300, leaving 216. A button
    // hidden without counting its height would leave an empty gap.
    EXPECT_FLOAT_EQ(menu->getContentSize().height, 300.0f - 84.0f);
    // The party invitation goes as the chat command, the friend request asks first.
    menu->OnButtonClickFunc(CWndGuildMemberOption::kParty);
    EXPECT_EQ(CWndGuildMemberOption::GetInstance(), nullptr);
    EXPECT_EQ(BodiesOf(543, 1).size(), 1u) << "the party invitation command";

    // The leader's menu holds them all; the authorization popup by the target's rank.
    Join({{kSelf, "Ann", 9}, {0x31, "Bo", 1}, {0x32, "Cy", 8}});
    // The second Join replaces the guild, so the row is looked up again rather than reused from
    // the first part.
    RowOf(page, 0x32)->OnButton_Button1();
    menu = CWndGuildMemberOption::GetInstance();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(umbtest::NodeVisible(menu, CWndGuildMemberOption::kAuthority));
    EXPECT_TRUE(umbtest::NodeVisible(menu, CWndGuildMemberOption::kExile));
    EXPECT_FLOAT_EQ(menu->GetShrink(), 0.0f);
    menu->OnButtonClickFunc(CWndGuildMemberOption::kAuthority);
    CWndAuthorization* popup = CWndAuthorization::GetInstance();
    ASSERT_NE(popup, nullptr);
    // One button serves both directions. For a target of rank 8 it reads as a release and sends
    // false with the id; for an ordinary member it reads as an appointment.
    EXPECT_EQ(umbtest::ButtonCaption(popup, CWndAuthorization::kSubLeader), "부길드장 해제");
    EXPECT_TRUE(umbtest::ButtonEnabled(popup, CWndAuthorization::kLeader));
    popup->OnButtonClickFunc(CWndAuthorization::kSubLeader);
    EXPECT_EQ(BodiesOf(1093, 1), std::vector<Bytes>{Body().u64(0x32).b(false)}) << "a sub-leader released";

    // Bo is a member: "appoint", and the leadership goes to sub-leaders only.
    RowOf(page, 0x31)->OnButton_Button1();
    CWndGuildMemberOption::GetInstance()->OnButtonClickFunc(CWndGuildMemberOption::kAuthority);
    popup = CWndAuthorization::GetInstance();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(umbtest::ButtonCaption(popup, CWndAuthorization::kSubLeader), "부길드장 임명");
    // The button can be pressed for an ordinary member too, and the refusal comes as an alert
    // after the press. The count of 1094 at the end confirms that nothing was sent.
    popup->OnButtonClickFunc(CWndAuthorization::kLeader);
    EXPECT_EQ(umbtest::AlertText(), "부길드장에게만 길드장 권한을 넘길수 있습니다.");
    ClearAlert();
    // The exile of the leader (here the player) sends nothing and still closes.
    OPEN_UIFRAME("CWndAuthorization", 0, true, true);
    popup = CWndAuthorization::GetInstance();
    ASSERT_NE(popup, nullptr);
    // A popup opened by its class name has no target from a menu, so the test sets one: the player
    // himself, who leads the guild.
    popup->SetMember(CGuildManager::GetInstance()->GetMember(kSelf), 9);
    popup->OnButtonClickFunc(CWndAuthorization::kExile);
    EXPECT_EQ(CWndAuthorization::GetInstance(), nullptr);
    // Bo's exile follows as a counterpart. It shows that exiles do reach the server here, so a
    // single 1099 means that the leader's was held back.
    RowOf(page, 0x31)->OnButton_Button1();
    CWndGuildMemberOption::GetInstance()->OnButtonClickFunc(CWndGuildMemberOption::kExile);
    EXPECT_EQ(BodiesOf(1099, 1), std::vector<Bytes>{Body().u64(0x31)}) << "only Bo's exile";
    const std::vector<unsigned> codes = ReceivedCodes();
    EXPECT_EQ(std::count(codes.begin(), codes.end(), 1094u), 0) << "no hand-over to a non-sub-leader";
    // Closing the guild window takes an open member menu with it.
    RowOf(page, 0x31)->OnButton_Button1();
    ASSERT_NE(CWndGuildMemberOption::GetInstance(), nullptr);
    CRootLayer::GetInstance()->DeleteFrame("CWndGuild");
    // The menu is checked both as an instance and as a frame of the root layer, since clearing one
    // of them would not prove that the other is gone too.
    EXPECT_EQ(CWndGuildMemberOption::GetInstance(), nullptr);
    EXPECT_FALSE(CRootLayer::GetInstance()->FindFrame("CWndGuildMemberOption"));
}

TEST_F(GuildMembers, WaitersAreListedOnceAndAcceptAndRefuseReachTheServer) {
    ConnectGame();
    LoadRights();
    Join({{kSelf, "Ann", 8}, {0x41, "Bo", 9}});
    CTabGuildMember* page = OpenPage();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(umbtest::NodeVisible(page, CTabGuildMember::kWaitersRadio))
        << "a sub-leader of a guild joining by approval";
    // This message brings the waiters as one list, while 1081 adds a single one with the same
    // fields and no count in front.
    Deliver(1089, Waiters({{0x51, "Wa"}, {0x52, "Wb"}}));
    EXPECT_EQ(WaiterRows(page), 2);
    EXPECT_EQ(umbtest::NodeVisible(CWndGuild::GetInstance(), CWndGuild::kTabMember), true);
    Deliver(1081, Body().u64(0x52).str("Wb").i16(2).i16(33).u8(1).u8(0).u8(0));
    Deliver(1081, Body().u64(0x53).str("Wc").i16(2).i16(33).u8(1).u8(0).u8(0));
    // Waiters are told apart by id: 0x52 is already listed, so its second arrival adds neither a
    // record nor a row, and 0x53 becomes the third.
    EXPECT_EQ(page->GetWaiters().size(), 3u) << "Wb arrived twice and is listed once";
    EXPECT_EQ(WaiterRows(page), 3);
    Deliver(2084, Body().b(true).u64(0x99).b(false));
    EXPECT_EQ(WaiterRows(page), 3) << "an unknown id removes nothing";

    page->OnButtonClickFunc(CTabGuildMember::kWaitersRadio);
    EXPECT_FALSE(page->GetNodeAt(CTabGuildMember::kMemberList)->isVisible());
    // The list holds panels, and the row window sits inside each of them, hence the two casts.
    // Index 0 is Wa, the first waiter delivered.
    auto* first = dynamic_cast<CPanelGuildWait*>(
        dynamic_cast<CPanelControl*>(page->GetWaiterList()->GetListItems()[0])->GetFrameLayer());
    ASSERT_NE(first, nullptr);
    // Button2 of a row accepts and Button1 refuses, as the bodies checked below show: 1075 carries
    // Wa's id and 2084 carries Wb's.
    first->OnButton_Button2();
    auto* second = dynamic_cast<CPanelGuildWait*>(
        dynamic_cast<CPanelControl*>(page->GetWaiterList()->GetListItems()[1])->GetFrameLayer());
    second->OnButton_Button1();
    // A refusal disables the accept button at once, before an answer comes, so the same waiter
    // cannot then be accepted as well.
    EXPECT_FALSE(umbtest::ButtonEnabled(second, CPanelGuildWait::kAccept));
    EXPECT_EQ(BodiesOf(1075, 1), std::vector<Bytes>{Body().u64(0x51)});
    EXPECT_EQ(BodiesOf(2084, 1), std::vector<Bytes>{Body().u64(0x52)});
    Deliver(1075, Body().b(true).u64(0x51));
    ClearAlert();
    // Wa's row goes with the server's confirmation. Wb's stays, since his refusal has been sent
    // but not answered.
    EXPECT_EQ(WaiterRows(page), 2);

    // A full guild refuses the accept here.
    CGuild::GetInstance()->m_nMemberLimit = 2;
    // With Wa gone the list holds Wb and Wc, so index 1 is Wc. The guild of two members is full
    // under the limit of 2 set just before.
    auto* third = dynamic_cast<CPanelGuildWait*>(
        dynamic_cast<CPanelControl*>(page->GetWaiterList()->GetListItems()[1])->GetFrameLayer());
    ASSERT_NE(third, nullptr);
    third->OnButton_Button2();
    EXPECT_EQ(umbtest::AlertText(), "길드 정원이 가득 찼습니다.");
    EXPECT_FALSE(umbtest::ButtonEnabled(third, CPanelGuildWait::kAccept));
    ClearAlert();
    // The one accept is Wa's from earlier. The full guild is noticed on this side, so pressing for
    // Wc raises the alert and sends no second packet.
    EXPECT_EQ(BodiesSoFar(1075).size(), 1u) << "no accept into a full guild";
}

// The waiters are still stored when the message arrives, and the right decides whether rows are
// made for them. One record with no row is therefore the expected state, not a lost waiter.
TEST_F(GuildMembers, ARankWithoutTheWaiterRightSeesNoWaiters) {
    ConnectGame();
    LoadRights();
    Join({{kSelf, "Ann", 1}, {0x41, "Bo", 9}});
    CTabGuildMember* page = OpenPage();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(umbtest::NodeVisible(page, CTabGuildMember::kWaitersRadio));
    Deliver(1089, Waiters({{0x51, "Wa"}}));
    EXPECT_EQ(page->GetWaiters().size(), 1u);
    EXPECT_EQ(WaiterRows(page), 0);
}

TEST_F(GuildMembers, TheStatisticsSumUpTheListAndANullEntryChangesNothing) {
    ConnectGame();
    auto* stats = dynamic_cast<CWndGuildMemberStatus*>(OPEN_UIFRAME("CWndGuildMemberStatus", 0, true, true));
    ASSERT_NE(stats, nullptr);
    CGuildMember a, b, c;
    // The levels add up to 61, and 61 / 3 drops its rest to give 20. B and C tie at 80
    // contributed, and the one earlier in the list is named.
    a.m_strName = "A", a.m_nLevel = 10, a.m_nClass = 1, a.m_nContributionTotal = 50, a.m_bLeaderMark = true;
    b.m_strName = "B", b.m_nLevel = 21, b.m_nClass = 7, b.m_nContributionTotal = 80;
    c.m_strName = "C", c.m_nLevel = 30, c.m_nClass = 7, c.m_nContributionTotal = 80;
    // Summing up fills the texts, and SetLayout writes them to the labels. Reading the labels
    // before the second call would not show the new sums.
    stats->CheckMemberStatus({&a, &b, &c});
    stats->SetLayout();
    const std::vector<std::string> expected = {"20", "1/", "1", "2", "0", "B", "", "", ""};
    // The stored text and its label are compared for each entry, so a text written to the wrong
    // label is caught as well as a wrong sum.
    for (int i = 0; i < CWndGuildMemberStatus::kTexts; ++i) {
        EXPECT_EQ(stats->GetText(i), expected[static_cast<size_t>(i)]) << i;
        EXPECT_EQ(umbtest::LabelControlText(stats, CWndGuildMemberStatus::kLabels[i]), expected[static_cast<size_t>(i)])
            << i;
    }
    // A null at the front stops the summing before the valid entry behind it is looked at. The
    // sums of the first call therefore stay whole instead of being half replaced.
    stats->CheckMemberStatus({nullptr, &a});
    EXPECT_EQ(stats->GetText(5), "B") << "a null first entry leaves the texts";
    EXPECT_EQ(BodiesSoFar(2083).size(), 1u) << "and asks nothing";
    CRootLayer::GetInstance()->DeleteFrame("CWndGuildMemberStatus");
}

// Opened by its frame id (as every path that opens it does, with no list given) while the player is in
// a guild, the window sums up that guild's members at once and asks for their rank classes; without a
// guild it shows the sums of no members (every count 0, no top contributor) and asks nothing.
TEST_F(GuildMembers, OpenedByItsFrameIdTheStatisticsSumUpThePlayersGuild) {
    ConnectGame();
    // The class name is looked up from the frame id instead of being written out, so the test also
    // fails if the id is no longer registered.
    const std::string name = CFrameLayerFinder::FindClass(CWndGuildMemberStatus::kFrameId);
    ASSERT_EQ(name, "CWndGuildMemberStatus");
    auto* empty = dynamic_cast<CWndGuildMemberStatus*>(OPEN_UIFRAME(name.c_str(), 0, true, true));
    ASSERT_NE(empty, nullptr);
    const std::vector<std::string> none = {"0", "0/", "0", "0", "0", "", "", "", ""};
    for (int i = 0; i < CWndGuildMemberStatus::kTexts; ++i)
        EXPECT_EQ(umbtest::LabelControlText(empty, CWndGuildMemberStatus::kLabels[i]), none[static_cast<size_t>(i)])
            << i;
    // The traffic is settled before checking for the absence of a request; checked earlier, a
    // request still on its way would go unnoticed.
    SettleGame();
    EXPECT_TRUE(BodiesOf(2083, 0).empty()) << "no guild, no rank classes asked for";
    // The window has to go before the second opening, because the sums are made on opening and the
    // next part needs them made for the new guild.
    CRootLayer::GetInstance()->DeleteFrame(name.c_str());
    // Both members of level 30 and class 2 with 100 contributed; the leader carries the leader mark.
    Join({{kSelf, "Ann", 9}, {0x41, "Bo", 1}});
    auto* stats = dynamic_cast<CWndGuildMemberStatus*>(OPEN_UIFRAME(name.c_str(), 0, true, true));
    ASSERT_NE(stats, nullptr);
    // Two members of level 30 average 30. Both contributed 100, and Ann is named because the first
    // in the list keeps a tie.
    const std::vector<std::string> expected = {"30", "1/", "0", "0", "0", "Ann", "", "", ""};
    for (int i = 0; i < CWndGuildMemberStatus::kTexts; ++i)
        EXPECT_EQ(umbtest::LabelControlText(stats, CWndGuildMemberStatus::kLabels[i]), expected[static_cast<size_t>(i)])
            << i;
    EXPECT_EQ(BodiesOf(2083, 1).size(), 1u) << "the rank classes asked for, once";
    CRootLayer::GetInstance()->DeleteFrame(name.c_str());
}

TEST_F(GuildMembers, ARenameItemOpensTheRenameWindowWithItsIdOnlyForARankThatMayRename) {
    LoadRights();
    Join({{kSelf, "Ann", 1}, {0x31, "Bo", 9}});
    // The item code reaches the guild windows through this hook, which takes the item's id and
    // tells by its result whether the window was opened.
    ASSERT_NE(CItemExecuter::GetGuildRenameHook(), nullptr);
    EXPECT_FALSE(CItemExecuter::GetGuildRenameHook()(55)) << "rank 1 holds no right to rename";
    EXPECT_EQ(CWndGuildNameChange::GetInstance(), nullptr);
    // Joining again at rank 9 changes nothing but the ranks, so the different answer to the same
    // item comes from the right to rename.
    Join({{kSelf, "Ann", 9}, {0x31, "Bo", 1}});
    EXPECT_TRUE(CItemExecuter::GetGuildRenameHook()(55));
    ASSERT_NE(CWndGuildNameChange::GetInstance(), nullptr);
    // The window keeps the id of the item that opened it.
    EXPECT_EQ(CWndGuildNameChange::GetInstance()->GetItemId(), 55);
    CRootLayer::GetInstance()->DeleteFrame("CWndGuildNameChange");
}

} // namespace

// 150 waiters from the server: the waiter list builds the rows near its view only; a removal of one far
// down takes its row without building the others; a row dragged into view by a finger shows its own
// waiter, and its refuse button refuses that waiter.
TEST_F(GuildMembers, ALongWaiterListBuildsTheRowsInViewAndARemovalFarDownTakesItsRow) {
    ConnectGame();
    LoadRights();
    Join({{kSelf, "Ann", 8}, {0x41, "Bo", 9}});
    CTabGuildMember* page = OpenPage();
    ASSERT_NE(page, nullptr);
    std::vector<std::pair<uint64_t, std::string>> waiters;
    // The number in the name, the id 0x1000 + n and the order of arrival agree, so a row taken
    // from the list can be checked against the waiter it should show.
    for (int n = 0; n < 150; ++n) {
        char name[8];
        std::snprintf(name, sizeof name, "W%03d", n);
        waiters.push_back({0x1000u + static_cast<uint64_t>(n), name});
    }
    // The list and the removal are sent back to back, so waiter 100 may be taken out before a row
    // window for him was ever built.
    game.sendPacket(1089, Waiters(waiters)).sendPacket(2084, Body().b(true).u64(0x1000 + 100).b(false));
    // The wait is for 149 records, a number reached only after both messages have been handled.
    ASSERT_TRUE(Until([&] { return page->GetWaiters().size() == 149; }));
    CListControl* list = page->GetWaiterList();
    EXPECT_EQ(list->GetListItemCount(), 149) << "the row of waiter 100 went";
    auto* radio = dynamic_cast<CRadioControl*>(page->GetNodeAt(CTabGuildMember::kWaitersRadio));
    ASSERT_NE(radio, nullptr);
    ASSERT_NE(radio->GetToggle(), nullptr);
    host.frames(21, 1.0f / 30); // the window's opening over
    // The radio and later the refuse button are tapped through touch handling instead of calling
    // their handlers, so a control that is covered or misplaced makes the test fail.
    umbtest::TapMiddle(host, radio->GetToggle());
    ASSERT_TRUE(list->isVisible());
    host.frames(2, 1.0f / 30);
    EXPECT_LT(umbtest::BuiltRows(list).size(), 20u) << "rows built far out of view";

    // With waiter 100 gone, the rows behind him moved up by one, so index 139 now belongs to
    // waiter 140.
    ASSERT_TRUE(umbtest::DragListUntilShows(host, list, 139));
    // Dragging passes over the rows in between, but those well below the target must still be
    // unbuilt when it stops.
    EXPECT_EQ(umbtest::RowsBuiltPast(list, 145), 0) << "rows built below the view";
    auto* row = umbtest::RowWindowAt<CPanelGuildWait>(list, 139);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(umbtest::LabelControlText(row, CPanelGuildWait::kName), "W140");
    auto* refuse = dynamic_cast<CButtonControl*>(row->GetNodeAt(CPanelGuildWait::kRefuse));
    ASSERT_NE(refuse, nullptr);
    umbtest::TapMiddle(host, refuse->GetMenuItem());
    // The id sent is that of the waiter shown, 0x1000 + 140. Deriving it from the row's index
    // would refuse waiter 139 instead.
    EXPECT_EQ(BodiesOf(2084, 1), std::vector<Bytes>{Body().u64(0x1000 + 140)});
}
