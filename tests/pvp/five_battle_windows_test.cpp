// The five-battle windows over their layouts, pressed as a player presses them: the lobby's record,
// entries and applications (the requests as the game server receives them, none once the entries are
// used up), the matching window and the mini indicator (members by id or empty circles, the dots, the
// state once the party is complete, which close cancels), the ranking page's rows and own row, the
// reward tiers and the receive button, and the versus screen's places as the loading window builds it.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "controls/LabelControl.h"
#include "controls/ListControl.h"
#include "data/PropManager.h"
#include "features/PropFiveBattleMatch.h"
#include "growth/deliver.h"
#include "login/WndLoading.h"
#include "net/net_road_fixture.h"
#include "platform/scene/menu_item.h"
#include "platform/scene/sprite.h"
#include "pvp/FiveBattleMatchMgr.h"
#include "pvp/NetMsgFiveBattleMatch.h"
#include "pvp/WndFiveBattle.h"
#include "pvp/WndFiveBattleRanking.h"
#include "pvp/WndFiveBattleScreens.h"
#include "support/ArenaLayouts.h"
#include "support/FeatureTableWriter.h"
#include "support/FiveBattleAnswers.h"
#include "support/FiveBattleLayouts.h"
#include "support/LoginLayouts.h"
#include "support/NoticeHook.h"
#include "support/WindowProbe.h"
#include "ui/ButtonControl.h"
#include "ui/RootLayer.h"
#include "world/User2D.h"
#include "world/World.h"
#include "world/Zone2D.h"

using namespace nettest;
using namespace umbtest;

namespace {

using umbtest::ButtonEnabled;
using umbtest::NodeVisible;
using umbtest::PictureWidth;

// Sets only what the windows under test tell players apart by; the other fields keep their
// defaults.
FiveBattlePlayer Fighter(uint64_t id, const std::string& name, uint8_t cls) {
    FiveBattlePlayer player;
    player.user = id, player.name = name, player.cls = cls;
    return player;
}

// Gives the windows what they read besides messages: an active player, an active zone, the class
// table and the battle table. The battle manager, the world, the tables and the notice list are
// shared by the whole process, so SetUp fills them and TearDown empties them again.
class FiveBattleWindowsTest : public NetRoadTest {
protected:
    void SetUp() override {
        NetRoadTest::SetUp();
        CNetMsgFiveBattleMatch::GetInstance()->AddMessage();
        // Ann is class 2 and race 1, a slayer. The tests rely on it for her icon, 32 wide, her
        // class mark and the ranking pages on which she has a row of her own.
        m_player.SetUserId(0x11);
        m_player.SetName("Ann");
        m_player.SetLevel(30);
        m_player.SetClass(2);
        m_player.SetRace(1);
        m_player.ApplyActiveObj();
        m_field.SetInstanceType(1);
        CWorld::GetInstance()->SetActZone(&m_field);
        ASSERT_TRUE(LoadClassRaces(m_dir)); // 1-3 race 1, 6-8 race 2
        LoadTable(5, 5);
        // Takes the place of the on-screen notice and records its text only, so a test can compare
        // what the player would have been told.
        m_notices.emplace([](const std::string& text, plat::core::Color3B, int, plat::core::Color3B, bool, float,
                             bool) { Notices().push_back(text); });
        // The list is a static and still holds what an earlier test recorded.
        Notices().clear();
    }
    void TearDown() override {
        m_notices.reset();
        std::vector<std::string> open;
        // The names are collected first, because deleting frames while walking the frame map could
        // change the map under the loop.
        for (const auto& [name, window] : CRootLayer::GetInstance()->GetFrameMap()) open.push_back(name);
        for (const std::string& name : open) CRootLayer::GetInstance()->DeleteFrame(name.c_str());
        g_FiveBattleMatchMgr.ResetState();
        // The zone and the player are members of the fixture and die with it, so the world and the
        // active object must let go of them here.
        CWorld::GetInstance()->SetActZone(nullptr);
        CObj2D::ClearActiveObj();
        CPropFiveBattleMatch::DestroyInstance();
        CPropManager::DestroyInstance();
        NetRoadTest::TearDown();
    }
    std::vector<UiWindow> Layouts() const override {
        std::vector<UiWindow> windows = FiveBattleLayouts();
        // Of the login layouts only the loading window's is taken, which the versus screen test
        // opens.
        for (const UiWindow& window : LoadingLayouts())
            if (window.id == CWndLoading::kFrameId) windows.push_back(window);
        return windows;
    }
    std::map<std::string, std::string> StageFiles() const override {
        std::map<std::string, std::string> files = ArenaImages();
        // Where both sets hold a file of the same name, the five-battle picture replaces the arena
        // one.
        for (const auto& [name, bytes] : FiveBattleImages()) files[name] = bytes;
        return files;
    }

