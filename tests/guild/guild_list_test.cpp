// The guild window's shell and its list page: the two layouts, the starting tab, the zone hidden while
// the window is open, the ranking pages asked of the server by their first rank, the name search paged
// here, and the rows' join states and requests.
#include <gtest/gtest.h>

#include "controls/TabControl.h"
#include "guild/TabGuildList.h"
#include "guild/WndGuild.h"
#include "guild/guild_window_stage.h"
#include "support/WindowProbe.h"
#include "ui/EditControl.h"
#include "ui/Event.h"
#include "ui/Label.h"
#include "ui/RootLayer.h"

using namespace nettest;
using namespace guildtest;

namespace {

// The cast yields null for a missing node or one of another type. That case, like a tab without a
// label, returns "<no caption>", so a wrong id shows up as a readable mismatch instead of a crash.
std::string TabCaption(CFrameLayer* window, int id) {
    auto* tab = dynamic_cast<CRadioControl*>(window->GetNodeAt(static_cast<unsigned>(id)));
    return tab && tab->GetLabel() ? tab->GetLabel()->getString() : "<no caption>";
}

// Ranks count from 1 and a page holds five, so rank 12 lies on page (12 - 1) / 5 + 1 = 3, whose
// first rank is (3 - 1) * 5 + 1 = 11. That first rank is what the page later sends to the server.
TEST(GuildListPages, TheRankPicksThePageAndTheTotalThePageCount) {
    // The pairs 5 and 6 mark the edge between two pages: rank 5 still closes page 1, rank 6 opens
    // page 2. Rank 0 and a negative rank fall back to page 1 instead of giving page 0.
    const struct {
        int rank, page, first;
    } ranks[] = {{12, 3, 11}, {10, 2, 6}, {0, 1, 1}, {1, 1, 1}, {5, 1, 1}, {6, 2, 6}, {-4, 1, 1}};
    for (const auto& c : ranks) {
        SCOPED_TRACE(c.rank);
        const GuildListPage at = GuildListPageOfRank(c.rank);
        EXPECT_EQ(at.nPage, c.page);
        EXPECT_EQ(at.nFirstRank, c.first);
    }
    // The count rounds up: a total of 5 fills one page, 6 needs a second, 11 a third. Totals of 0
    // and -3 still give one page, so a page label has a valid last page even for an empty ranking.
    const struct { int total, pages; } totals[] = {{5, 1}, {6, 2}, {11, 3}, {0, 1}, {10, 2}, {-3, 1}};
    for (const auto& c : totals) EXPECT_EQ(GuildListPageCount(c.total), c.pages) << c.total;
}

// Adds the list page's helpers to the shared stage: opening the window, building ranking answers,
// and reading or typing through the controls themselves, so that the tests check what is on screen
// and not just the records.
class GuildList : public GuildWindowStage {
protected:
    // The check here is an EXPECT because a gtest ASSERT cannot be used in a function that returns
    // a value. A failed opening therefore comes back as null, and a caller has to assert on it
    // before using the window.
    CWndGuild* Open() {
        auto* window = dynamic_cast<CWndGuild*>(OPEN_UIFRAME("CWndGuild", 0, true, true));
        EXPECT_NE(window, nullptr);
        return window;
    }
    // A list answer: the total, then the guilds "G<rank>" of those ranks, 20 members each of 20.
    static Bytes ListAnswer(int total, const std::vector<int>& ranks) {
        Body body;
        // Two 16-bit counts open the answer: the size of the whole ranking, then the number of
        // guilds that follow. They differ on purpose, since the page count comes from the first
        // and the rows from the second.
        body.i16(total).i16(static_cast<int>(ranks.size()));
        // The guilds are written in the order given, not sorted, so a test can send ranks out of
        // order. Each id is 0x100 plus the rank, which keeps ids distinct within one answer.
        for (int rank : ranks)
            PutListGuild(body, 0x100 + static_cast<uint64_t>(rank), "G" + std::to_string(rank), 5, rank, 0, false);
        return body;
    }
    // The names are read from the label of each row, in row order, so the result covers sorting
    // and drawing together.
    static std::vector<std::string> RowNames(CTabGuildList* page) {
        std::vector<std::string> names;
        for (CPanelGuildList* row : page->GetRows())
            names.push_back(umbtest::LabelControlText(row, CPanelGuildList::kName));
        return names;
    }
    // This puts text in the box without starting a search; that takes a press of the search
    // button. A failed ASSERT leaves this helper alone, and the calling test runs on.
    static void Type(CFrameLayer* page, const std::string& text) {
        auto* edit = dynamic_cast<CEditControl*>(page->GetNodeAt(CTabGuildList::kSearchEdit));
        ASSERT_NE(edit, nullptr);
        edit->SetString(text);
    }
};

TEST_F(GuildList, WithoutAGuildTheWindowShowsTheListAndFoundingTabsAndAsksForTheFirstPage) {
    ConnectGame();
    // The count is static state of the root layer, so the test notes it before opening and
    // compares differences. A second hide without a matching show would appear here as a wrong
    // difference.
    const int zoneBefore = CRootLayer::GetZoneVisibleCount();
    CWndGuild* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(CRootLayer::GetZoneVisibleCount(), zoneBefore - 1) << "hidden once";
    // -1 is the state of an active user without a guild, and it selects the layout with the list
    // and founding tabs. A missing active user gives 0 instead, which leads to the other layout.
    EXPECT_EQ(CWndGuild::CheckUserStateInGuild(), -1);
    EXPECT_FALSE(window->IsGuildLayout());
    for (int tab : {CWndGuild::kTabCreate, CWndGuild::kTabList}) EXPECT_TRUE(umbtest::NodeVisible(window, tab)) << tab;
    for (int tab : {CWndGuild::kTabInfo, CWndGuild::kTabMember, CWndGuild::kTabSkill, CWndGuild::kTabMission,
                    CWndGuild::kTabDungeon})
        EXPECT_FALSE(umbtest::NodeVisible(window, tab)) << tab;
    EXPECT_EQ(TabCaption(window, CWndGuild::kTabList), "길드 리스트");
    // The places are compared with each other and not with fixed coordinates, so moving the whole
    // row of tabs does not break the test.
    EXPECT_LT(window->GetNodeAt(CWndGuild::kTabList)->getPosition().x,
              window->GetNodeAt(CWndGuild::kTabCreate)->getPosition().x)
        << "the list takes the first place";
    EXPECT_EQ(window->GetCurrentTab(), CWndGuild::kTabList);
    EXPECT_FALSE(umbtest::NodeVisible(window, CWndGuild::kSeals)) << "no seals without a guild";
    ASSERT_NE(CTabGuildList::GetInstance(), nullptr);
    // The request holds the first rank wanted, here 1, followed by 5. It comes from opening the
    // window alone, as no tab has been pressed yet.
    game.expectPacket(1088, Body().i16(1).u8(5));
    SettleGame();

    // Choosing the current tab again reloads nothing; the founding tab shows its picture.
    window->OnButtonClickFunc(CWndGuild::kTabList);
    // Leaving for the founding tab asks the server for nothing. It is the return to the list
    // afterwards that loads the page again.
    window->OnButtonClickFunc(CWndGuild::kTabCreate);
    EXPECT_TRUE(umbtest::NodeVisible(window, CWndGuild::kCreatePicture));
    window->OnButtonClickFunc(CWndGuild::kTabList);
    EXPECT_FALSE(umbtest::NodeVisible(window, CWndGuild::kCreatePicture));
    game.expectPacket(1088, Body().i16(1).u8(5));
    SettleGame();
    // The list covers the whole connection, so one 1088 belongs to the opening and one to the
    // return. A third would mean that pressing the tab already chosen had reloaded the page.
    EXPECT_EQ(ReceivedCodes(), (std::vector<unsigned>{1088, 1088})) << "one reload, for the change of tab";

    window->OnTouchClose(nullptr);
    EXPECT_EQ(CWndGuild::GetInstance(), nullptr);
    EXPECT_EQ(CRootLayer::GetZoneVisibleCount(), zoneBefore) << "shown again once";
}

TEST_F(GuildList, RankingPagesAreAskedByTheirFirstRankAndShownWhenTheAnswerComes) {
    ConnectGame();
    ASSERT_NE(Open(), nullptr);
    CTabGuildList* page = CTabGuildList::GetInstance();
    ASSERT_NE(page, nullptr);
    // A total of 12 makes three pages although just five guilds are sent. The ranks arrive as 3,
    // 1, 2, 5, 4, so the G1 to G5 expected below can only come from sorting on this side.
    Deliver(1088, ListAnswer(12, {3, 1, 2, 5, 4}));
    EXPECT_EQ(RowNames(page), (std::vector<std::string>{"G1", "G2", "G3", "G4", "G5"})) << "in rank order";
    EXPECT_EQ(umbtest::LabelControlText(page, CTabGuildList::kPageLabel), "1/3");
    CPanelGuildList* first = page->GetRows()[0];
    EXPECT_EQ(umbtest::LabelControlText(first, CPanelGuildList::kLevel), "1");
    EXPECT_EQ(umbtest::LabelControlText(first, CPanelGuildList::kLeader), "G1Lead");
    EXPECT_EQ(umbtest::LabelControlText(first, CPanelGuildList::kStatus), "가입 가능 (5 / 20)");
    // ListAnswer writes its guilds without free join, so the ordinary button is the one on show.
    // The two join buttons exclude each other.
    EXPECT_TRUE(umbtest::NodeVisible(first, CPanelGuildList::kJoin));
    EXPECT_FALSE(umbtest::NodeVisible(first, CPanelGuildList::kFreeJoin));
    EXPECT_FALSE(umbtest::NodeVisible(first, CPanelGuildList::kUnused));

    page->OnButtonClickFunc(CTabGuildList::kPrevious); // already on the first page
    page->OnButtonClickFunc(CTabGuildList::kFirst);
    // The page number moves on at the press, while the label keeps the old page until an answer is
    // delivered. No answer comes during these presses, yet each one starts from the page the one
    // before it reached.
    page->OnButtonClickFunc(CTabGuildList::kNext);
    EXPECT_EQ(umbtest::LabelControlText(page, CTabGuildList::kPageLabel), "1/3") << "the label waits for the answer";
    // From page 2 this asks for page 3, first rank 11. The next press finds no page 4 and sends
    // nothing, then previous asks for rank 6 and first for rank 1.
    page->OnButtonClickFunc(CTabGuildList::kLast);
    page->OnButtonClickFunc(CTabGuildList::kNext); // on the last page
    page->OnButtonClickFunc(CTabGuildList::kPrevious);
    page->OnButtonClickFunc(CTabGuildList::kFirst);
    // The first of these five is the request made on opening. The other four are next, last,
    // previous and first; the three presses that could not change the page add nothing.
    game.expectPacket(1088, Body().i16(1).u8(5))
        .expectPacket(1088, Body().i16(6).u8(5))
        .expectPacket(1088, Body().i16(11).u8(5))
        .expectPacket(1088, Body().i16(6).u8(5))
        .expectPacket(1088, Body().i16(1).u8(5));
    SettleGame();
    EXPECT_EQ(ReceivedCodes().size(), 5u);

    // Five guilds in all: one page, and no button asks again.
    Deliver(1088, ListAnswer(5, {1, 2}));
    // The total decides the page count, not the number of rows: 5 gives one page though the answer
    // holds two guilds. It also replaces the earlier total of 12.
    EXPECT_EQ(umbtest::LabelControlText(page, CTabGuildList::kPageLabel), "1/1");
    for (int id : {CTabGuildList::kPrevious, CTabGuildList::kNext, CTabGuildList::kLast, CTabGuildList::kFirst})
        page->OnButtonClickFunc(id);
    SettleGame();
    EXPECT_EQ(ReceivedCodes().size(), 5u);
}

TEST_F(GuildList, ASearchIsAskedOnceAndItsMatchesPageHere) {
    ConnectGame();
    game.setClientPlainCodes({1084});
    ASSERT_NE(Open(), nullptr);
    CTabGuildList* page = CTabGuildList::GetInstance();
    // One character is below the minimum of two, so the press raises an alert and no 1084 goes
    // out. The expected packets below hold just the search for "Ow".
    Type(page, "O");
    page->OnButtonClickFunc(CTabGuildList::kSearch);
    EXPECT_EQ(umbtest::AlertText(), "길드명을 2자 이상 입력해 주세요");
    ClearAlert();
    Type(page, "Ow");
    page->OnButtonClickFunc(CTabGuildList::kSearch);
    game.expectPacket(1088, Body().i16(1).u8(5)).expectPacket(1084, Body().str("Ow"));
    SettleGame();

    // Unlike the ranking answer, this one opens with a single count, because the matches come
    // together. Seven of them make two pages here, five rows on the first and two on the second.
    Body answer;
    answer.i16(7);
    for (int rank = 1; rank <= 7; ++rank)
        PutListGuild(answer, 0x200 + rank, "Ow" + std::to_string(rank), 3, rank, 0, false, false);
    Deliver(1084, answer);
    EXPECT_TRUE(page->IsSearchMode());
    EXPECT_EQ(umbtest::LabelControlText(page, CTabGuildList::kPageLabel), "1/2");
    EXPECT_EQ(page->GetRows().size(), 5u);
    // This text is typed but not searched for. Turning the page must go by the search already
    // answered, and it writes that search's text back into the box.
    Type(page, "Other");
    page->OnButtonClickFunc(CTabGuildList::kNext);
    EXPECT_EQ(RowNames(page), (std::vector<std::string>{"Ow6", "Ow7"}));
    EXPECT_EQ(umbtest::LabelControlText(page, CTabGuildList::kPageLabel), "2/2");
    EXPECT_EQ(dynamic_cast<CEditControl*>(page->GetNodeAt(CTabGuildList::kSearchEdit))->GetString(), "Ow")
        << "the search's text comes back";
    // Page 2 is the last, so this press changes nothing, and the following one returns to the
    // first page, where Ow1 leads.
    page->OnButtonClickFunc(CTabGuildList::kNext);
    page->OnButtonClickFunc(CTabGuildList::kFirst);
    EXPECT_EQ(RowNames(page).front(), "Ow1");
    SettleGame();
    // The two are the opening's ranking request and the search itself. Matches are held by the
    // page, so turning between them needs no server.
    EXPECT_EQ(ReceivedCodes().size(), 2u) << "paging the matches asks nothing";

    // An empty search goes back to the ranking page last shown.
    Type(page, "");
    page->OnButtonClickFunc(CTabGuildList::kSearch);
    // The mode ends at the press, before the ranking answer arrives. The empty text is also exempt
    // from the two-character minimum that stopped "O".
    EXPECT_FALSE(page->IsSearchMode());
    game.expectPacket(1088, Body().i16(1).u8(5));
    SettleGame();
}

TEST_F(GuildList, RowsShowTheJoinStateAndSendTheirRequests) {
    ConnectGame();
    ASSERT_NE(Open(), nullptr);
    CTabGuildList* page = CTabGuildList::GetInstance();
    Body body;
    body.i16(3).i16(3);
    // After the name come the member count, the rank, the mark for a request already made, and
    // whether joining is free. The three rows differ in these values to reach a different state
    // each.
    PutListGuild(body, 0x301, "Full", 20, 1, 0, true);
    PutListGuild(body, 0x302, "Free", 4, 2, 0, true);
    PutListGuild(body, 0x303, "Asked", 4, 3, 1, false);
    Deliver(1088, body);
    ASSERT_EQ(page->GetRows().size(), 3u);
    CPanelGuildList* full = page->GetRows()[0];
    CPanelGuildList* free = page->GetRows()[1];
    CPanelGuildList* asked = page->GetRows()[2];
    EXPECT_EQ(umbtest::LabelControlText(full, CPanelGuildList::kStatus), "가입 불가 (20 / 20)");
    EXPECT_TRUE(umbtest::NodeVisible(full, CPanelGuildList::kJoin));
    // Being full is decided before free join: the guild allows free joining, yet it shows the
    // ordinary button, disabled, and hides the free one.
    EXPECT_FALSE(umbtest::ButtonEnabled(full, CPanelGuildList::kJoin)) << "full, free join or not";
    EXPECT_FALSE(umbtest::NodeVisible(full, CPanelGuildList::kFreeJoin));
    EXPECT_TRUE(umbtest::NodeVisible(free, CPanelGuildList::kFreeJoin));
    EXPECT_FALSE(umbtest::NodeVisible(free, CPanelGuildList::kJoin));
    EXPECT_EQ(umbtest::LabelControlText(asked, CPanelGuildList::kStatus), "신청중 (4 / 20)");
    EXPECT_TRUE(umbtest::NodeVisible(asked, CPanelGuildList::kCancel));

    // The events are built by hand with the button's id and given to the row's own handler, so
    // this covers the handler and the request, not the touch that leads there.
    CEvent join(CPanelGuildList::kFreeJoin, nullptr, 0);
    free->OnControlEventHandler(&join);
    CEvent cancel(CPanelGuildList::kCancel, nullptr, 0);
    asked->OnControlEventHandler(&cancel);
    // The first packet is the opening's. Joining sends the guild's id once, while cancelling sends
    // the same id twice.
    game.expectPacket(1088, Body().i16(1).u8(5))
        .expectPacket(1074, Body().u64(0x302))
        .expectPacket(1065, Body().u64(0x303).u64(0x303));
    SettleGame();

    // The server's confirmation moves the one pending mark; a refusal clears it.
    Deliver(1074, Body().b(true).u64(0x302));
    ClearAlert();
    // The row pointers taken before the answers are used again here, so the test relies on answers
    // changing the rows in place. Rebuilding the rows on 1074 or 1066 would leave these pointers
    // dangling.
    EXPECT_EQ(umbtest::LabelControlText(free, CPanelGuildList::kStatus), "신청중 (4 / 20)");
    EXPECT_EQ(umbtest::LabelControlText(asked, CPanelGuildList::kStatus), "가입 가능 (4 / 20)");
    Deliver(1066, Body().u64(0x302));
    EXPECT_EQ(umbtest::LabelControlText(free, CPanelGuildList::kStatus), "가입 가능 (4 / 20)");
}

// 1065: bool cancelled | i64 guild | i64 (not used). A cancellation asks for the guild asked instead; either
// way the open list page shows its first page again.
TEST_F(GuildList, TheCancelAnswerReloadsTheFirstPageWhetherTheCancellationWorkedOrNot) {
    ConnectGame();
    ASSERT_NE(Open(), nullptr);
    // The opening's own request is taken first, so that the reloads counted below belong to the
    // two cancel answers.
    game.expectPacket(1088, Body().i16(1).u8(5));
    SettleGame();
    Deliver(1065, Body().b(false).i64(0x303).i64(0));
    Deliver(1065, Body().b(true).i64(0x304).i64(0));
    // The failed cancellation accounts for one reload and nothing else. The successful one adds a
    // join request for 0x304, the guild named in its answer, and a reload of its own.
    game.expectPacket(1088, Body().i16(1).u8(5))
        .expectPacket(1074, Body().u64(0x304))
        .expectPacket(1088, Body().i16(1).u8(5));
    SettleGame();
}

TEST_F(GuildList, TheSearchBoxAndItsLabelWriteAtSizeFifteen) {
    ConnectGame();
    ASSERT_NE(Open(), nullptr);
    auto* edit = dynamic_cast<CEditControl*>(CTabGuildList::GetInstance()->GetNodeAt(CTabGuildList::kSearchEdit));
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(edit->GetEditBox(), nullptr);
    ASSERT_NE(edit->GetMirrorLabel(), nullptr);
    // The control writes its text through two nodes, the edit box and the mirror label. Both are
    // checked, since setting the size of one does not show that the other follows.
    EXPECT_FLOAT_EQ(edit->GetEditBox()->getFontSize(), 15.0f);
    EXPECT_FLOAT_EQ(static_cast<float>(edit->GetMirrorLabel()->getFontSize()), 15.0f);
}

TEST_F(GuildList, AMemberSeesEveryJoinButtonDisabledAndHisOwnGuildJoined) {
    ConnectGame();
    Join({{kSelf, "Ann", 1}, {0x10, "Bo", 9}});
    CGuild::GetInstance()->m_nGuildRank = 0;
    CWndGuild* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsGuildLayout());
    EXPECT_EQ(window->GetCurrentTab(), CWndGuild::kTabInfo);
    // The list tab is the same control in both layouts but carries another caption for a member,
    // so the layout has to set the text as well as the visibility.
    EXPECT_EQ(TabCaption(window, CWndGuild::kTabList), "길드 랭킹");
    EXPECT_EQ(umbtest::LabelControlText(window, CWndGuild::kSeals), "1,234");
    EXPECT_FALSE(umbtest::NodeVisible(window, CWndGuild::kTabCreate));
    window->OnButtonClickFunc(CWndGuild::kTabList); // the tap's own press opens the page first
    // The tab group is driven through the control at kTabCreate, even though that tab is hidden in
    // this layout. It is given the id of the tab to mark, not its own.
    dynamic_cast<CTabControl*>(window->GetNodeAt(CWndGuild::kTabCreate))->CheckBtnState(CWndGuild::kTabList);
    CTabGuildList* page = CTabGuildList::GetInstance();
    ASSERT_NE(page, nullptr);
    Body body;
    body.i16(2).i16(2);
    // The first row carries the id of the player's guild and the second a foreign one. Both allow
    // free join and have room, so membership alone is what disables their buttons.
    PutListGuild(body, kGuild, "Owls", 2, 1, 0, true);
    PutListGuild(body, 0x400, "Else", 2, 2, 0, true);
    Deliver(1088, body);
    ASSERT_EQ(page->GetRows().size(), 2u);
    EXPECT_EQ(umbtest::LabelControlText(page->GetRows()[0], CPanelGuildList::kStatus), "가입중 (2 / 20)");
    for (CPanelGuildList* row : page->GetRows()) {
        EXPECT_TRUE(umbtest::NodeVisible(row, CPanelGuildList::kJoin));
        EXPECT_FALSE(umbtest::ButtonEnabled(row, CPanelGuildList::kJoin));
    }
}

