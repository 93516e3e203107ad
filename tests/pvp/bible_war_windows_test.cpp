// The bible war's windows driven by messages written here by hand and tapped as the player taps them:
// the map's point and arrow rules, the HUD panel's clocks, counts and balance-buff refusals, the bible
// list's marks and popup, the lobby's marks, buff lines and entry, the ranking split by race, the result
// popup's leave request and the revival map's towers, as the game server receives the requests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/LabelControl.h"
#include "controls/ListControl.h"
#include "data/PropItem.h"
#include "data/PropManager.h"
#include "growth/deliver.h"
#include "menus/WndRevival.h"
#include "net/net_road_fixture.h"
#include "platform/scene/menu_item.h"
#include "platform/scene/sprite.h"
#include "pvp/BibleWar.h"
#include "pvp/NetMsgBibleWar.h"
#include "pvp/WndBibleHud.h"
#include "pvp/WndBibleMap.h"
#include "pvp/WndBibleWar.h"
#include "support/BibleWarLayouts.h"
#include "support/FeatureTableWriter.h"
#include "support/ItemFixtures.h"
#include "support/ItemWindowLayouts.h"
#include "support/SpriteFixtures.h"
#include "support/WindowProbe.h"
#include "support/WindowStage.h"
#include "ui/ButtonControl.h"
#include "ui/Label.h"
#include "ui/RootLayer.h"
#include "world/AttrCtrl.h"
#include "world/Buff.h"
#include "world/User2D.h"
#include "world/World.h"
#include "world/Zone2D.h"

using namespace nettest;
using namespace umbtest;

namespace {

using umbtest::NodeVisible;

// Both are numbers from the item table, because the windows take a bible's name from there and
// SetUp renames these two items.
constexpr int kBibleA = items::kPotion;   // setting 1
constexpr int kBibleB = items::kPotion20; // setting 2

// The tests fill this by position, so the order of the members matters: {kBibleB, 1, 0, 0, 0,
// true} is a dropped bible of race 1. The defaults describe a neutral bible at rest.
struct BibleRecord {
    int id = kBibleA;
    int keep = 0;
    unsigned long long carrier = 0;
    int x = 0, y = 0;
    bool dropped = false;
    int carrierRace = 0;
};

// The same layout serves the game info, the 3208 change and the last war's list in 3203, so a
// change here reaches all three.
Body& Bible(Body& body, const BibleRecord& b) {
    return body.i32(b.id)
        .u8(b.keep)
        .u64(b.carrier)
        .i32(b.x)
        .i32(b.y)
        .b(b.dropped)
        .u8(b.carrierRace)
        .u64(0)
        .i32(0)
        .i32(0);
}

// A game info of group 0: the bibles, the towers' holding races, race 1's balance buffs.
Bytes GameInfo(const std::vector<BibleRecord>& bibles, const std::vector<int>& towers, int balance,
               int warSeconds = 754, int bossSeconds = 61, bool bossAlive = false) {
    Body b;
    // The state is the second byte, and the result test overwrites it at index 1 to turn a running
    // war into a finished one.
    b.u8(0).u8(1).i32(warSeconds).i32(bossSeconds).b(bossAlive).u8(static_cast<int>(bibles.size()));
    for (const BibleRecord& bible : bibles) Bible(b, bible);
    b.u8(static_cast<int>(towers.size()));
    // Towers are numbered from 1 by their place in the list, and the value given is the race
    // holding each.
    for (size_t n = 0; n < towers.size(); ++n) b.i32(static_cast<int>(n) + 1).u8(towers[n]);
    // Six different values, 10 to 15, so that a label showing the wrong one stands out.
    for (int n = 0; n < 6; ++n) b.i32(10 + n);
    b.i32(0).i32(0).u8(1).u8(balance).u8(2).u8(0);
    return b;
}

class BibleWarWindows : public NetRoadTest {
protected:
    // The revival window is not among the bible war's own layouts, so it is added here with just
    // the three controls listed.
    std::vector<UiWindow> Layouts() const override {
        std::vector<UiWindow> all = BibleWarLayouts();
        UiWindow revival;
        revival.id = 1471, revival.width = 700, revival.height = 500;
        revival.controls = {AlertButton(1599, 20, 440, 150, "부활"), AlertButton(1600, 200, 440, 150, "즉시 부활"),
                            Control(1087, 18, 10, 10, 520, 420, "", "")};
        all.push_back(revival);
        return all;
    }
    std::map<std::string, std::string> StageFiles() const override { return BibleWarImages(); }