    // Parties of `players` for both match types; weekly tiers by rank 1 and 3 and the best 10 %,
    // monthly the best 12.5 %.
    void LoadTable(int limit, int players) {
        FiveBattleMatchFile file;
        file.summary.dailyLimit = limit;
        for (int type = 1; type <= 2; ++type) {
            PropFiveBattleMatchInfo party;
            party.players = players;
            file.infos.push_back(party);
        }
        // The first column is the tier's id, the second its kind: 2 weekly, 1 monthly. A tier is
        // bounded either by a rank, in the third column, or by a percentage, in the fifth. The
        // rank 3.9 is deliberate input: the window shows it as 3, so the fraction is cut off and
        // not rounded.
        file.rewards = {{1, 2, 1.0f, 0, 0.0f, 1, 0, 1, 1, ""},
                        {2, 2, 3.9f, 0, 0.0f, 1, 0, 1, 2, ""},
                        {3, 2, 0.0f, 0, 10.0f, 2, 0, 5, 3, ""},
                        {4, 1, 0.0f, 0, 12.5f, 0, 0, 1, 4, ""}};
        m_dir.write("configure/propfivebattlematch.dat", BuildFiveBattleMatchFile(file));
        CPropFiveBattleMatch::GetInstance()->SetFileName("configure/propfivebattlematch.dat");
        ASSERT_TRUE(CPropFiveBattleMatch::GetInstance()->Load());
    }
    static void Record(const FiveBattleRecord& record) { Deliver(3248, FiveBattleRecordBody(record)); }

    // A press on the node as the player makes it: a button's picture, a tab's toggle.
    void Tap(CFrameLayer* window, int id) {
        // A window that is not open yields no node, so the test fails on the next line instead of
        // dereferencing null.
        plat::scene::Node* node = window ? window->GetNodeAt(static_cast<unsigned>(id)) : nullptr;
        ASSERT_NE(node, nullptr) << "no control " << id;
        stage->Settle();
        // A button takes its press through the menu item inside it, other controls through their
        // own node.
        if (auto* button = dynamic_cast<CButtonControl*>(node))
            stage->Tap(button->GetMenuItem());
        else
            stage->Tap(node);
        host.frames(2, 1.0f / 30);
    }
    // What the close button does (the stage's layouts give it no picture to tap).
    void Close(CFrameLayer* window) {
        ASSERT_NE(window, nullptr);
        window->OnTouchClose(nullptr);
        host.frames(2, 1.0f / 30);
    }
    static std::string Text(CFrameLayer* window, int id) {
        auto* label = window ? dynamic_cast<CLabelControl*>(window->GetNodeAt(static_cast<unsigned>(id))) : nullptr;
        return label ? label->GetString() : "<none>";
    }
    static std::vector<std::string>& Notices() {
        static std::vector<std::string> notices;
        return notices;
    }
    // The sentinel that ends a check that nothing else went out.
    static void SendSentinel() { CNetMsgFiveBattleMatch::GetInstance()->SendFiveBattleMatchMainPage(); }

    CUser2D m_player;
    CZone2D m_field;

private:
    // Optional, so that the hook starts and ends at chosen points of SetUp and TearDown and not
    // with the fixture's construction.
    std::optional<ScopedNoticeHook> m_notices;
};

} // namespace

