// The ranking window: its title and pages by race and kind, the list sorted by rank (equal ranks in the
// answer's order), the own-rank line, and the rows of the PvP windows, as the game server receives the
// requests.
#include <algorithm>
#include <string>
#include <vector>

#include "controls/ListControl.h"
#include "controls/RadioControl.h"
#include "controls/TabControl.h"
#include "pvp/PanelRankingList.h"
#include "social/Ranking.h"
#include "social/WndRanking.h"
#include "social/sent_packets.h"
#include "social/social_stage.h"
#include "support/RankingLayouts.h"
#include "support/WindowProbe.h"
#include "ui/WndAlert.h"

using namespace nettest;
using namespace socialtest;

namespace {

// Value and class have defaults so that a case can give just rank and name, as in {3, "Cy"}. The
// order of the fields matters to these brace lists.
struct Row {
    int rank;
    std::string name;
    uint64_t value = 100;
    int cls = 0;
};

// The user id is derived from the rank, so rows of equal rank share an id: Bo and Bea, both
// second, are sent as 0x7002. Only the name separates them.
void PutRow(Body& body, int race, int kind, const Row& row) {
    body.i32(race).i32(kind).i32(row.rank).i32(0).u64(0x7000 + static_cast<unsigned>(row.rank)).i32(1).i32(2);
    body.i32(row.cls).i32(50).str(row.name).str("Owls").u64(row.value);
}

Bytes Answer(int loadDateKey, int kind, int race, const std::vector<Row>& rows) {
    Body body;
    body.i32(loadDateKey)
        .u8(static_cast<unsigned>(kind))
        .u8(static_cast<unsigned>(race))
        .u16(static_cast<unsigned>(rows.size()));
    for (const Row& row : rows) PutRow(body, race, kind, row);
    return body;
}

class RankingWindow : public SocialStage {
protected:
    // The player is of race 1. The tests rely on this: scope 1 is the player's own list, scope 2
    // the other race's, and scope 0 the overall one.
    void SetUp() override {
        SocialStage::SetUp();
        m_self.SetRace(1);
    }
    // The window goes first, while the ranking managers it draws on still exist, and the stage
    // itself last. A test may have closed its window already, hence the null check.
    void TearDown() override {
        if (CWndRanking* window = CWndRanking::GetInstance()) window->Delete();
        CWholeRankingMgr::DestroyInstance();
        CMyRankingMgr::DestroyInstance();
        SocialStage::TearDown();
    }
    std::vector<umbtest::UiWindow> Layouts() const override { return umbtest::RankingLayouts(); }

    // Opening leads to one list request, for kind 12 and the race given here. A failed open is
    // reported and returns null, so callers assert on the result before using it.
    CWndRanking* Open(int race) {
        auto* window = dynamic_cast<CWndRanking*>(OPEN_UIFRAME("CWndRanking", 0, true, true));
        EXPECT_NE(window, nullptr);
        if (window) window->SetRankingInfo(race);
        return window;
    }
    // Gives what the server received since the previous call and uses it up, so each test must
    // read its requests in order. If the marker never arrives, the result is a single packet of
    // code 0, which matches no expectation here.
    SentPackets Sent() {
        return m_sent.Next(game, [this](const std::function<bool()>& done) { return Until(done); });
    }
    static std::vector<std::string> Listed(CWndRanking* window) {
        std::vector<std::string> names;
        for (const CRankingInfo& row : window->GetListed()) names.push_back(row.m_strName);
        return names;
    }
    // Replaces all own rows with one per pair, each worth 777. An empty list still sends a
    // message, with count 0, and so clears the rows of an earlier case.
    void OwnRows(const std::vector<std::pair<int, int>>& raceAndRank, int kind) {
        Body body;
        body.u8(static_cast<unsigned>(raceAndRank.size()));
        for (const auto& [race, rank] : raceAndRank) PutRow(body, race, kind, {rank, "Aria", 777});
        Deliver(2769, body, &m_self);
    }

    // Remembers how far the server's packets were read, so it has to live as long as the test and
    // not be made anew for each call.
    SentReader m_sent;
};

} // namespace