    void SetUp() override {
        NetRoadTest::SetUp();
        // The file has to be on disk before Load is called, and the same goes for the item table
        // below.
        m_dir.write("configure/propbiblewar.dat", BuildBibleWarFile(SampleBibleWarTable(kBibleA, kBibleB)));
        CPropBibleWar* table = CPropBibleWar::GetInstance();
        table->SetFileName("configure/propbiblewar.dat");
        ASSERT_TRUE(table->Load());
        // The table's texts are read in the language's column: the names are put in after.
        for (PropBibleRating* rating : table->GetArrayBibleRating())
            if (rating) rating->name = "G" + std::to_string(rating->grade);
        m_dir.write("configure/propitem.dat", items::BuildTable());
        CPropItem* props = CPropItem::GetInstance();
        props->SetFileName("configure/propitem.dat");
        ASSERT_TRUE(props->Load());
        // Set after Load, which creates the rows and fills in their own names. The list and the
        // lobby are later checked against these texts.
        props->GetPropItem(kBibleA)->name = "Red book";
        props->GetPropItem(kBibleB)->name = "Blue book";

        m_self.SetRace(1);
        m_self.SetUserId(0x5E1F);
        // Step 2 lets the lobby's entry button through; the lobby test lowers it to 1 to see the
        // entry refused.
        m_self.GetAttr()->SetPromotion(2);
        // The map tests count on this point: it stands at (30.4, 451.2) on a picture 512 high, and
        // the label reads X.1000.
        m_self.SetPositionXYZ(1000, 0, 2000);
        m_self.ApplyActiveObj();
        m_zone.SetInstanceType(CZone2D::kInstanceBibleWar);
        // The zone is handed to the player as well as to the world, and TearDown has to take it
        // back from both before the member dies.
        m_self.SetZone(&m_zone);
        CWorld::GetInstance()->SetActZone(&m_zone);
        CNetMsgBibleWar::GetInstance()->AddMessage();
    }
    void TearDown() override {
        // Windows go first, while the player, the war and the tables they read are still there.
        // The whole list is run after each test, whichever windows that test opened.
        for (const char* name : {"CWndBibleHudInfo", "CWndBibleWarWindow", "CWndBibleWarResultPopup",
                                 "CWndBibleHudListInfo", "CTabAdmaBibleHudList", "CWndRevival", "CWndNoticeSystem"})
            CRootLayer::GetInstance()->DeleteFrame(name);
        m_self.SetZone(nullptr);
        CWorld::GetInstance()->SetActZone(nullptr);
        CObj2D::ClearActiveObj();
        CBibleWar::DestroyInstance();
        CPropBibleWar::DestroyInstance();
        CPropItem::GetInstance()->Clear();
        CPropManager::DestroyInstance();
        NetRoadTest::TearDown();
    }

    // The frame gives the new window its first update, and it also takes a thirtieth of a second
    // off the war's clocks. The result is null if no window came up, so callers assert on it.
    template <class T> T* Open(const char* name) {
        CRootLayer::GetInstance()->OpenUIFrame(name, 0, false, false);
        host.frame(1.0f / 30);
        return T::GetInstance();
    }
    static std::string Text(CFrameLayer* window, int id) {
        auto* label = dynamic_cast<CLabelControl*>(window ? window->GetControlAt(static_cast<unsigned>(id)) : nullptr);
        return label ? label->GetString() : "<none>";
    }
    // Goes through a real tap on the button's menu item instead of calling a handler, so a
    // disabled or covered button is not passed over. The assertion leaves this helper alone; the
    // test itself goes on.
    void TapButton(CFrameLayer* window, int id) {
        auto* button = dynamic_cast<CButtonControl*>(window->GetControlAt(static_cast<unsigned>(id)));
        ASSERT_NE(button, nullptr) << id;
        stage->Settle();
        stage->Tap(button->GetMenuItem());
        host.frame(1.0f / 30);
    }
    static CBibleWar* War() { return CBibleWar::GetInstance(); }
    void StartGame(const std::vector<BibleRecord>& bibles, const std::vector<int>& towers = {0, 1, 2, 3},
                   int balance = 1) {
        // Makes group 0 the current one by hand, as tapping the lobby's entry button does, so that
        // a test can start in the middle of a war.
        War()->SetCurrentBibleWarGroup(0);
        Deliver(3204, Body().u8(0).b(true).raw(GameInfo(bibles, towers, balance)));
    }

    CZone2D m_zone;
    CUser2D m_self;
};

} // namespace

TEST(BibleWarMap, WorldPointsAndArrowTurns) {
    struct Point {
        float height, x, y, mapX, mapY;
    } points[] = {{512, 1000, 2000, 30.4f, 451.2f}, {300, 12345, 6789, 375.288f, 93.6144f}, {512, 0, 0, 0, 512}};
    // A world point is scaled by 0.0304 and its y is turned over, since the picture counts from
    // the bottom: 2000 gives 60.8, and 512 - 60.8 is 451.2. World point (0, 0) therefore lies at
    // the full height.
    for (const Point& p : points) {
        SCOPED_TRACE(p.x);
        const plat::core::Vec2 at = CWndBibleMap::MapPoint(p.height, p.x, p.y);
        EXPECT_FLOAT_EQ(at.x, p.mapX);
        EXPECT_FLOAT_EQ(at.y, p.mapY);
    }
    struct Turn {
        int direction;
        float degrees;
    } turns[] = {{7, 135}, {5, 90}, {1, 0}, {0, 0}, {2, 45}, {6, 135}};
    // The turns are no fixed step per direction: 0 and 1 both give 0 degrees, 5 gives 90, and 6
    // and 7 both give 135. A formula in place of the lookup would have to keep these pairs.
    for (const Turn& t : turns) EXPECT_FLOAT_EQ(CWndBibleMap::ArrowDegrees(t.direction), t.degrees) << t.direction;
}