TEST_F(FiveBattleWindowsTest, TheLobbyShowsTheRecordAndAppliesOnlyWithEntriesLeft) {
    ConnectGame();
    ASSERT_NE(OPEN_UIFRAME("CWndFiveBattleWindow", 0, true, true), nullptr);
    CWndFiveBattleWindow* lobby = CWndFiveBattleWindow::GetInstance();
    // Opening the lobby by itself asks for the main page. Nothing answers here, which leaves the
    // window in its waiting state for the checks below.
    game.expectPacket(3248, {});
    ASSERT_TRUE(Settle(game));
    for (int id : {CWndFiveBattleWindow::kRankPanel, CWndFiveBattleWindow::kRank, CWndFiveBattleWindow::kPoint,
                   CWndFiveBattleWindow::kWinLose, CWndFiveBattleWindow::kCount})
        EXPECT_FALSE(NodeVisible(lobby, id)) << id << " waits for the main page";
    EXPECT_EQ(Text(lobby, CWndFiveBattleWindow::kEntries), "-/-") << "the layout's text until then";
    EXPECT_EQ(Text(lobby, CWndFiveBattleWindow::kName), "Ann");

    // The entries left are the limit of 5 less those used, and not below zero: 2 used gives 3/5, 7
    // used gives 0/5. The last row goes back to 0 used and shows that applying works again after
    // it was blocked.
    const struct {
        uint8_t used;
        const char* entries;
        bool sends;
    } cases[] = {{2, "3/5", true}, {5, "0/5", false}, {7, "0/5", false}, {0, "5/5", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.used);
        FiveBattleRecord record;
        // The count of 9 differs from 8 wins plus 4 losses on purpose: the label has to show the
        // field sent and not a sum.
        record.used = c.used, record.weekRank = 12, record.weekPoints = 340, record.wins = 8, record.losses = 4,
        record.count = 9;
        Record(record);
        EXPECT_EQ(Text(lobby, CWndFiveBattleWindow::kEntries), c.entries);
        EXPECT_EQ(Text(lobby, CWndFiveBattleWindow::kRank), "12위");
        EXPECT_EQ(Text(lobby, CWndFiveBattleWindow::kPoint), "340");
        EXPECT_EQ(Text(lobby, CWndFiveBattleWindow::kWinLose), "8승 4패");
        EXPECT_EQ(Text(lobby, CWndFiveBattleWindow::kCount), "9회");
        EXPECT_TRUE(NodeVisible(lobby, CWndFiveBattleWindow::kRankPanel));
        Tap(lobby, CWndFiveBattleWindow::kApplyNormal);
        Tap(lobby, CWndFiveBattleWindow::kApplyExpert);
        SendSentinel();
        // Both buttons are pressed in each row. With no entries left the sentinel's 3248 must be
        // the next packet, so an application that slipped out would break the order.
        if (c.sends) game.expectPacket(3250, {0x01}).expectPacket(3250, {0x02});
        game.expectPacket(3248, {});
        ASSERT_TRUE(Settle(game));
    }
    // An absent record: no entries used.
    Deliver(3248, Body().b(false));
    EXPECT_EQ(Text(lobby, CWndFiveBattleWindow::kEntries), "5/5");
    // The rank was 12 before, so this shows that an absent record clears the old one on the screen
    // as well.
    EXPECT_EQ(Text(lobby, CWndFiveBattleWindow::kRank), "0위");
}

