// The community window: the friend page in the list's stored order, the request page with refuse-all and
// accept-all, the suggestion page asked for on its first selection, and the friend rows' buttons, as the
// game server receives their requests.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "controls/LabelControl.h"
#include "controls/ListControl.h"
#include "controls/TabControl.h"
#include "social/Friends.h"
#include "social/NetMsgFriend.h"
#include "social/WndCommunityWindow.h"
#include "social/sent_packets.h"
#include "social/social_stage.h"
#include "support/CommunityLayouts.h"
#include "support/MailLayouts.h"
#include "support/WindowProbe.h"
#include "ui/Badge.h"
#include "ui/CheckControl.h"
#include "ui/WndAlert.h"

using namespace nettest;
using namespace socialtest;

namespace {

// Drives the community window on a test stage and compares three things: the rows it shows, the
// texts of its labels and the packets the game server receives. Each test puts entries into the
// CFriends singleton before the window opens. Touches then go through TapTab() or a page's or
// row's click handler, and the server's answers come in through Deliver(). Sent() returns what has
// reached the server since it was last called, so the steps of a test have to keep their order.
// The window and the singleton are destroyed after each test, so no list carries over.
CFriends::Friend Entry(uint64_t id, const std::string& name, bool online) {
    CFriends::Friend entry;
    entry.nId = id;
    entry.strName = name;
    entry.nLevel = 30;
    entry.bOnline = online;
    entry.nBattleValue = 1234567;
    return entry;
}

// Only the id, name and level are set; the other fields keep the struct's defaults.
CFriends::RequireFriendInfo Request(uint64_t id, const std::string& name) {
    CFriends::RequireFriendInfo request;
    request.nId = id;
    request.strName = name;
    request.nLevel = 12;
    return request;
}

// Adds the community layouts, their images and a reader of sent packets to SocialStage. Tests that
// call Sent() connect the game server first with ConnectGame().
class CommunityTest : public SocialStage {
protected:
    // The window goes first, while the friend list behind its pages still exists, and the base
    // stage goes last. The null check is needed because some tests have closed the window
    // themselves.
    void TearDown() override {
        if (CWndCommunityWindow* window = CWndCommunityWindow::GetInstance()) window->Delete();
        CFriends::DestroyInstance();
        SocialStage::TearDown();
    }
    std::vector<umbtest::UiWindow> Layouts() const override { return umbtest::CommunityLayouts(); }
    // The images are the ones made for the mail layouts, so a change to MailImages() reaches these
    // tests too.
    std::map<std::string, std::string> StageFiles() const override { return umbtest::MailImages(); }

    // EXPECT_NE does not end the test, so this can return null. Callers assert either the window
    // or the page instance before they go on.
    CWndCommunityWindow* Open() {
        auto* window = dynamic_cast<CWndCommunityWindow*>(OPEN_UIFRAME("CWndCommunityWindow", 0, true, true));
        EXPECT_NE(window, nullptr);
        return window;
    }
    // A touch of a tab: the group selects it (its page made on the first selection), then the window
    // hears of it.
    static void TapTab(CWndCommunityWindow* window, int id) {
        // The friend tab serves as the handle to its group: CheckBtnState() is called on it
        // whichever tab id is touched.
        if (auto* group = dynamic_cast<CTabControl*>(window->GetNodeAt(CWndCommunityWindow::kTabFriend)))
            group->CheckBtnState(id);
        window->OnButtonClickFunc(id);
    }
    // The reader gets Until() as its way of waiting, so the stage keeps running while packets are
    // on their way. A packet is reported once: after a call that returned 543 and 1120, the next
    // one returns just the 936 sent since.
    SentPackets Sent() {
        return m_sent.Next(game, [this](const std::function<bool()>& done) { return Until(done); });
    }
    // Keeps the order of the rows, so comparing the result checks the sorting as well as the
    // content.
    static std::vector<std::string> Names(const std::vector<CPanelFriend*>& rows) {
        std::vector<std::string> names;
        for (const CPanelFriend* row : rows) names.push_back(row->GetName());
        return names;
    }
    // The friends "Ann" (online), "Bo" (offline), an enemy, a mercenary-only entry and "Cy" (online),
    // stored in that order.
    static void FiveEntries() {
        // Five entries are stored but three are listed friends: Ann, Bo and Cy. Tests that count
        // rows rely on this difference.
        CFriends* friends = CFriends::GetInstance();
        friends->AddFriend(Entry(1, "Ann", true));
        friends->AddFriend(Entry(2, "Bo", false));
        // The enemy is online, so when it is missing from a page the reason is its kind and not
        // its online state. The same goes for the mercenary entry below.
        CFriends::Friend enemy = Entry(3, "Foe", true);
        enemy.bEnemy = true;
        friends->AddFriend(enemy);
        CFriends::Friend hired = Entry(4, "Hired", true);
        hired.bMercenary = hired.bMercenaryOnly = true;
        friends->AddFriend(hired);
        friends->AddFriend(Entry(5, "Cy", true));
    }