TEST_F(BibleWarWindows, TheHudPanelCountsOnlyBiblesAtRestAndShowsItsClocks) {
    // In order: at rest with race 1, dropped, carried, at rest with race 2. One of each race's two
    // bibles drops out, which leaves a count of 1 for both. The numbers repeat because slots are
    // filled by place.
    StartGame({{kBibleA, 1}, {kBibleB, 1, 0, 0, 0, true}, {kBibleA, 2, 0x77, 5, 5, false, 2}, {kBibleB, 2}});
    CWndBibleHudInfo* hud = Open<CWndBibleHudInfo>("CWndBibleHudInfo");
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(Text(hud, CWndBibleHudInfo::kLabelRace1), "1") << "a dropped bible counts for nobody";
    EXPECT_EQ(Text(hud, CWndBibleHudInfo::kLabelRace2), "1") << "a carried bible counts for nobody";
    // One frame has passed since the game info: the seconds are truncated.
    EXPECT_EQ(Text(hud, CWndBibleHudInfo::kLabelWar), "12분 33초");
    // 61 seconds less a thirtieth is cut to 60, so 1 minute 0; the war's 754 become 753 in the
    // same way, 12 minutes 33.
    EXPECT_EQ(Text(hud, CWndBibleHudInfo::kLabelBoss), "1분 0초");
    EXPECT_EQ(Text(hud, CWndBibleHudInfo::kLabelBalance), "1");
    ASSERT_NE(CWndBibleHudMap::GetInstance(), nullptr) << "the HUD map is the panel's sub-window";

    // Runs past the boss's 61 seconds while the boss is not alive, which changes the label from a
    // clock to a text.
    host.frame(62.0f);
    EXPECT_EQ(Text(hud, CWndBibleHudInfo::kLabelBoss), "처치 완료");
    Deliver(3198, Body().u8(0).b(true));
    // The clock labels are read after a frame, whereas the counts further down are read straight
    // after their message.
    host.frame(1.0f / 30);
    EXPECT_EQ(Text(hud, CWndBibleHudInfo::kLabelBoss), "보스 출현");
    EXPECT_TRUE(NodeVisible(CWndBibleHudMap::GetInstance(), CWndBibleMap::kBossImage));
    // Under 692 seconds of the war are left here, so 800 more would take an unclamped clock below
    // zero.
    host.frame(800.0f);
    EXPECT_EQ(Text(hud, CWndBibleHudInfo::kLabelWar), "0분 0초") << "a war run out stays at 0";

    // The bible change of slot 0: carried away by race 2, race 1 keeps none at rest.
    Body carried;
    // The keeping race in this record is still 1; the carrier alone takes the bible out of the
    // count. Race 1's other bible is dropped, so nothing is left to count.
    Bible(carried, {kBibleA, 1, 0x88, 10, 10, false, 2});
    Deliver(3208, carried);
    EXPECT_EQ(Text(hud, CWndBibleHudInfo::kLabelRace1), "0");
    Deliver(3212, Body().b(false).u8(1).u8(0));
    EXPECT_EQ(Text(hud, CWndBibleHudInfo::kLabelBalance), "0");
}