TEST_F(FiveBattleWindowsTest, TheMatchingWindowsShowThePartyAndMoveTheStateToTwoWhenItIsComplete) {
    // The state becomes 2 once the members plus the player himself reach the party size: 4 + 1 of
    // 5 does, 2 + 1 does not, and a party of one is complete with nobody else. The members are
    // sent out of order (Dee, Bob, Cid, Ada) while the names expected are sorted by id.
    const struct {
        const char* what;
        std::vector<FiveBattlePlayer> members;
        int players, state;
        std::vector<std::string> names;
        float miniWidths[4]; // the tier icons are 30 + the class wide, the empty circle 24
    } cases[] = {
        {"alone", {}, 5, 1, {}, {24, 24, 24, 24}},
        {"four of five, by id",
         {Fighter(0x40, "Dee", 7), Fighter(0x20, "Bob", 1), Fighter(0x30, "Cid", 3), Fighter(0x10, "Ada", 6)},
         5,
         2,
         {"Ada", "Bob", "Cid", "Dee"},
         {36, 31, 33, 37}},
        {"two of five", {Fighter(0x20, "Bob", 1), Fighter(0x10, "Ada", 6)}, 5, 1, {"Ada", "Bob"}, {36, 31, 24, 24}},
        {"alone, a party of one", {}, 1, 2, {}, {24, 24, 24, 24}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row needs its own party size, so the table is loaded again before the party
        // arrives.
        LoadTable(5, c.players);
        ASSERT_NE(OPEN_UIFRAME("CWndFiveBattleWindow", 0, true, true), nullptr);
        // The lobby must already be open: it is the window in which the party's arrival opens the
        // matching window.
        Deliver(3255, FiveBattleJoinBody(1, "", c.members));
        CWndFiveBattleMatching* matching = CWndFiveBattleMatching::GetInstance();
        ASSERT_NE(matching, nullptr) << "the party opens it in the lobby";
        EXPECT_EQ(matching->getPosition(), CWndFiveBattleWindow::GetInstance()->GetSubPosition());
        EXPECT_EQ(g_FiveBattleMatchMgr.GetMatchingState(), c.state);
        EXPECT_EQ(Text(matching, CWndFiveBattleMatchingBase::kTitle), "일반 매칭");
        EXPECT_EQ(Text(matching, CWndFiveBattleMatching::kOwnName), "Ann");
        EXPECT_EQ(PictureWidth(matching, CWndFiveBattleMatchingBase::kOwnIcon), 32) << "the tier icon of class 2";
        // Four slots, because the player has an icon and a name of his own outside them. Slots
        // without a member are hidden in this window.
        for (size_t slot = 0; slot < 4; ++slot) {
            const bool filled = slot < c.names.size();
            EXPECT_EQ(NodeVisible(matching, CWndFiveBattleMatchingBase::kMemberIcons[slot]), filled) << slot;
            EXPECT_EQ(NodeVisible(matching, CWndFiveBattleMatching::kMemberNames[slot]), filled) << slot;
            if (filled) {
                EXPECT_EQ(Text(matching, CWndFiveBattleMatching::kMemberNames[slot]), c.names[slot]) << slot;
            }
        }
        // The mini indicator: the members' icons, then empty circles (24 wide).
        ASSERT_NE(CFrameLayer::OpenHUDFrame("CWndFiveBattleMiniMatching", true), nullptr);
        CWndFiveBattleMiniMatching* mini = CWndFiveBattleMiniMatching::GetInstance();
        EXPECT_EQ(Text(mini, CWndFiveBattleMatchingBase::kTitle), "대항전 / 일반");
        // Unlike the full window, the indicator leaves no slot blank. For two members, Ada of
        // class 6 and Bob of class 1, the widths are 36, 31, 24 and 24.
        for (size_t slot = 0; slot < 4; ++slot)
            EXPECT_EQ(PictureWidth(mini, CWndFiveBattleMatchingBase::kMemberIcons[slot]), c.miniWidths[slot]) << slot;
        // Opening a second view of the same party must not move the state.
        EXPECT_EQ(g_FiveBattleMatchMgr.GetMatchingState(), c.state);
        CRootLayer::GetInstance()->DeleteFrame("CWndFiveBattleMiniMatching");
        // The matching window is not deleted by name; it has to go together with the lobby that
        // holds it.
        CRootLayer::GetInstance()->DeleteFrame("CWndFiveBattleWindow");
        EXPECT_EQ(CWndFiveBattleMatching::GetInstance(), nullptr) << "closes with the lobby";
    }
}

TEST_F(FiveBattleWindowsTest, TheStateTextGainsADotEveryHalfSecond) {
    ASSERT_NE(OPEN_UIFRAME("CWndFiveBattleWindow", 0, true, true), nullptr);
    Deliver(3255, FiveBattleJoinBody(2, "", {Fighter(0x20, "Bob", 1)}));
    CWndFiveBattleMatching* matching = CWndFiveBattleMatching::GetInstance();
    ASSERT_NE(matching, nullptr);
    // Opening the window sets no text. The first line appears with the first frame that runs.
    EXPECT_EQ(Text(matching, CWndFiveBattleMatchingBase::kStateText), "") << "empty until the first step";
    EXPECT_EQ(Text(matching, CWndFiveBattleMatchingBase::kTitle), "숙련자 매칭");
    const std::string text = "같이 할 동료를 모집중입니다";
    // On a tenth-of-a-second schedule: one dot at the first step, then one more every half second
    // (a step later when the half second is not over yet), four at most, then one again.
    std::vector<std::string> shown{Text(matching, CWndFiveBattleMatchingBase::kStateText)};
    std::vector<int> stepsBetween;
    int steps = 0;
    // Five changes are needed after the empty text. At six steps a gap they take at most 25 steps,
    // so 40 only keeps a text that stopped changing from looping forever.
    for (int n = 0; n < 40 && shown.size() < 6; ++n) {
        host.frames(1, 0.1f);
        ++steps;
        const std::string now = Text(matching, CWndFiveBattleMatchingBase::kStateText);
        // Steps without a change are still counted, and so make up the gap stored with the next
        // change.
        if (now == shown.back()) continue;
        shown.push_back(now);
        stepsBetween.push_back(steps);
        steps = 0;
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"", text + ".", text + "..", text + "...", text + "....", text + "."}));
    ASSERT_EQ(stepsBetween.size(), 5u);
    EXPECT_EQ(stepsBetween[0], 1) << "the first step at once";
    // The first entry is left out, since it measures the immediate first step and not a half
    // second.
    for (size_t n = 1; n < stepsBetween.size(); ++n)
        EXPECT_TRUE(stepsBetween[n] == 5 || stepsBetween[n] == 6) << stepsBetween[n];
    // The match made: the state 3 text from the next dot on.
    Deliver(3256, FiveBattleReadyBody({}));
    // Six tenths of a second cover one half-second change whichever of the two gaps occurs.
    for (int n = 0; n < 6; ++n) host.frames(1, 0.1f);
    // Two dots, not one: the text had one dot when the match was made, and the count runs on
    // across the change of state.
    EXPECT_EQ(Text(matching, CWndFiveBattleMatchingBase::kStateText), "곧 전투를 시작합니다.준비하세요..");
}