    // Remembers between calls which packets were already handed out, so one reader has to serve
    // the whole test.
    SentReader m_sent;
};

} // namespace

// The label reads rows shown / friends listed. With five stored entries the enemy and the
// mercenary drop out, which gives 3 / 3; ticking the box also drops the offline Bo, which gives 2
// / 3.
TEST_F(CommunityTest, TheFriendPageListsFriendsInStoredOrderAndCountsThem) {
    FiveEntries();
    CWndCommunityWindow* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetCurrentTab(), CWndCommunityWindow::kTabFriend);
    CTabCommunityFriend* page = CTabCommunityFriend::GetInstance();
    ASSERT_NE(page, nullptr);
    auto* check = dynamic_cast<CCheckControl*>(page->GetNodeAt(CTabCommunityFriend::kOnlineOnly));
    ASSERT_NE(check, nullptr);
    const struct {
        bool onlineOnly;
        std::vector<std::string> rows;
        const char* label;
    } cases[] = {
        {false, {"Ann", "Bo", "Cy"}, "3 / 3"},
        {true, {"Ann", "Cy"}, "2 / 3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // SetCheck() changes the box and the click handler then refills the page from it, so the
        // box has to be set before the handler is called.
        check->SetCheck(c.onlineOnly);
        page->OnButtonClickFunc(CTabCommunityFriend::kOnlineOnly);
        EXPECT_EQ(Names(page->GetRows()), c.rows);
        EXPECT_EQ(umbtest::LabelControlText(page, CTabCommunityFriend::kCount), c.label);
    }
    // Nobody logged in, the check on: an empty page out of all listed friends.
    for (CFriends::Friend& entry : CFriends::GetInstance()->GetFriendList()) entry.bOnline = false;
    // The entries were changed directly in the list, so the page has to be told to refresh. The
    // second number stays 3 because it does not depend on who is online.
    page->UpdateStatus();
    EXPECT_TRUE(page->GetRows().empty());
    EXPECT_EQ(umbtest::LabelControlText(page, CTabCommunityFriend::kCount), "0 / 3");
}