TEST_F(BibleWarWindows, TheBalanceBuffIsRefusedInItsOrderAndAskedForOnlyWhenEveryCheckPasses) {
    ConnectGame();
    StartGame({{kBibleA, 1}}, {0}, 1);
    // Each row fails its own check and every later one, so the text returned proves the order:
    // operating, none left, too few kills, already holding. The first row fails all four and still
    // names the first. An empty text means that the buff may be asked for.
    struct Case {
        const char* what;
        int kills;
        int balance;
        bool operating;
        bool holding;
        const char* refusal;
    } cases[] = {
        {"operating", 0, 0, true, true, "조작 중에는 버프를 활성화할 수 없습니다."},
        {"none left", 0, 0, false, true, "하이랜더 버프가 모두 사용중입니다."},
        {"too few kills", 2, 1, false, true, "하이랜더는 3킬 이상을 해야만 사용할 수 있습니다."},
        {"holding", 3, 1, false, true, "이미 하이랜더 버프를 사용중입니다."},
        {"asked for", 3, 1, false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CBuff* buffs = m_self.GetBuff();
        // Buffs stay on the player between cases, so an operating buff left from the first would
        // hide the refusals that follow.
        buffs->DeleteAll();
        if (c.operating) buffs->Add(CWndBibleHudInfo::kOperatingBuff, 10000.0f);
        if (c.holding) buffs->Add(CWndBibleHudInfo::kBalanceBuff, 10000.0f);
        Deliver(3212, Body().b(false).u8(1).u8(c.balance));
        // The group comes first, then six statistics, the first of which is the kill count.
        Body mine;
        mine.u8(0).i32(c.kills);
        for (int n = 0; n < 5; ++n) mine.i32(0);
        Deliver(3215, mine);
        EXPECT_EQ(CWndBibleHudInfo::BalanceRefusal(), c.refusal);
    }
    CWndBibleHudInfo* hud = Open<CWndBibleHudInfo>("CWndBibleHudInfo");
    ASSERT_NE(hud, nullptr);
    // The loop's last case still holds: 3 kills, one balance buff left and none on the player, so
    // this tap passes every check.
    TapButton(hud, CWndBibleHudInfo::kBtnBalance);
    m_self.GetBuff()->Add(CWndBibleHudInfo::kBalanceBuff, 10000.0f);
    TapButton(hud, CWndBibleHudInfo::kBtnBalance); // refused: nothing more reaches the server
    game.expectPacket(3244, {0x00});
    EXPECT_TRUE(Settle(game));
}

TEST_F(BibleWarWindows, TheListMarksWhoHoldsEachBibleAndItsPopupSaysSo) {
    // A carrier's race wins over the keeping race, so race 1's bible carried by race 2 bears mark
    // 2. A dropped bible reads as dropped even with a carrier set: without one it bears the
    // neutral mark, with one no mark at all.
    struct Case {
        BibleRecord bible;
        int mark{}; // -1 none, 0 neutral, 1, 2
        const char* state{};
    } cases[] = {
        {{kBibleA, 1}, 1, "슬레이어 보관 중"},
        {{kBibleA, 0}, 0, "중립 보관 중"},
        {{kBibleA, 1, 0x88, 1, 1, false, 2}, 2, "뱀파이어 탈취 중"},
        {{kBibleA, 2, 0, 1, 1, true, 0}, 0, "드랍"},
        {{kBibleA, 2, 0x88, 1, 1, true, 2}, -1, "드랍"},
    };
    StartGame({{kBibleA, 0}, {kBibleB, 2}});
    CTabAdmaBibleHudList* list = Open<CTabAdmaBibleHudList>("CTabAdmaBibleHudList");
    ASSERT_NE(list, nullptr);
    const CTabAdmaBibleHudList::Row& row = CTabAdmaBibleHudList::kRows[0];
    TapButton(list, row.button);
    CWndBibleHudListInfo* popup = CWndBibleHudListInfo::GetInstance();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetSlot(), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        Body body;
        Bible(body, c.bible);
        Deliver(3208, body);
        // Ordered so that the index equals the race, with 0 for neutral; a mark of -1 then matches
        // none of them and all three must be hidden.
        const int marks[] = {row.neutral, row.race1, row.race2};
        for (int m = 0; m < 3; ++m) EXPECT_EQ(NodeVisible(list, marks[m]), m == c.mark) << m;
        EXPECT_EQ(Text(popup, CWndBibleHudListInfo::kLabelState), c.state);
    }
    auto* name = dynamic_cast<CLabelControl*>(list->GetControlAt(static_cast<unsigned>(row.name)));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->GetString(), "Red book");
    EXPECT_EQ(name->GetColor(), CTabAdmaBibleHudList::NameColour(2));

    Body other;
    Bible(other, {kBibleB, 1});
    Deliver(3208, other);
    EXPECT_EQ(Text(popup, CWndBibleHudListInfo::kLabelState), "드랍") << "another slot's change leaves the popup";
    EXPECT_TRUE(NodeVisible(list, CTabAdmaBibleHudList::kRows[1].race1));

    // Outside a bible-war zone a change is kept, and no window shows it.
    m_zone.SetInstanceType(0);
    Body away;
    Bible(away, {kBibleB, 2});
    Deliver(3208, away);
    ASSERT_NE(CBibleWar::GetInstance()->GetCurrentBibleInfoByItemIndex(kBibleB), nullptr);
    EXPECT_EQ(CBibleWar::GetInstance()->GetCurrentBibleInfoByItemIndex(kBibleB)->m_nKeepRace, 2);
    EXPECT_TRUE(NodeVisible(list, CTabAdmaBibleHudList::kRows[1].race1)) << "the list keeps its mark";
    EXPECT_FALSE(NodeVisible(list, CTabAdmaBibleHudList::kRows[1].race2));
}