TEST_F(FiveBattleWindowsTest, TheFullWindowsCloseCancelsTheMinisDoesNot) {
    ConnectGame();
    ASSERT_NE(OPEN_UIFRAME("CWndFiveBattleWindow", 0, true, true), nullptr);
    Deliver(3251, Body().u8(1).str(""));
    ASSERT_NE(CWndFiveBattleMatching::GetInstance(), nullptr) << "a new party opens the matching window";
    // The first of the three cancels expected below: closing the full window gives up the search,
    // though the lobby stays open.
    Close(CWndFiveBattleMatching::GetInstance());
    host.frames(2, 1.0f / 30);
    EXPECT_EQ(CWndFiveBattleMatching::GetInstance(), nullptr);
    EXPECT_NE(CWndFiveBattleWindow::GetInstance(), nullptr);

    // The cancel button cancels and closes.
    Deliver(3251, Body().u8(1).str(""));
    Tap(CWndFiveBattleMatching::GetInstance(), CWndFiveBattleMatchingBase::kCancel);
    host.frames(2, 1.0f / 30);
    EXPECT_EQ(CWndFiveBattleMatching::GetInstance(), nullptr);

    // The lobby closed with the full window in it: no cancel.
    Deliver(3251, Body().u8(1).str(""));
    // Deleting the lobby takes the matching window with it without a press on its close button,
    // and no 3253 goes out for it.
    CRootLayer::GetInstance()->DeleteFrame("CWndFiveBattleWindow");
    EXPECT_EQ(CWndFiveBattleMatching::GetInstance(), nullptr);

    // The mini indicator's close does not cancel, its cancel button does (pressed from outside: this
    // stage has no field, so the indicator hangs on no HUD layer on the screen).
    ASSERT_NE(CFrameLayer::OpenHUDFrame("CWndFiveBattleMiniMatching", true), nullptr);
    // Closing the indicator only hides it, so the search goes on and no packet follows.
    Close(CWndFiveBattleMiniMatching::GetInstance());
    EXPECT_EQ(CWndFiveBattleMiniMatching::GetInstance(), nullptr);
    ASSERT_NE(CFrameLayer::OpenHUDFrame("CWndFiveBattleMiniMatching", true), nullptr);
    CWndFiveBattleMiniMatching::GetInstance()->OnButtonClickFunc(CWndFiveBattleMatchingBase::kCancel);
    host.frames(2, 1.0f / 30);
    EXPECT_EQ(CWndFiveBattleMiniMatching::GetInstance(), nullptr);
    SendSentinel();
    // In order: the lobby's request on opening, the cancels of the full window's close, of its
    // cancel button and of the indicator's cancel button, then the sentinel. A cancel from the
    // deleted lobby or the closed indicator would make a fourth 3253.
    game.expectPacket(3248, {}).expectPacket(3253, {}).expectPacket(3253, {}).expectPacket(3253, {}).expectPacket(3248,
                                                                                                                  {});
    ASSERT_TRUE(Settle(game));

    // Restored: the lobby opens with the full window in the indicator's place.
    ASSERT_NE(CFrameLayer::OpenHUDFrame("CWndFiveBattleMiniMatching", true), nullptr);
    // The lobby was deleted above, so restoring has to open it again before the full window can
    // stand in it.
    CWndFiveBattleMiniMatching::GetInstance()->OnButtonClickFunc(CWndFiveBattleMatchingBase::kShrinkOrRestore);
    host.frames(3, 1.0f / 30);
    EXPECT_NE(CWndFiveBattleWindow::GetInstance(), nullptr);
    EXPECT_NE(CWndFiveBattleMatching::GetInstance(), nullptr);
    EXPECT_EQ(CWndFiveBattleMiniMatching::GetInstance(), nullptr);
}