// Looks first at rows the friend page made itself, then fills new rows by hand as a friend, a
// suggestion and a request, to compare which buttons each kind shows.
TEST_F(CommunityTest, RowsShowTheirKindsButtonsOnlineStateAndBattlePower) {
    CFriends* friends = CFriends::GetInstance();
    CFriends::Friend away = Entry(2, "Bo", false);
    // A zone is stored for an offline friend and the battle value is 0. Neither may appear as a
    // number: the zone label shows the offline text and the power label a dash.
    away.nZoneId = 7;
    away.nBattleValue = 0;
    friends->AddFriend(Entry(1, "Ann", true));
    friends->AddFriend(away);
    // A pending request must not add a row to the friend page, which is why two rows are expected
    // below and not three.
    friends->AddRequireFriendInfo(Request(9, "Req"));
    Open();
    CTabCommunityFriend* page = CTabCommunityFriend::GetInstance();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->GetRows().size(), 2u);
    // Rows stand in stored order, so index 0 is Ann and index 1 is Bo.
    CPanelFriend* online = page->GetRows()[0];
    CPanelFriend* offline = page->GetRows()[1];
    EXPECT_EQ(umbtest::LabelControlText(online, CPanelFriend::kLevel), "Lv.30");
    // Entry() stores 1234567, and the label groups it by thousands.
    EXPECT_EQ(umbtest::LabelControlText(online, CPanelFriend::kPower), "1,234,567");
    EXPECT_EQ(umbtest::LabelControlText(online, CPanelFriend::kZone), "");
    EXPECT_EQ(umbtest::LabelControlText(offline, CPanelFriend::kPower), "-");
    EXPECT_EQ(umbtest::LabelControlText(offline, CPanelFriend::kZone), "미접속") << "even with a zone stored";
    auto colour = [](CPanelFriend* row, int id) {
        auto* label = dynamic_cast<CLabelControl*>(row->GetNodeAt(static_cast<unsigned>(id)));
        return label ? label->GetColor() : plat::core::Color3B(0, 0, 0);
    };
    EXPECT_EQ(colour(offline, CPanelFriend::kName), plat::core::Color3B(180, 180, 180));
    // The online colour is only required to differ from the offline grey, so it can be changed
    // without touching this test.
    EXPECT_NE(colour(online, CPanelFriend::kName), plat::core::Color3B(180, 180, 180));

    CFriends::FriendsSuggestInfo suggestion;
    suggestion.nId = 8;
    suggestion.strName = "Sug";
    // Each kind lists the buttons that have to be visible; a button that is not listed has to be
    // hidden.
    const struct {
        const char* what;
        std::function<void(CPanelFriend*)> fill;
        std::vector<int> shown;
    } kinds[] = {
        {"a friend",
         [](CPanelFriend* row) {
             // This friend is a local that is gone once the lambda returns. The row is examined
             // after that, so what it shows must not depend on the pointer.
             CFriends::Friend f = Entry(1, "Ann", true);
             row->SetFriend(&f);
         },
         {CPanelFriend::kInvite, CPanelFriend::kInfo, CPanelFriend::kDelete}},
        {"a suggestion",
         [&](CPanelFriend* row) { row->SetFriendSuggestInfo(&suggestion); },
         {CPanelFriend::kInfo, CPanelFriend::kAsk}},
        {"a request",
         [](CPanelFriend* row) {
             CFriends::RequireFriendInfo r = Request(9, "Req");
             row->SetFriendRequireInfo(&r);
         },
         {CPanelFriend::kInfo, CPanelFriend::kAccept, CPanelFriend::kRefuse}},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.what);
        auto* list = dynamic_cast<CListControl*>(page->GetNodeAt(CTabCommunityFriend::kList));
        ASSERT_NE(list, nullptr);
        // Each kind gets a new row, so a button made visible by one fill cannot carry over into
        // the next.
        CPanelFriend* row = CPanelFriend::create();
        ASSERT_NE(list->AddPanelFrameEx(row, 50, false), nullptr);
        kind.fill(row);
        // Goes through all seven buttons and not just the expected ones, so an extra visible
        // button fails too. kHidden is in no kind's list and therefore has to stay invisible for
        // all three.
        for (int id : {CPanelFriend::kHidden, CPanelFriend::kInvite, CPanelFriend::kInfo, CPanelFriend::kDelete,
                       CPanelFriend::kAsk, CPanelFriend::kAccept, CPanelFriend::kRefuse}) {
            const bool expected = std::find(kind.shown.begin(), kind.shown.end(), id) != kind.shown.end();
            EXPECT_EQ(umbtest::NodeVisible(row, id), expected) << id;
        }
        // Only the friend kind begins with kInvite. Its zone and colour were covered above, where
        // they depend on the online state.
        if (kind.shown[0] == CPanelFriend::kInvite) continue;
        // Suggestions and requests always show as online, with no zone.
        EXPECT_EQ(umbtest::LabelControlText(row, CPanelFriend::kZone), "");
        EXPECT_NE(colour(row, CPanelFriend::kName), plat::core::Color3B(180, 180, 180));
    }
}