TEST_F(BibleWarWindows, TheLobbyShowsTheLastWarsMarksAndOwnBuffLinesAndEntersTheRunningWar) {
    ConnectGame();
    CWndBibleWarWindow* lobby = Open<CWndBibleWarWindow>("CWndBibleWarWindow");
    ASSERT_NE(lobby, nullptr);
    CWndBibleWarInfo* info = CWndBibleWarInfo::GetInstance();
    ASSERT_NE(info, nullptr) << "the information page opens first";

    Body before;
    // The flag says that a last war follows: here three bibles and no ranking rows, then the entry
    // counts of the two races.
    before.u8(0).b(true).u8(3);
    Bible(before, {kBibleA, 1});
    Bible(before, {kBibleB, 2});
    Bible(before, {kBibleB, 1});
    before.u8(0).i32(5).i32(2);
    Deliver(3203, before);
    Body mine;
    mine.u8(0);
    for (int v : {4, 0, 0, 0, 350, 9}) mine.i32(v);
    Deliver(3215, mine);
    // The packets expected at the end hold a single 3203, so this call must not add a second one.
    War()->SendBibleWarBeforeGameInfo(); // kept: the page refills, nothing is sent
    // The first index is the race less one, the second the bible's place in the list: [1][1] is
    // race 2 at the second place.
    EXPECT_TRUE(NodeVisible(info, CWndBibleWarInfo::kMarks[0][0]));
    EXPECT_FALSE(NodeVisible(info, CWndBibleWarInfo::kMarks[1][0]));
    EXPECT_TRUE(NodeVisible(info, CWndBibleWarInfo::kMarks[1][1])) << "the other race's bible shows its mark";
    EXPECT_TRUE(NodeVisible(info, CWndBibleWarInfo::kMarks[0][2]));
    EXPECT_EQ(Text(info, CWndBibleWarInfo::kLabelScore), "350");
    EXPECT_EQ(Text(info, CWndBibleWarInfo::kLabelGrade), "G4");
    const std::string& lines = info->GetText();
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the text begins with the red book.
    EXPECT_EQ(lines.rfind("Red book: ", 0), 0u) << lines;
    EXPECT_NE(lines.find("\nBlue book: "), std::string::npos) << "one line per bible the own race keeps: " << lines;
    // Race 1 keeps the first and third bibles, each giving one line that ends in a break; race 2's
    // blue book adds none.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 2);

    // The war runs: the text says so, no marks, score 0; the entry count against race 1's limit of 5.
    Deliver(3206, Body().u8(0).u8(1).u8(0));
    Body running;
    // With the flag false no bibles or rows follow, and the entry counts come directly after it.
    running.u8(0).b(false).i32(5).i32(0);
    Deliver(3203, running);
    EXPECT_EQ(info->GetText(), "성서전 진행 중 입니다.");
    EXPECT_FALSE(NodeVisible(info, CWndBibleWarInfo::kMarks[0][0]));
    EXPECT_EQ(Text(info, CWndBibleWarInfo::kLabelScore), "0");
    auto* enter = dynamic_cast<CButtonControl*>(info->GetControlAt(CWndBibleWarInfo::kBtnEnter));
    ASSERT_NE(enter, nullptr);
    EXPECT_EQ(enter->GetLabel()->getString(), "전쟁 참여 (참여불가)");
    // One below the limit of 5 opens the entry again, while 5 itself is already full.
    Deliver(3203, Body().u8(0).b(false).i32(4).i32(0));
    EXPECT_EQ(enter->GetLabel()->getString(), "전쟁 참여 (참여가능)");
    TapButton(info, CWndBibleWarInfo::kBtnEnter);
    EXPECT_EQ(War()->GetCurrentGroup(), 0);
    m_self.GetAttr()->SetPromotion(1);
    TapButton(info, CWndBibleWarInfo::kBtnEnter); // promotion step 1: nothing sent
    game.expectPacket(3203, {0x00}).expectPacket(3200, {0x00});
    EXPECT_TRUE(Settle(game));
}