TEST_F(GuildList, WithoutAnActiveUserTheGuildLayoutShowsWhileTheStartingTabFollowsTheGuild) {
    ConnectGame();
    // Without an active object the state is 0. The layout asks whether the state is -1 and so
    // takes the guild form, while the starting tab depends on there being a guild and falls to the
    // list.
    CObj2D::ClearActiveObj();
    EXPECT_EQ(CWndGuild::CheckUserStateInGuild(), 0);
    CWndGuild* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsGuildLayout()) << "state 0 is not -1";
    EXPECT_EQ(window->GetCurrentTab(), CWndGuild::kTabList) << "no guild: the list first";
    // The dungeon tab takes the last place of the guild layout and keeps it in the other, hidden.
    const plat::core::Vec2 guildPlace = window->GetNodeAt(CWndGuild::kTabDungeon)->getPosition();
    // Both layouts are applied to the same open window, so a tab has to be placed and shown
    // correctly after a switch as well as on opening.
    window->SetTabCreateBeforeLayout();
    EXPECT_FALSE(umbtest::NodeVisible(window, CWndGuild::kTabDungeon));
    EXPECT_EQ(window->GetNodeAt(CWndGuild::kTabDungeon)->getPosition(), guildPlace);
    window->SetTabCreateAfterLayout();
    EXPECT_GT(guildPlace.x, window->GetNodeAt(CWndGuild::kTabMission)->getPosition().x)
        << "the last place, after the missions";
    // The active object is shared static state that outlives the window, so it is put back before
    // the test ends.
    m_self.ApplyActiveObj();
}

} // namespace