// Follows each button of a friend's row to the server. Deleting is the one that puts a question in
// between, so it is tried with No, with Yes and with the window closed before an answer.
TEST_F(CommunityTest, RowButtonsSendTheirRequestsAndDeletingAsksFirst) {
    ConnectGame();
    // Declared to the scripted server before the invite button sends its 543.
    game.setClientPlainCodes({543});
    CFriends::GetInstance()->AddFriend(Entry(0x21, "Ann", true));
    CFriends::GetInstance()->AddFriend(Entry(0x22, "Bo", true));
    Open();
    CTabCommunityFriend* page = CTabCommunityFriend::GetInstance();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->GetRows().size(), 2u);
    page->GetRows()[0]->OnButtonClickFunc(CPanelFriend::kInvite);
    page->GetRows()[0]->OnButtonClickFunc(CPanelFriend::kInfo);
    // The two buttons name the same friend differently: the invitation is a typed slash command
    // with the name, the information request carries the id 0x21.
    EXPECT_EQ(Sent(), (SentPackets{{543, Body().str("/파티초청 Ann")}, {1120, Body().u64(0x21)}}));

    // No: nothing. Yes: 936 and the row leaves at once.
    page->GetRows()[1]->OnButtonClickFunc(CPanelFriend::kDelete);
    EXPECT_EQ(umbtest::AlertText(), "Bo를 목록에서 제거하시겠습니까?");
    Press(1449);
    EXPECT_EQ(page->GetRows().size(), 2u);
    page->GetRows()[1]->OnButtonClickFunc(CPanelFriend::kDelete);
    Press(CWndAlert::ALERT_YES);
    EXPECT_EQ(Names(page->GetRows()), std::vector<std::string>{"Ann"});
    // One 936 although the question was asked twice, which shows that the first answer sent
    // nothing.
    EXPECT_EQ(Sent(), (SentPackets{{936, Body().str("Bo").b(false)}}));
    Deliver(936, Body().u64(0x22)); // the later answer finds nothing
    EXPECT_EQ(Names(page->GetRows()), std::vector<std::string>{"Ann"});

    // Closing the window with the question open closes the question; nothing is sent.
    page->GetRows()[0]->OnButtonClickFunc(CPanelFriend::kDelete);
    ASSERT_NE(CWndAlert::GetInstance(), nullptr);
    CWndCommunityWindow::GetInstance()->Delete();
    // The question does not have to vanish within the Delete() call, so the stage runs until it is
    // gone.
    Until([] { return CWndAlert::GetInstance() == nullptr; });
    EXPECT_EQ(CWndAlert::GetInstance(), nullptr);
    EXPECT_EQ(Sent(), SentPackets{});
    // Ann is still stored: an unanswered question deletes nobody.
    EXPECT_EQ(CFriends::GetInstance()->GetFriendList().size(), 1u);
}