TEST_F(BibleWarWindows, TheRankingSplitsTheRowsByRaceInTheOrderReceivedAndRefillsWithoutDuplicates) {
    // The values derived from first differ from row to row, so the first label is enough to tell
    // which player a row shows.
    auto row = [](Body& body, unsigned long long id, const std::string& name, int race, int first) {
        body.u64(id).str(name).u8(race).u8(0).i32(first).i32(first + 1).i32(0).i32(0).i32(first + 4).u8(1).u16(40);
    };
    Body before;
    before.u8(0).b(true).u8(0).u8(4);
    row(before, 1, "Cid", 2, 30);
    row(before, 2, "Ann", 1, 10);
    row(before, 3, "Nil", 0, 99);
    row(before, 4, "Bob", 1, 20);
    before.i32(0).i32(0);
    Deliver(3203, before);
    Body mine;
    mine.u8(0);
    // Points are the count times a weight: 4 kills at 2 make 8, the third value 6 at 3 makes 18,
    // and the fourth value 7 at 4 makes 28.
    for (int v : {4, 5, 6, 7, 0, 0}) mine.i32(v);
    Deliver(3215, mine);
    CWndBibleWarRanking* ranking = Open<CWndBibleWarRanking>("CWndBibleWarRanking");
    ASSERT_NE(ranking, nullptr);
    EXPECT_EQ(Text(ranking, CWndBibleWarRanking::kLabelPlace), "0위") << "the own place shows 0";
    EXPECT_EQ(Text(ranking, CWndBibleWarRanking::kLabelKillPoints), "8");
    EXPECT_EQ(Text(ranking, CWndBibleWarRanking::kLabelThirdPoints), "18");
    EXPECT_EQ(Text(ranking, CWndBibleWarRanking::kLabelFourthPoints), "28");
    // Fills the lists a second time on purpose; rows added without clearing the old ones would
    // show up in the item count below.
    ranking->UpdateInfo();
    // Each row is keyed by its place in the list received.
    auto names = [&](int id) {
        std::vector<std::string> shown;
        auto* list = dynamic_cast<CListControl*>(ranking->GetControlAt(static_cast<unsigned>(id)));
        if (!list) return shown;
        // Tags are places in the list received, so each race's list has gaps: race 1 holds tags 1
        // and 3, race 2 tag 0. A row doubled under one tag is found once here but raises the
        // list's own count.
        for (int tag = 0; tag < 4; ++tag)
            if (CFrameLayer* rowWindow = list->FindFrameLayerAt(tag))
                shown.push_back(Text(rowWindow, CWndBibleWarRankingList::kLabelFirst));
        EXPECT_EQ(static_cast<size_t>(list->GetListItemCount()), shown.size()) << "no row twice";
        return shown;
    };
    EXPECT_EQ(names(CWndBibleWarRanking::kListRace1), (std::vector<std::string>{"10", "20"}));
    EXPECT_EQ(names(CWndBibleWarRanking::kListRace2), (std::vector<std::string>{"30"})) << "race 0 is in neither list";
}

TEST_F(BibleWarWindows, TheHudMapMarksSameRacePlayersAndBiblesWhereThePlayerMaySeeThem) {
    StartGame({{kBibleA, 1}, {kBibleB, 0, 0x99, 600, 700, false, 2}}, {0, 1, 3});
    Deliver(3243, Body().u8(0).u8(1).i32(kBibleB).u16(50).u16(60));
    CWndBibleHudInfo* hud = Open<CWndBibleHudInfo>("CWndBibleHudInfo");
    ASSERT_NE(hud, nullptr);
    CWndBibleHudMap* map = CWndBibleHudMap::GetInstance();
    ASSERT_NE(map, nullptr);
    EXPECT_FLOAT_EQ(map->getScale(), 0.5f);
    // Three towers are in the list, yet only those of races 0 and 1 get an icon here.
    EXPECT_EQ(map->GetRegenLayer()->getChildrenCount(), 2u) << "a tower held by race 3 has no icon";
    plat::scene::Node* kept = map->GetBibleLayer()->getChildByTag(kBibleA);
    ASSERT_NE(kept, nullptr);
    EXPECT_TRUE(kept->isVisible());
    EXPECT_FLOAT_EQ(kept->getPositionX(), 1000 * CWndBibleMap::kScale) << "at race 1's tower, truncated";
    plat::scene::Node* taken = map->GetBibleLayer()->getChildByTag(kBibleB);
    // Either outcome is accepted, no node at all or a hidden one, since the player sees the same.
    EXPECT_TRUE(!taken || !taken->isVisible()) << "carried by the other race: hidden";

    // The fields are the player's number, race, x and y, and a flag that removes the marker. The
    // race-2 player sent next gets none, as the own race is 1.
    Deliver(3240, Body().u64(0x77).u8(1).u16(1000).u16(2000).b(false));
    Deliver(3240, Body().u64(0x88).u8(2).u16(10).u16(10).b(false));
    ASSERT_EQ(map->GetUserMarkers().size(), 1u);
    const plat::core::Vec2 at = map->GetUserMarkers().at(0x77)->getPosition();
    EXPECT_FLOAT_EQ(at.x, 30.4f);
    EXPECT_FLOAT_EQ(at.y, 451.2f);
    // Close to the top of a 16-bit coordinate: 65000 scales to 1976, far outside the picture, and
    // must not be clamped to its edge.
    Deliver(3240, Body().u64(0x77).u8(1).u16(65000).u16(65000).b(false));
    EXPECT_FLOAT_EQ(map->GetUserMarkers().at(0x77)->getPositionX(), 65000 * CWndBibleMap::kScale)
        << "a point past the map's picture stands at its map point all the same";
    EXPECT_FLOAT_EQ(map->GetUserMarkers().at(0x77)->getPositionY(),
                    map->GetMapImage()->getContentSize().height - 65000 * CWndBibleMap::kScale);
    Deliver(3240, Body().u64(0x77).u8(1).u16(0).u16(0).b(false));
    EXPECT_EQ(map->GetPlayerLayer()->getChildrenCount(), 1u) << "a known player moves";
    // Player 0x66 never had a marker, so this removal has to pass without effect before the known
    // one is removed.
    Deliver(3240, Body().u64(0x66).u8(1).u16(0).u16(0).b(true));
    Deliver(3240, Body().u64(0x77).u8(1).u16(0).u16(0).b(true));
    EXPECT_TRUE(map->GetUserMarkers().empty());

    Body dropped;
    // Race 2 keeps this bible, but lying on the ground makes it visible to race 1 too. Its y of
    // 200 scales to 6.08 and is taken from the height of 512.
    Bible(dropped, {kBibleB, 2, 0, 100, 200, true, 0});
    Deliver(3208, dropped);
    taken = map->GetBibleLayer()->getChildByTag(kBibleB);
    ASSERT_NE(taken, nullptr);
    EXPECT_TRUE(taken->isVisible()) << "a dropped bible shows where it lies";
    EXPECT_FLOAT_EQ(taken->getPositionY(), 512 - 200 * CWndBibleMap::kScale);

    m_self.SetDir(7);
    // The arrow and the coordinate label are read after a frame, once the map has followed the
    // player's new direction.
    host.frame(1.0f / 30);
    EXPECT_FLOAT_EQ(map->GetArrowLayer()->getRotation(), 135.0f);
    EXPECT_EQ(Text(map, CWndBibleMap::kLabelX), "X.1000");
    map->UpdateBibleTower(kBibleA);
    EXPECT_EQ(map->GetTowerLayer()->getChildrenCount(), 1u);
    // -1 names no bible and so clears the mark that the call before it made.
    map->UpdateBibleTower(-1);
    EXPECT_EQ(map->GetTowerLayer()->getChildrenCount(), 0u);

    // The player's own character taking up a bible marks that bible's tower on the map; losing its mark
    // clears it.
    m_self.GetAttr()->SetCurValue(CAttrCtrl::kHP, 100);
    BibleWarBibleInfo carried;
    carried.m_nBibleId = kBibleA;
    m_self.UpdateBibleEff(&carried);
    EXPECT_NE(m_self.GetBibleEffect(), nullptr);
    EXPECT_EQ(map->GetTowerLayer()->getChildrenCount(), 1u) << "the carried bible's tower";
    m_self.RemoveBibleEff();
    EXPECT_EQ(map->GetTowerLayer()->getChildrenCount(), 0u);
}

