// The auction's purchase page against a scripted server that answers every list request with its list
// and 1795 false: the category tree by id path, sorts that cycle, the grade filter, the name search of
// two characters or more, the page buttons, and the sale rows with their prices per piece and times.
#include "auction_fixture.h"

#include <atomic>

#include "controls/LabelControl.h"
#include "controls/ListControl.h"
#include "controls/PanelControl.h"
#include "core/ServerClock.h"
#include "maps/ValueControls.h"
#include "shop/TabAuctionPurchase.h"
#include "shop/WndAuction.h"
#include "ui/ComboControl.h"
#include "ui/EditControl.h"

using namespace auctiontest;
using umbtest::AuctionSale;

namespace {

// One list request as the server read it.
struct ListRequest {
    // One type covers both kinds of request: a name request leaves the key at zeros and all false,
    // a category request leaves the name empty, so comparing the fields also tells the kinds
    // apart.
    int key[4] = {};
    bool all = false;
    int page = 0;
    bool check = false;
    int sort = 0, grade = 0;
    std::string name; // a name request
    bool operator==(const ListRequest& o) const {
        return std::equal(std::begin(key), std::end(key), std::begin(o.key)) && all == o.all && page == o.page &&
               check == o.check && sort == o.sort && grade == o.grade && name == o.name;
    }
};
std::ostream& operator<<(std::ostream& out, const ListRequest& r) {
    return out << "{" << r.key[0] << "," << r.key[1] << "," << r.key[2] << "," << r.key[3] << " all " << r.all
               << " page " << r.page << " check " << r.check << " sort " << r.sort << " grade " << r.grade << " '"
               << r.name << "'}";
}
// Fills only the first two key parts; the other two stay 0, so a request that sent more of a path
// would not match.
ListRequest Category(int k1, int k2, bool all, int page, int sort = 0, int grade = 0, bool check = false) {
    ListRequest r;
    r.key[0] = k1;
    r.key[1] = k2;
    r.all = all;
    r.page = page;
    r.sort = sort;
    r.grade = grade;
    r.check = check;
    return r;
}
ListRequest Name(const std::string& name, int page, int sort = 0, int grade = 0) {
    ListRequest r;
    r.name = name;
    r.page = page;
    r.sort = sort;
    r.grade = grade;
    return r;
}

class AuctionPurchaseTest : public AuctionTest {
protected:
    void SetUp() override {
        AuctionTest::SetUp();
        // Each list request: the gate opens, then a page of two potions out of `m_nPages` pages.
        for (uint16_t code : {CNetMsgAuction::kList, CNetMsgAuction::kNameList})
            game.setResponder(code, [this](const umbtest::NetPacket&) {
                // In a sale the fields are listing id, price, end time and then the item, with its
                // count last. Two sales matter: Answered() waits for exactly two rows.
                const std::vector<AuctionSale> sales = {{101, 10, 0, {1, items::kPotion, 3}},
                                                        {102, 1000, 0, {2, items::kPotion, 7}}};
                // A name request too is answered with kList, so both kinds of search end in the
                // same rows.
                return ScriptedServer::Replies{
                    {CNetMsgAuction::kUse, Body().b(false)},
                    {CNetMsgAuction::kList, umbtest::AuctionListBody(sales, m_nPages.load())}};
            });
    }
    // Decodes what the server received, in the order received() holds it. The two kinds differ
    // only at the front, four integers and a flag against a string; page, check, sort and grade
    // follow in both, and sort and grade take one byte apiece.
    std::vector<ListRequest> Requests() {
        std::vector<ListRequest> out;
        for (const auto& p : game.received()) {
            if (p.code != CNetMsgAuction::kList && p.code != CNetMsgAuction::kNameList) continue;
            umbtest::BodyReader in(p.body);
            ListRequest r;
            if (p.code == CNetMsgAuction::kList) {
                for (int& k : r.key) k = in.ar.GetInt();
                r.all = in.ar.GetBool();
            } else {
                r.name = in.ar.GetString();
            }
            r.page = in.ar.GetInt();
            r.check = in.ar.GetBool();
            r.sort = in.ar.GetByte();
            r.grade = in.ar.GetByte();
            out.push_back(r);
        }
        return out;
    }
    // Frames until the server has `n` list requests and the client read the answer to the last.
    bool Answered(size_t n) {
        // The request count alone turns true before the client has read anything, so the wait also
        // needs the busy flag down and the two rows in place. n is the total since the test began,
        // not the number of new requests.
        return Until([&] {
            return Requests().size() >= n && !Info()->GetUseAuction() && Page() && Page()->GetRows().size() == 2;
        });
    }
    static CTabAuctionPurchase* Page() { return CTabAuctionPurchase::GetInstance(); }
    static CListControl* Tree() { return dynamic_cast<CListControl*>(Page()->GetNodeAt(CTabAuctionPurchase::kTree)); }
    static std::vector<int> TreeTags() {
        std::vector<int> tags;
        for (plat::scene::Node* row : Tree()->GetListItems()) tags.push_back(row->getTag());
        return tags;
    }
    static std::vector<std::string> TreeTexts() {
        std::vector<std::string> texts;
        for (plat::scene::Node* row : Tree()->GetListItems()) {
            auto* panel = dynamic_cast<CPanelControl*>(row);
            CFrameLayer* frame = panel ? panel->GetFrameLayer() : nullptr;
            // A row without the panel, frame or label yields "?", so a broken layout shows up as a
            // text mismatch rather than a null access.
            auto* label = frame ? dynamic_cast<CLabelControl*>(frame->GetNodeAt(1371)) : nullptr;
            texts.push_back(label ? label->GetString() : "?");
        }
        return texts;
    }
    // Select takes a position, while the tests name rows by tag; positions shift as categories
    // open and close.
    static void TouchTree(int tag) { Tree()->Select(Tree()->GetItemOrderAt(tag)); }
    static void Press(int id) {
        CEvent press(id);
        Page()->OnControlEventHandler(&press);
    }
    // The result follows the order of kMarks, so expected lists must too: 1548 comes before 1518.
    static std::vector<int> MarksShown() {
        std::vector<int> shown;
        for (int id : CTabAuctionPurchase::kMarks)
            if (Page()->GetNodeAt(static_cast<unsigned>(id))->isVisible()) shown.push_back(id);
        return shown;
    }
    static void Type(const std::string& text) {
        dynamic_cast<CEditControl*>(Page()->GetNodeAt(CTabAuctionPurchase::kEdit))->SetString(text);
    }
    static std::string Text(CFrameLayer* window, int id) {
        auto* label = dynamic_cast<CLabelControl*>(window->GetNodeAt(static_cast<unsigned>(id)));
        // "?" keeps a missing label apart from one that is shown empty, which the checks of the
        // time text rely on.
        return label ? label->GetString() : "?";
    }
    static bool Shown(CFrameLayer* window, int id) { return window->GetNodeAt(static_cast<unsigned>(id))->isVisible(); }