// The two bulk buttons work differently. Refuse-all sends one 935 per request and leaves the list
// alone until the answers come; accept-all sends a single 934 and empties the list without
// waiting.
TEST_F(CommunityTest, RequestsAreRefusedOneByOneAndAcceptedInOneMessage) {
    ConnectGame();
    CFriends* friends = CFriends::GetInstance();
    friends->AddRequireFriendInfo(Request(0x31, "Ra"));
    friends->AddRequireFriendInfo(Request(0x32, "Rb"));
    CWndCommunityWindow* window = Open();
    ASSERT_NE(window, nullptr);
    // Returns -1 when there is no tab or no badge, so the 0 expected later means a badge that is
    // there and counts nothing.
    auto badge = [window] {
        auto* tab = dynamic_cast<CTabControl*>(window->GetNodeAt(CWndCommunityWindow::kTabRequest));
        return tab && tab->GetBadge() ? tab->GetBadge()->GetCount() : -1;
    };
    EXPECT_EQ(badge(), 1) << "one badge for any number of requests";
    TapTab(window, CWndCommunityWindow::kTabRequest);
    CTabCommunityFriendRequest* page = CTabCommunityFriendRequest::GetInstance();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetRowCount(), 2);
    EXPECT_EQ(umbtest::LabelControlText(page, CTabCommunityFriendRequest::kCount), "2 / 10");

    page->OnButtonClickFunc(CTabCommunityFriendRequest::kRefuseAll);
    EXPECT_EQ(Sent(), (SentPackets{{935, Body().str("Ra")}, {935, Body().str("Rb")}}));
    EXPECT_EQ(friends->GetRequireList().size(), 2u) << "the answers remove them";
    // The last argument is the player's own object; a 935 delivered without it removes nothing.
    Deliver(935, Body().u64(0x31), &m_self);
    EXPECT_EQ(page->GetRowCount(), 1);
    EXPECT_EQ(umbtest::LabelControlText(page, CTabCommunityFriendRequest::kCount), "1 / 10");

    friends->AddRequireFriendInfo(Request(0x33, "Rc"));
    page->OnButtonClickFunc(CTabCommunityFriendRequest::kAcceptAll);
    // Rb is still stored because only Ra's refusal was answered, so it goes out together with the
    // new Rc. The body is the number of requests, then for each a name and two false flags.
    EXPECT_EQ(Sent(), (SentPackets{{934, Body().u8(2).str("Rb").b(false).b(false).str("Rc").b(false).b(false)}}));
    EXPECT_TRUE(friends->GetRequireList().empty());
    EXPECT_EQ(page->GetRowCount(), 0);
    EXPECT_EQ(badge(), 0);

    // A full friend list: nothing sent, the requests still emptied.
    for (int i = 0; i < CFriends::kFriendMax; ++i) friends->AddFriend(Entry(0x1000 + i, "F" + std::to_string(i), true));
    friends->AddRequireFriendInfo(Request(0x34, "Rd"));
    // Builds the rows again so that the page shows Rd before the button is pressed.
    page->MakeRequestFriendList();
    page->OnButtonClickFunc(CTabCommunityFriendRequest::kAcceptAll);
    // Removes the box a full friend list may have put up, so that it does not stay over the stage
    // during the steps below.
    ClearAlert();
    EXPECT_EQ(Sent(), SentPackets{});
    EXPECT_TRUE(friends->GetRequireList().empty());
    EXPECT_EQ(page->GetRowCount(), 0);
}