TEST_F(BibleWarWindows, TheResultPopupAfterTheFinishShowsTheRankingAndAsksToLeaveWhenClosed) {
    ConnectGame();
    StartGame({{kBibleA, 1}, {kBibleB, 0}});
    CWndBibleWarResultPopup* popup = Open<CWndBibleWarResultPopup>("CWndBibleWarResultPopup");
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(NodeVisible(popup, CWndBibleWarResultPopup::kTabRanking)) << "hidden while the war runs";
    CWndBibleWarResultInfo* page = CWndBibleWarResultInfo::GetInstance();
    ASSERT_NE(page, nullptr);
    // Sent again now that the page exists. No frame runs before the checks, so the war's time
    // still shows the full 754 seconds, 12 minutes 34.
    Deliver(3204, Body().u8(0).b(true).raw(GameInfo({{kBibleA, 1}, {kBibleB, 0}}, {0}, 1)));
    EXPECT_EQ(Text(page, 1372), "10");
    EXPECT_EQ(Text(page, 1405), "1");
    EXPECT_EQ(Text(page, 1400), "12분 34초");
    const CWndBibleWarResultInfo::Slot& neutral = CWndBibleWarResultInfo::kSlots[1];
    // The state images are indexed by holder, 0 for neutral, and the second bible is kept by
    // nobody.
    EXPECT_TRUE(NodeVisible(page, neutral.state[0]));
    auto* name = dynamic_cast<CLabelControl*>(page->GetControlAt(static_cast<unsigned>(neutral.name)));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->GetColor(), (plat::core::Color3B{255, 255, 255}));

    // Slot 0 passes from race 1's keeping to a race-2 carrier: only state image 2, the name stays blue.
    Body carried;
    Bible(carried, {kBibleA, 1, 0x99, 5, 5, false, 2});
    Deliver(3208, carried);
    const CWndBibleWarResultInfo::Slot& first = CWndBibleWarResultInfo::kSlots[0];
    EXPECT_FALSE(NodeVisible(page, first.state[1]));
    EXPECT_TRUE(NodeVisible(page, first.state[2]));
    auto* firstName = dynamic_cast<CLabelControl*>(page->GetControlAt(static_cast<unsigned>(first.name)));
    // The image follows the carrier while the name's colour follows the keeping race, which is
    // still 1.
    EXPECT_EQ(firstName->GetColor(), (plat::core::Color3B{0, 0, 255}));

    // The finish: the popup opens again with the ranking and the sound, and leaves on close.
    Body finish;
    Bytes info = GameInfo({{kBibleA, 1}}, {0}, 0);
    info[1] = 2; // state 2: finished
    finish.u8(0).raw(info).u8(0);
    Deliver(3199, finish);
    // Fetched anew because the finish opens the popup again, and the earlier pointer may no longer
    // be the window on screen.
    popup = CWndBibleWarResultPopup::GetInstance();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->IsLeaveOnClose());
    EXPECT_TRUE(NodeVisible(popup, CWndBibleWarResultPopup::kTabRanking));
    CRootLayer::GetInstance()->DeleteFrame("CWndBibleWarResultPopup");
    game.expectPacket(3204, {0x00}).expectPacket(3201, {0x00});
    EXPECT_TRUE(Settle(game));
}