TEST_F(RankingWindow, OpeningAsksForTheCharacterListAndListsItsRowsByRank) {
    ConnectGame();
    CWndRanking* window = Open(0);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(umbtest::LabelControlText(window, CWndRanking::kTitle), "종합 랭킹");
    EXPECT_EQ(Sent(), (SentPackets{{2768, {0, 0, 0, 0, 12, 0}}}));
    CTabRankingChar* page = CTabRankingChar::GetInstance();
    ASSERT_NE(page, nullptr) << "the character page shows";

    // The answer arrives out of order to show the sort, with Bo ahead of Bea at rank 2 to show
    // that ties are stable. Bo's value is above 2147483647, more than a signed 32-bit number
    // holds.
    Deliver(2768, Answer(9, 12, 0, {{3, "Cy"}, {1, "Ann"}, {2, "Bo", 3000000000ULL}, {2, "Bea"}}), &m_self);
    EXPECT_EQ(Listed(window), (std::vector<std::string>{"Ann", "Bo", "Bea", "Cy"})) << "equal ranks keep their order";
    auto* radio = dynamic_cast<CRadioControl*>(page->GetNodeAt(1575));
    ASSERT_NE(radio, nullptr);
    EXPECT_EQ(radio->GetSelectTag(), 1576) << "kind 12 is the second radio";
    auto* list = dynamic_cast<CListControl*>(page->GetNodeAt(CTabRanking::kList));
    ASSERT_NE(list, nullptr);
    // The rows are built as the list shows them: one frame shows these four.
    host.frame(1.0f / 30);
    // GetInstance gives the row made last, so this is Cy's row, with place 3, and not the second
    // in the list.
    auto* second = dynamic_cast<CPanelRankingList*>(CPanelRankingList::GetInstance());
    ASSERT_NE(second, nullptr) << "the rows are the ranking rows";
    EXPECT_EQ(umbtest::LabelControlText(second, CPanelRankingList::kPlace), "3")
        << "the last row made is the last listed";

    // A row of the other race refuses its details; the player's own race asks.
    second->OnButtonClickFunc(CPanelRankingList::kClass);
    // The rows were sent with race 0 while the player is of race 1, so the click brings up the
    // notice instead of a request. The later check of the sent packets confirms that nothing went
    // out for it.
    EXPECT_EQ(umbtest::AlertText(), "상대 종족 정보는 볼 수 없습니다");
    ClearAlert();

    // A radio of the page asks for its kind, with the list's load date key once it has one.
    page->OnButtonClickFunc(1575);
    window->SetRankingTabInfo(12);
    // Kind 11 was never answered and goes out with key 0. Kind 12 was answered under key 9, so its
    // request carries 9, 0, 0, 0.
    EXPECT_EQ(Sent(), (SentPackets{{2768, {0, 0, 0, 0, 11, 0}}, {2768, {9, 0, 0, 0, 12, 0}}}));
    // An answer for another scope while the window is open is cached and listed under that scope.
    Deliver(2768, Answer(4, 12, 2, {{1, "Vamp"}}), nullptr);
    EXPECT_EQ(CWholeRankingMgr::GetInstance()->GetLoadDateKey(2, 12), 0) << "not a player object: ignored";
}