TEST_F(FiveBattleWindowsTest, RankingRowsShowTheirPlaceAndTheOwnRowItsRace) {
    ConnectGame();
    FiveBattleRecord mine;
    // Weekly and monthly values all differ, so the own row shows which period it was filled from.
    mine.weekRank = 4, mine.weekPoints = 70, mine.monthRank = 2, mine.monthPoints = 900;
    Record(mine);
    ASSERT_NE(OPEN_UIFRAME("CWndFiveBattleRanking", 0, true, true), nullptr);
    CWndFiveBattleRanking* ranking = CWndFiveBattleRanking::GetInstance();
    CWndFiveBattleRankingInfo* page = CWndFiveBattleRankingInfo::GetInstance();
    ASSERT_NE(page, nullptr) << "the page opens inside";
    // The player's own record is already known here, yet the row stays hidden until a ranking body
    // arrives.
    EXPECT_FALSE(NodeVisible(page, CWndFiveBattleRankingList::kName)) << "nothing until the page arrives";
    EXPECT_FALSE(NodeVisible(page, CWndFiveBattleRankingInfo::kNotRanked));

    using Row = CWndFiveBattleRankingList;
    // Ranks 1 to 3 show a medal instead of a number, rank 4 a number, and rank 0 neither. Class 4
    // has no mark of its own, so none of the six may be visible in the last row.
    const struct {
        int rank, cls;
        bool first, second, third, number;
        int classMark;
    } rows[] = {{1, 1, true, false, false, false, Row::kClass1},
                {3, 8, false, false, true, false, Row::kClass8},
                {4, 6, false, false, false, true, Row::kClass6},
                {0, 4, false, false, false, false, 0}};
    std::vector<FiveBattleRankRow> sent;
    for (const auto& r : rows) {
        FiveBattleRankRow row;
        row.name = "R" + std::to_string(r.rank), row.cls = static_cast<uint8_t>(r.cls), row.level = 40;
        // The monthly fields are 9 in every row, so a list that read them instead of the weekly
        // ones would fail the points check.
        row.weekRank = r.rank, row.weekPoints = 100 + r.rank, row.monthRank = 9, row.monthPoints = 9;
        sent.push_back(row);
    }
    Deliver(3249, FiveBattleRankBody(sent));
    auto* list = dynamic_cast<CListControl*>(page->GetNodeAt(CWndFiveBattleRankingInfo::kList));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetListItemCount(), 4);
    for (size_t n = 0; n < 4; ++n) {
        SCOPED_TRACE(rows[n].rank);
        // The rows are tagged from 1, in the order they were sent.
        CFrameLayer* row = list->FindFrameLayerAt(static_cast<int>(n + 1));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(NodeVisible(row, Row::kFirst), rows[n].first);
        EXPECT_EQ(NodeVisible(row, Row::kSecond), rows[n].second);
        EXPECT_EQ(NodeVisible(row, Row::kThird), rows[n].third);
        EXPECT_EQ(NodeVisible(row, Row::kRank), rows[n].number);
        if (rows[n].number) { EXPECT_EQ(Text(row, Row::kRank), std::to_string(rows[n].rank)); }
        EXPECT_EQ(Text(row, Row::kLevel), "LV.40");
        EXPECT_EQ(Text(row, Row::kPoint), std::to_string(100 + rows[n].rank)) << "the weekly points";
        for (int mark : {Row::kClass1, Row::kClass2, Row::kClass3, Row::kClass6, Row::kClass7, Row::kClass8})
            EXPECT_EQ(NodeVisible(row, mark), mark == rows[n].classMark) << mark;
    }
    // The own row, weekly on the all-races tab: rank 4, the player's class.
    EXPECT_EQ(Text(page, Row::kName), "Ann");
    EXPECT_EQ(Text(page, Row::kRank), "4");
    EXPECT_EQ(Text(page, Row::kPoint), "70");
    EXPECT_TRUE(NodeVisible(page, Row::kClass2));

    // The tabs: a change asks again, the tab already chosen does not; the vampire page has no own row.
    Tap(ranking, CWndFiveBattleRanking::kVampire);
    // The second tap on the chosen tab must stay silent; the expected packets below hold a single
    // request for this page.
    Tap(ranking, CWndFiveBattleRanking::kVampire);
    Tap(ranking, CWndFiveBattleRanking::kMonthly);
    Deliver(3249, FiveBattleRankBody({}));
    EXPECT_EQ(list->GetListItemCount(), 0);
    // Ann is a slayer and has no place among the vampires, so the page says so in place of her
    // row.
    EXPECT_TRUE(NodeVisible(page, CWndFiveBattleRankingInfo::kNotRanked));
    EXPECT_FALSE(NodeVisible(page, Row::kName));
    Tap(ranking, CWndFiveBattleRanking::kSlayer);
    Deliver(3249, FiveBattleRankBody({}));
    EXPECT_FALSE(NodeVisible(page, CWndFiveBattleRankingInfo::kNotRanked));
    // Her monthly rank of 2 brings the second medal, which none of the listed rows covers.
    EXPECT_TRUE(NodeVisible(page, Row::kSecond)) << "monthly: rank 2";
    EXPECT_EQ(Text(page, Row::kPoint), "900");
    SendSentinel();
    // The first byte is the race tab, 0 for all, 1 for slayers and 2 for vampires; the second is 1
    // for monthly. Changing one tab keeps the other: monthly is asked for vampires as {2, 1}, and
    // the slayer tab then asks {1, 1}.
    game.expectPacket(3249, {0x00, 0x00}).expectPacket(3249, {0x02, 0x00});
    game.expectPacket(3249, {0x02, 0x01}).expectPacket(3249, {0x01, 0x01}).expectPacket(3248, {});
    ASSERT_TRUE(Settle(game));
}