// Follows the suggestion page from the request 940 through the answer to asking one player.
// Selecting the tab asks the server, but touching it again while it is selected does not.
TEST_F(CommunityTest, SuggestionsAreAskedForOnceAndLeaveOutFriendsAndAskedPlayers) {
    ConnectGame();
    CFriends::GetInstance()->AddFriend(Entry(0x41, "Pal", true));
    CWndCommunityWindow* window = Open();
    ASSERT_NE(window, nullptr);
    TapTab(window, CWndCommunityWindow::kTabSuggest);
    TapTab(window, CWndCommunityWindow::kTabSuggest);
    EXPECT_EQ(Sent(), (SentPackets{{940, {}}})) << "the second touch of the same tab asks nothing";
    CTabCommunityFriendRecommend* page = CTabCommunityFriendRecommend::GetInstance();
    ASSERT_NE(page, nullptr);

    Body answer;
    answer.i32(3);
    // Pal has both the id and the name of the stored friend, and stands in the middle, so leaving
    // that entry out must not disturb the one after it. Three entries less Pal give two rows.
    for (const auto& [id, name] :
         std::vector<std::pair<uint64_t, std::string>>{{0x51, "Sa"}, {0x41, "Pal"}, {0x52, "Sb"}})
        answer.u64(id).str(name).u8(2).u8(0).u16(40).i32(900);
    Deliver(940, answer);
    EXPECT_EQ(page->GetRowCount(), 2) << "a friend's name is left out";
    EXPECT_EQ(umbtest::LabelControlText(page, CTabCommunityFriendRecommend::kCount), "2 / 5");

    // A row's ask button: 933, then the row leaves.
    CNetMsgFriend::GetInstance()->SendFriendsRequireAddUserNoAlert("Sb");
    // The row is gone although no answer to the 933 has been delivered, so the client removes it
    // on its own.
    EXPECT_EQ(page->GetRowCount(), 1);
    EXPECT_EQ(umbtest::LabelControlText(page, CTabCommunityFriendRecommend::kCount), "1 / 5");
    EXPECT_EQ(Sent(), (SentPackets{{933, Body().str("Sb")}}));

    // Back to the friends and again to the suggestions: asked anew, the old rows cleared first.
    TapTab(window, CWndCommunityWindow::kTabFriend);
    TapTab(window, CWndCommunityWindow::kTabSuggest);
    // The new answer has not been delivered yet, so a row here could only be Sa left from the
    // first list.
    EXPECT_EQ(page->GetRowCount(), 0);
    EXPECT_EQ(Sent(), (SentPackets{{940, {}}}));
}

// A friend update opens the window when it is closed and refreshes it when it is open. Opening and
// closing must also balance the zone's visible count.
TEST_F(CommunityTest, TheFriendUpdateOpensTheWindowAndTheZoneHidesWhileItIsOpen) {
    FiveEntries();
    ASSERT_EQ(CWndCommunityWindow::GetInstance(), nullptr);
    // Kept as a starting value, so the test depends only on the change and not on how many times
    // the stage already shows the zone.
    const int shown = CRootLayer::GetZoneVisibleCount();
    // One entry: id 2, which is Bo, level 31, zone 4, last connect 0 and battle power 10.
    Deliver(2902, Body().u16(1).u64(2).u8(31).u16(4).i64(0).i32(10));
    CWndCommunityWindow* window = CWndCommunityWindow::GetInstance();
    ASSERT_NE(window, nullptr);
    CTabCommunityFriend* page = CTabCommunityFriend::GetInstance();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Names(page->GetRows()), (std::vector<std::string>{"Ann", "Bo", "Cy"}));
    EXPECT_EQ(umbtest::LabelControlText(page, CTabCommunityFriend::kCount), "3 / 3");
    EXPECT_EQ(CRootLayer::GetZoneVisibleCount(), shown - 1);
    // A second update while the window is open shows the new level at once.
    Deliver(2902, Body().u16(1).u64(1).u8(44).u16(4).i64(0).i32(10));
    // The same pointer as before: the second update uses the open window and does not make
    // another.
    ASSERT_EQ(CWndCommunityWindow::GetInstance(), window);
    // Fetched again after the update, so the test does not rely on the page object having stayed
    // the same.
    page = CTabCommunityFriend::GetInstance();
    ASSERT_NE(page, nullptr);
    ASSERT_FALSE(page->GetRows().empty());
    EXPECT_EQ(umbtest::LabelControlText(page->GetRows()[0], CPanelFriend::kLevel), "Lv.44");
    window->Delete();
    // The zone count is compared only after the window instance has gone, since closing may take
    // some frames.
    Until([] { return CWndCommunityWindow::GetInstance() == nullptr; });
    EXPECT_EQ(CRootLayer::GetZoneVisibleCount(), shown);
}