    std::atomic<int> m_nPages{3};
};

TEST_F(AuctionPurchaseTest, TheTreeSortsFiltersAndNameSearchSendWhatThePageShows) {
    ConnectGame();
    ASSERT_NE(OPEN_UIFRAME("CWndAuction"), nullptr);
    ASSERT_NE(Page(), nullptr);
    // Opening touches the first category: its request, and its second-level rows below it.
    ASSERT_TRUE(Answered(1));
    EXPECT_EQ(TreeTags(), (std::vector<int>{1, 30012, 30013, 2, 0}));
    EXPECT_EQ(TreeTexts(), (std::vector<std::string>{"무기", "한손검", "양손검", "방어구", "전체"}));

    // Tag 30013 goes out as key 1, 13, as the second expected request shows.
    TouchTree(30013);
    ASSERT_TRUE(Answered(2));
    // The marks for sort codes 2, 1 and 0, in the order three presses reach them: 2 shows 1549, 1
    // shows 1550, and 0 shows 1548 and 1518 together.
    const std::vector<int> marks[] = {{1549}, {1550}, {1548, 1518}};
    for (int i = 0; i < 3; ++i) {
        Press(CTabAuctionPurchase::kSortPrice);
        EXPECT_EQ(Page()->GetSortCode(), 2 - i);
        EXPECT_EQ(MarksShown(), marks[i]) << "no sort shows the count marks";
        ASSERT_TRUE(Answered(static_cast<size_t>(3 + i)));
    }
    Press(CTabAuctionPurchase::kSortCount);
    EXPECT_EQ(MarksShown(), (std::vector<int>{1548}));
    ASSERT_TRUE(Answered(6));
    Press(CTabAuctionPurchase::kSortPrice);
    EXPECT_EQ(MarksShown(), (std::vector<int>{1549})) << "from the count cycle, price starts at 2";
    ASSERT_TRUE(Answered(7));
    // The pick of 3 arrives as grade 3 and stays in the later requests, even when the category
    // changes or a name is searched.
    CEvent grade(3, Page()->GetGradeCombo(), CComboControl::kEventPicked);
    Page()->OnComboBoxLinstner(&grade);
    ASSERT_TRUE(Answered(8));
    TouchTree(0);
    ASSERT_TRUE(Answered(9));
    EXPECT_EQ(TreeTags(), (std::vector<int>{1, 2, 0})) << "the row of id 0 opens no rows and closes the open one";
    // Nothing to wait for here: the tenth request being the name search is what shows that this
    // touch sent nothing.
    TouchTree(0);
    EXPECT_EQ(Page()->GetOpenCategory(), -1) << "a second touch closes it and sends nothing";

    // The name search: one character is refused with a box and sends nothing; two go.
    Type("검");
    // One Hangul syllable takes more than one byte, so the limit has to count characters and not
    // bytes.
    Press(CTabAuctionPurchase::kSearch);
    ASSERT_NE(CWndAlert::GetInstance(), nullptr);
    EXPECT_EQ(CWndAlert::GetInstance()->GetText(), "아이템명을 2자 이상 입력해 주세요");
    ClearAlert();
    Type("검사");
    Press(CTabAuctionPurchase::kSearch);
    ASSERT_TRUE(Answered(10));
    EXPECT_TRUE(Page()->IsNameSearch());
    EXPECT_EQ(TreeTags(), (std::vector<int>{1, 2, 0})) << "the search rebuilds the tree";
    // A filter change in name mode resends the name on page 1.
    Press(CTabAuctionPurchase::kCheck);
    ASSERT_TRUE(Answered(11));

    // The whole history is compared, so an extra request from the refused search or the second
    // touch of row 0 would fail it. Entries 3 to 5 are the price cycle, the sixth is the count
    // sort with code 4, and the last two are equal, check included.
    const std::vector<ListRequest> expected = {Category(1, 0, false, 1),      Category(1, 13, false, 1),
                                               Category(1, 13, false, 1, 2),  Category(1, 13, false, 1, 1),
                                               Category(1, 13, false, 1, 0),  Category(1, 13, false, 1, 4),
                                               Category(1, 13, false, 1, 2),  Category(1, 13, false, 1, 2, 3),
                                               Category(0, 0, true, 1, 2, 3), Name("검사", 1, 2, 3),
                                               Name("검사", 1, 2, 3)};
    EXPECT_EQ(Requests(), expected);
}

TEST_F(AuctionPurchaseTest, ThePageButtonsFollowTheAnswerAndTheGateDropsWhileBusy) {
    // Without a responder the server still records the request but answers nothing, which leaves
    // the client busy after opening.
    game.setResponder(CNetMsgAuction::kList, nullptr);
    ConnectGame();
    ASSERT_NE(OPEN_UIFRAME("CWndAuction"), nullptr);
    ASSERT_TRUE(Until([&] { return Requests().size() == 1; }));
    // The server holds its 1795: a second touch sends nothing.
    TouchTree(2);
    EXPECT_EQ(Page()->GetOpenCategory(), 2) << "the page's own state changes";
    // Lifts the busy state by hand; otherwise the press of previous below would be dropped as the
    // touch was.
    Free();
    // An answer of 3 pages after a request for page 5: "3/3", no next, previous asks for page 4.
    Page()->SetRequest(2, 0, 0, 0, false, 5);
    // The label is held to the last page, min(5, 3) = 3, but the stored page stays 5, so previous
    // asks for 5 - 1 = 4.
    Deliver(CNetMsgAuction::kList, umbtest::AuctionListBody({}, 3));
    EXPECT_EQ(Text(Page(), CTabAuctionPurchase::kPageLabel), "3/3");
    EXPECT_TRUE(Shown(Page(), CTabAuctionPurchase::kPrev));
    EXPECT_FALSE(Shown(Page(), CTabAuctionPurchase::kNext));
    Press(CTabAuctionPurchase::kPrev);
    ASSERT_TRUE(Until([&] { return Requests().size() == 2; }));
    EXPECT_EQ(Requests(), (std::vector<ListRequest>{Category(1, 0, false, 1), Category(2, 0, false, 4)}))
        << "the held touch sent nothing; previous asks for the current page - 1";
    Free();
    Deliver(CNetMsgAuction::kList, umbtest::AuctionListBody({}, 1));
    EXPECT_FALSE(Shown(Page(), CTabAuctionPurchase::kPageLabel)) << "no records and one page: no label";
}

TEST_F(AuctionPurchaseTest, RowsShowTotalsPricesPerPieceAndTheTimeLeft) {
    ASSERT_NE(OPEN_UIFRAME("CWndAuction"), nullptr);
    Free();
    // One day, one hour and one minute, plus 30 seconds of slack so that time spent in the test
    // does not push the text down to 0 minutes.
    const unsigned long long later = static_cast<unsigned long long>(client_t()) + 86400 + 3600 + 60 + 30;
    struct Case {
        int price, count;
        unsigned index;
        unsigned long long end;
        const char* total;
        const char* piece;
        bool countShown;
        const char* time;
    };
    // Per piece, 10/3 shows 3.33, 10/4 keeps both decimals as 2.50, an even 10/5 drops them, and
    // 1000/7 = 142.857... rounds up to 142.86. End times 0 and 1 lie long in the past.
    const Case cases[] = {
        {10, 3, items::kPotion, later, "10", "3.33", true, "1일1시간1분"},
        {10, 4, items::kPotion, 0, "10", "2.50", true, ""},
        {10, 5, items::kPotion, 1, "10", "2", true, ""},
        {1000, 7, items::kPotion, 0, "1,000", "142.86", true, ""},
        {2500, 1, items::kSpirit, 0, "2,500", "2,500", false, ""},
    };
    std::vector<AuctionSale> sales;
    // The size is read before the push, so the listing ids run from 1 to 5; the first gives the
    // alert key ending in _1 below.
    for (const Case& c : cases)
        sales.push_back({static_cast<long long>(sales.size() + 1), c.price, c.end, {9, c.index, c.count}});
    Deliver(CNetMsgAuction::kList, umbtest::AuctionListBody(sales, 1));
    ASSERT_EQ(Page()->GetRows().size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(testing::Message() << c.price << " for " << c.count);
        CPanelAuctionPurchase* row = Page()->GetRows()[i];
        EXPECT_EQ(Text(row, CPanelAuctionPurchase::kGoldTotal), c.total);
        EXPECT_EQ(Text(row, CPanelAuctionPurchase::kGoldPiece), c.piece);
        EXPECT_FALSE(Shown(row, CPanelAuctionPurchase::kRubyTotal)) << "gold: the ruby controls stay hidden";
        EXPECT_EQ(Shown(row, CPanelAuctionPurchase::kCount), c.countShown);
        EXPECT_EQ(Text(row, CPanelAuctionPurchase::kTime), c.time) << "a sale already over shows no time left";
    }
    // The buy question is keyed by its listing; reloading the list closes it.
    Page()->GetRows()[0]->OnBnClickedButton1();
    ASSERT_NE(CWndAlert::GetInstance(), nullptr);
    EXPECT_TRUE(CWndAlert::GetInstance()->IsSameKey("CPanelAuctionPurchase_1"));
    EXPECT_EQ(CWndAlert::GetInstance()->GetText(), "아이템명 : " + Page()->GetRows()[0]->GetItem()->GetName(true) +
                                                       "\n가격 : 10골드\n해당 아이템을 구매하시겠습니까?");
    Deliver(CNetMsgAuction::kList, umbtest::AuctionListBody({}, 1));
    stage->Settle();
    EXPECT_EQ(CWndAlert::GetInstance(), nullptr) << "the question went with its row";
}

// Works on plain numbers, with no window. A count of 0 gives the whole price, 7 for 7, rather than
// a division by zero, and the fraction comes back unrounded: 1000/7 leaves 0.857142..., which the
// rows round for display.
TEST(AuctionPricePerPiece, TheWholePartAndTheTwoDecimals) {
    struct Case {
        int price, count;
        unsigned long long whole;
        double fraction;
    } cases[] = {{10, 3, 3, 1.0 / 3}, {10, 4, 2, 0.5}, {10, 5, 2, 0}, {1000, 7, 142, 1000.0 / 7 - 142},
                 {10, 1, 10, 0},      {7, 0, 7, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.price << " for " << c.count);
        unsigned long long whole = 0;
        double fraction = -1;
        CPanelAuctionPurchase::PricePerPiece(c.price, c.count, whole, fraction);
        EXPECT_EQ(whole, c.whole);
        EXPECT_NEAR(fraction, c.fraction, 1e-9);
    }
}

} // namespace