TEST_F(FiveBattleWindowsTest, RewardTiersByKindAndTheReceiveButton) {
    // Just one of the two flags is set in each row, so a tab that read the other period's flag
    // would show the wrong button state.
    const struct {
        uint16_t weekFlag, monthFlag;
        bool weekEnabled, monthEnabled;
    } flags[] = {{0, 1, false, true}, {1, 0, true, false}};
    for (const auto& f : flags) {
        SCOPED_TRACE(f.weekFlag);
        FiveBattleRecord mine;
        mine.weekReward = f.weekFlag, mine.monthReward = f.monthFlag;
        Record(mine);
        // The first pass may not leave a notice behind for the second to find.
        Notices().clear();
        ASSERT_NE(OPEN_UIFRAME("CWndFiveBattleRankingReward", 0, true, true), nullptr);
        CWndFiveBattleRankingReward* reward = CWndFiveBattleRankingReward::GetInstance();
        auto* list = dynamic_cast<CListControl*>(reward->GetNodeAt(CWndFiveBattleRankingReward::kList));
        ASSERT_NE(list, nullptr);
        // Looks the rows up by tier id and skips ids that are not listed, so the result holds just
        // the tiers of the chosen tab, in id order.
        auto bounds = [&] {
            std::vector<std::string> texts;
            for (int id = 1; id <= 4; ++id) // the rows are tagged with their tier's id
                if (CFrameLayer* row = list->FindFrameLayerAt(id))
                    texts.push_back(Text(row, CWndFiveBattleRankingRewardPanel::kBound));
            return texts;
        };
        EXPECT_EQ(Text(reward, CWndFiveBattleRankingReward::kTitle), "주간 랭킹 보상");
        EXPECT_EQ(bounds(), (std::vector<std::string>{"1위", "3위", "10.00%"}));
        EXPECT_EQ(ButtonEnabled(reward, CWndFiveBattleRankingReward::kReceive), f.weekEnabled);
        Tap(reward, CWndFiveBattleRankingReward::kMonthlyTab);
        EXPECT_EQ(Text(reward, CWndFiveBattleRankingReward::kTitle), "월간 랭킹 보상");
        EXPECT_EQ(bounds(), (std::vector<std::string>{"12.50%"}));
        EXPECT_EQ(ButtonEnabled(reward, CWndFiveBattleRankingReward::kReceive), f.monthEnabled);
        Tap(reward, CWndFiveBattleRankingReward::kWeeklyTab);
        // Going back gives the three weekly tiers without the monthly one: the list is emptied
        // before it is filled.
        EXPECT_EQ(bounds(), (std::vector<std::string>{"1위", "3위", "10.00%"})) << "rebuilt";
        EXPECT_EQ(ButtonEnabled(reward, CWndFiveBattleRankingReward::kReceive), f.weekEnabled);
        // The receive press only disables the button; without the reward (a disabled button, pressed from
        // outside) it also says so.
        if (f.weekEnabled)
            Tap(reward, CWndFiveBattleRankingReward::kReceive);
        else
            reward->OnButtonClickFunc(CWndFiveBattleRankingReward::kReceive);
        // The button ends up disabled both ways; only the notice tells a granted press from a
        // refused one.
        EXPECT_FALSE(ButtonEnabled(reward, CWndFiveBattleRankingReward::kReceive));
        EXPECT_EQ(Notices(),
                  f.weekEnabled ? std::vector<std::string>{} : std::vector<std::string>{"보상을 받을 수 없습니다."});
        CRootLayer::GetInstance()->DeleteFrame("CWndFiveBattleRankingReward");
    }
}