TEST_F(BibleWarWindows, TheRevivalMapShowsEachTowersRaceAndRevivesOnlyAtTheOwnRaces) {
    ConnectGame();
    // Five towers: the fourth is race 1's and the last is held by race 3, which has no button of
    // its own.
    StartGame({}, {0, 1, 2, 1, 3});
    CWndRevival* revival = CWndRevival::OpenWindow("Orc");
    ASSERT_NE(revival, nullptr);
    host.frame(1.0f / 30);
    CWndRevivalBiblewarMap* map = CWndRevivalBiblewarMap::GetInstance();
    ASSERT_NE(map, nullptr) << "the death window makes the map in the war's zone";
    struct Tower {
        int tower, shown;                                                      // -1: none of the three
    } towers[] = {{0, 0}, {1, 1}, {2, 2}, {3, 1}, {4, -1}, {5, -1}, {11, -1}}; // 5 on: not in the list
    // At most one of a tower's three buttons may be visible; -1 equals no race, so then all three
    // must be hidden.
    for (const Tower& t : towers)
        for (int race = 0; race < 3; ++race)
            EXPECT_EQ(map->GetTowerButton(t.tower, race)->isVisible(), race == t.shown) << t.tower << " " << race;

    // The map counts towers from 0 and the message from 1, so the request carries 4, in four bytes
    // with the lowest first.
    TapButton(map, CWndRevivalBiblewarMap::kButtons[3][1]); // tower 3, race 1: sent as tower 4
    // The number counts from 1 here as well: 4 passes the tower at index 3 to race 2, and its
    // button changes with it.
    Deliver(3209, Body().i32(4).u8(2));
    EXPECT_TRUE(map->GetTowerButton(3, 2)->isVisible());
    TapButton(map, CWndRevivalBiblewarMap::kButtons[3][2]); // 1225: the other race's tower sends nothing

    // A delay still running in the first argument disables the tower buttons, and 0 below enables
    // them again.
    revival->SetDelayTime(5, 5, 0, 0, 0);
    EXPECT_FALSE(map->GetTowerButton(0, 0)->IsEnabled());
    // Enabled by hand behind the map's back, so that a repeated SetBtnEnable(false) would be
    // noticed if it went through the buttons again.
    map->GetTowerButton(0, 0)->SetEnabled(true);
    map->SetBtnEnable(false); // the same state again: the buttons are left as they are
    EXPECT_TRUE(map->GetTowerButton(0, 0)->IsEnabled());
    revival->SetDelayTime(0, 5, 0, 0, 0);
    EXPECT_TRUE(map->GetTowerButton(1, 1)->IsEnabled());

    Deliver(3240, Body().u64(0x77).u8(1).u16(1000).u16(2000).b(false));
    ASSERT_EQ(map->GetUserMarkers().size(), 1u);
    // This map measures y from its own node's height, by the same scale and turned over in the
    // same way as on the HUD map.
    EXPECT_FLOAT_EQ(map->GetUserMarkers().at(0x77)->getPositionY(),
                    map->GetMapNode()->getContentSize().height - 2000 * CWndBibleMap::kScale);
    Deliver(3240, Body().u64(0x77).u8(1).u16(65000).u16(0).b(false));
    EXPECT_FLOAT_EQ(map->GetUserMarkers().at(0x77)->getPositionX(), 65000 * CWndBibleMap::kScale)
        << "a point past the map's picture stands at its map point all the same";
    Deliver(3240, Body().u64(0x55).u8(1).u16(0).u16(0).b(true));
    EXPECT_EQ(map->GetUserMarkers().size(), 1u) << "removing a player without a marker makes none";
    // A single request is listed although two towers were tapped: the second had gone over to race
    // 2 by then.
    game.expectPacket(3202, Bytes{0x00, 0x04, 0x00, 0x00, 0x00});
    EXPECT_TRUE(Settle(game));
}