TEST_F(RankingWindow, TheOwnLineShowsTheMarkOfThePlaceOrTheOtherRaceNotice) {
    const struct {
        const char* what;
        int race;
        std::vector<std::pair<int, int>> own;
        // Lists the nodes that must be visible; every other node the loop checks must be hidden.
        std::vector<int> shown;
        const char* rank;
        const char* value;
    } cases[] = {
        {"no own row", 0, {}, {MyRankUi::kRank, MyRankUi::kValue}, "-", "-"},
        {"second place", 0, {{0, 2}}, {MyRankUi::kSecond, MyRankUi::kValue}, "2", "777"},
        {"fourth place", 1, {{1, 4}}, {MyRankUi::kRank, MyRankUi::kValue}, "4", "777"},
        {"the other race's list", 2, {{2, 1}}, {MyRankUi::kOtherRace}, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The own rows are in place before the window opens and use kind 12, the kind it opens
        // with. A row of another kind would not be found for the own line.
        OwnRows(c.own, 12);
        CWndRanking* window = Open(c.race);
        ASSERT_NE(window, nullptr);
        Deliver(2768, Answer(1, 12, c.race, {{1, "Ann"}}), &m_self);
        EXPECT_EQ(Listed(window), std::vector<std::string>{"Ann"}) << "the list fills in every case";
        CTabRankingChar* page = CTabRankingChar::GetInstance();
        ASSERT_NE(page, nullptr);
        MyRankUi* ui = page->GetMyRankUi();
        ASSERT_NE(ui, nullptr);
        for (int n = 0; n < MyRankUi::kCount; ++n) {
            // These nodes depend on tier data that the test does not load, so their visibility is
            // left unchecked.
            if (n >= MyRankUi::kLevel && n <= MyRankUi::kClass) continue; // the tier's part: no tier table here
            const bool expected = std::find(c.shown.begin(), c.shown.end(), n) != c.shown.end();
            // A node missing from the layout counts as hidden, so the check fails only if that
            // node was expected to show.
            EXPECT_EQ(ui->nodes[static_cast<size_t>(n)] && ui->nodes[static_cast<size_t>(n)]->isVisible(), expected)
                << n;
        }
        // The text is checked apart from visibility. In second place the mark is shown and kRank
        // is hidden, yet this label still reads "2". For the other race's list both labels are
        // empty, although an own row of rank 1 was delivered.
        EXPECT_EQ(umbtest::LabelControlText(page, 1407), c.rank);
        EXPECT_EQ(umbtest::LabelControlText(page, 1404), c.value);
        window->Delete();
        // Waits until the instance is gone, so that the next case opens a new window and does not
        // meet the old one.
        Until([] { return CWndRanking::GetInstance() == nullptr; });
    }
}

TEST_F(RankingWindow, TitlesFollowTheRaceAndTheTierTabAsksForTheTierRanking) {
    ConnectGame();
    const struct {
        int race;
        const char* title;
    } titles[] = {{1, "슬레이어 랭킹"}, {2, "뱀파이어 랭킹"}, {0, "종합 랭킹"}};
    for (const auto& t : titles) {
        CWndRanking* window = Open(t.race);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(umbtest::LabelControlText(window, CWndRanking::kTitle), t.title);
        window->Delete();
        Until([] { return CWndRanking::GetInstance() == nullptr; });
    }
    // The three requests are read together after the loop, in the order the windows opened. All
    // carry key 0, since no list was answered in between.
    EXPECT_EQ(Sent(),
              (SentPackets{{2768, {0, 0, 0, 0, 12, 1}}, {2768, {0, 0, 0, 0, 12, 2}}, {2768, {0, 0, 0, 0, 12, 0}}}));

    CWndRanking* window = Open(1);
    ASSERT_NE(window, nullptr);
    window->SelectTierRank();
    EXPECT_NE(CTabRankingPvp::GetInstance(), nullptr) << "the PvP page shows";
    // The tier ranking is kind 31. The race chosen at opening stays, so the next request ends in
    // 31, 1.
    EXPECT_EQ(window->GetCurRankingType(), 31);
    EXPECT_EQ(Sent(), (SentPackets{{2768, {0, 0, 0, 0, 12, 1}}, {2768, {0, 0, 0, 0, 31, 1}}}));
    Deliver(2768, Answer(3, 31, 1, {{2, "Tia", 5, 0}, {1, "Uma"}}), &m_self);
    EXPECT_EQ(Listed(window), (std::vector<std::string>{"Uma", "Tia"}));
}

TEST_F(RankingWindow, ARowWritesItsPlaceAndFullValueAndStaysHiddenWithoutItsTier) {
    CWndRanking* window = Open(0);
    ASSERT_NE(window, nullptr);
    CTabRankingChar* page = CTabRankingChar::GetInstance();
    ASSERT_NE(page, nullptr);
    auto* list = dynamic_cast<CListControl*>(page->GetNodeAt(CTabRanking::kList));
    ASSERT_NE(list, nullptr);
    const struct {
        int rank;
        // The larger value does not fit a signed 32-bit number, and the label must show all ten
        // digits, neither shortened nor negative.
        uint64_t value;
        const char* place;
        const char* shown;
    } rows[] = {{2, 5, "2", "5"}, {4, 3000000000ULL, "4", "3000000000"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.rank);
        CPanelRankingList* row = CPanelRankingList::create();
        ASSERT_NE(list->AddPanelFrameEx(row, r.rank, false), nullptr);
        CRankingInfo record;
        record.m_nRank = r.rank;
        record.m_nValue = r.value;
        record.m_nTierGroup = 77; // no tier of that group: the row stays hidden
        // The record is handed over directly, so no server answer or sorting is involved. The
        // labels receive their text even though the row ends up hidden, which is why text and
        // visibility are checked separately.
        row->SetRankingData(&record);
        EXPECT_EQ(umbtest::LabelControlText(row, CPanelRankingList::kPlace), r.place);
        EXPECT_EQ(umbtest::LabelControlText(row, CPanelRankingList::kValue), r.shown);
        // Rank 2 lies within the first three places and rank 4 beyond them; in both cases the
        // medals stay hidden along with the labels.
        for (int id : {CPanelRankingList::kMedal1, CPanelRankingList::kMedal2, CPanelRankingList::kMedal3,
                       CPanelRankingList::kPlace, CPanelRankingList::kValue, CPanelRankingList::kName,
                       CPanelRankingList::kClass})
            EXPECT_FALSE(umbtest::NodeVisible(row, id)) << id;
    }
}