// The list is walked once in the order sent. Slayers fill places 0 to 4 from the left; the first
// player who is no slayer moves the walk to place 5, and from there on everyone goes right. With
// V1 first the left side stays empty, S1 to S4 follow V1 on the right, and S5 and V2 find no place
// left.
TEST_F(FiveBattleWindowsTest, TheVersusScreenPutsSlayersLeftAndTheRestRight) {
    const struct {
        const char* what;
        std::vector<FiveBattlePlayer> players;
        std::vector<std::string> places;
    } cases[] = {
        {"five and five",
         {Fighter(1, "S1", 1), Fighter(2, "S2", 2), Fighter(3, "S3", 3), Fighter(4, "S4", 1), Fighter(5, "S5", 2),
          Fighter(6, "V1", 6), Fighter(7, "V2", 7), Fighter(8, "V3", 8), Fighter(9, "V4", 6), Fighter(10, "V5", 7)},
         {"S1", "S2", "S3", "S4", "S5", "V1", "V2", "V3", "V4", "V5"}},
        {"three slayers first",
         {Fighter(1, "S1", 1), Fighter(2, "S2", 2), Fighter(3, "S3", 3), Fighter(6, "V1", 6), Fighter(7, "V2", 7),
          Fighter(8, "V3", 8), Fighter(9, "V4", 6), Fighter(10, "V5", 7)},
         {"S1", "S2", "S3", "", "", "V1", "V2", "V3", "V4", "V5"}},
        {"a vampire first",
         {Fighter(6, "V1", 6), Fighter(1, "S1", 1), Fighter(2, "S2", 2), Fighter(3, "S3", 3), Fighter(4, "S4", 1),
          Fighter(5, "S5", 2), Fighter(7, "V2", 7)},
         {"", "", "", "", "", "V1", "S1", "S2", "S3", "S4"}},
        {"nobody", {}, {"", "", "", "", "", "", "", "", "", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Even an empty list raises the loading flag, so the last row also gets a versus screen,
        // with ten empty places.
        Deliver(3256, FiveBattleReadyBody(c.players));
        ASSERT_TRUE(g_FiveBattleMatchMgr.IsBattleLoading());
        ASSERT_NE(OPEN_UIFRAME("CWndLoading", 0, true, true), nullptr);
        auto* versus = dynamic_cast<CWndFiveBattleVsLoading*>(CWndLoading::GetInstance()->GetBattleLoading());
        ASSERT_NE(versus, nullptr) << "the loading window builds it";
        // The flag is good for one loading window: building the versus screen lowers it, and the
        // next window opened below is a plain one.
        EXPECT_FALSE(g_FiveBattleMatchMgr.IsBattleLoading()) << "and takes the flag";
        for (int slot = 0; slot < CWndFiveBattleVsLoading::kSlots; ++slot) {
            EXPECT_EQ(Text(versus, CWndFiveBattleVsLoading::kNames[slot]), c.places[static_cast<size_t>(slot)]) << slot;
            // A place without a player hides its icon, so no picture of an earlier or default
            // class is shown there.
            EXPECT_EQ(NodeVisible(versus, CWndFiveBattleVsLoading::kIcons[slot]),
                      !c.places[static_cast<size_t>(slot)].empty())
                << slot;
        }
        CRootLayer::GetInstance()->DeleteFrame("CWndLoading");
        // The next loading window, with the flag taken, has none.
        ASSERT_NE(OPEN_UIFRAME("CWndLoading", 0, true, true), nullptr);
        EXPECT_EQ(CWndLoading::GetInstance()->GetBattleLoading(), nullptr);
        CRootLayer::GetInstance()->DeleteFrame("CWndLoading");
    }
}
