// The field bosses' messages as the game connection delivers them (bodies written here by hand from their
// layout): the live ranking panel with the player's own block, the clear result with its contributor rows,
// the result alarm's boss index in the request the game server on 127.0.0.1 receives, and bodies that
// claim more than they carry.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "controls/LabelControl.h"
#include "controls/ListControl.h"
#include "controls/PanelControl.h"
#include "core/ResourcePath.h"
#include "data/PropItem.h"
#include "dungeon/NetMsgFieldBoss.h"
#include "dungeon/WndFieldBoss.h"
#include "dungeon/WndPunitiveForce.h"
#include "features/PropFieldBoss.h"
#include "itemuse/ItemControl.h"
#include "itemwindows/ItemTooltip.h"
#include "menus/WndMainMenu.h"
#include "messages/NetGame.h"
#include "net/NetGameBase.h"
#include "platform/core/clock.h"
#include "platform/host/host.h"
#include "platform/scene/menu_item.h"
#include "support/DungeonLayouts.h"
#include "support/FeatureTableWriter.h"
#include "support/GameConnection.h"
#include "support/HudPeriphery.h"
#include "support/ItemFixtures.h"
#include "support/ItemViewImages.h"
#include "support/ItemWindowLayouts.h"
#include "support/ListRows.h"
#include "support/RoadPackets.h"
#include "support/ScriptedServer.h"
#include "support/TempDir.h"
#include "support/WindowStage.h"
#include "ui/Event.h"
#include "ui/Label.h"
#include "ui/RootLayer.h"
#include "world/User2D.h"
#include "world/UserAddInfo.h"
#include "world/Wallet.h"

using namespace umbtest;

namespace {

// A null window, a missing control and a control of another class all give "(none)", so a failed
// lookup can't pass for a label that is really blank. Several tests expect "" and depend on that
// difference.
std::string LabelOf(CFrameLayer* window, int id) {
    auto* label = window ? dynamic_cast<CLabelControl*>(window->GetControlAt(static_cast<unsigned>(id))) : nullptr;
    return label ? label->GetString() : std::string("(none)");
}

template <class T> std::vector<T*> Rows(CFrameLayer* window) {
    return umbtest::ListRows<T>(window);
}

// One ranking entry of a 2156 body.
Body& Entry(Body& body, unsigned party, unsigned contribution, unsigned race, const std::string& name) {
    // The calls append in wire order and hand back the same body, so entries can be added one
    // after another. A party of 0 makes a solo entry, and the contribution goes out as an unsigned
    // 32-bit value.
    return body.u32(party).u32(contribution).u8(race).str(name);
}
// One member of a 2157 body.
Body& Member(Body& body, unsigned rank, const std::string& name, unsigned cls, int contribution, bool party) {
    // Unlike a ranking entry, a member carries its own rank, a signed contribution and a flag for
    // belonging to the player's party. The handler is expected to keep the order in which members
    // are appended.
    return body.u8(rank).str(name).u8(cls).i32(contribution).b(party);
}

// Runs the field boss handlers and windows against a launched host, a window stage and a scripted
// game server. Bodies go in through Deliver and requests are read back from m_game. Members are
// destroyed in reverse order, so the stage goes before the host and the folder it was built from.
class FieldBoss : public ::testing::Test {
protected:
    void SetUp() override {
        // The stepped clock is chosen before the launch, so the host starts on it and the tests
        // don't depend on real time.
        plat::core::Clock::useStepped();
        ASSERT_TRUE(m_host.launch(nullptr, {m_dir.path(), "", ""}));
        std::vector<UiWindow> layouts = FieldBossLayouts();
        for (const UiWindow& window : PunitiveForceLayouts()) layouts.push_back(window); // the reward rows
        for (const UiWindow& window : ItemTooltipLayouts()) layouts.push_back(window);
        layouts.push_back(MainMenuLayout());
        std::map<std::string, std::string> images = ItemViewImages(); // the slots' icons
        // The loop keeps the returned temporary alive, so its bytes can be moved out. A name
        // present in both sets ends up with the field boss image, because this assignment comes
        // second.
        for (auto& [name, bytes] : FieldBossImages()) images[name] = std::move(bytes);
        m_stage = std::make_unique<WindowStage>(m_host, m_dir.path(), layouts, images);
        SetResourcePath(m_dir.path().c_str());
        // The panel looks for this name to find the player's own entry, so "Aria" in the bodies
        // below is the player. Renaming the user here would blank the own block in those tests.
        m_user.SetName("Aria");
        m_user.SetRace(1);
        m_user.ApplyActiveObj();
        // Deliver looks its handlers up by code in CNetGameBase, so the messages have to be
        // registered before a test body runs.
        CNetMsgFieldBoss::GetInstance()->AddMessage();
        ASSERT_TRUE(ConnectGameTo(m_game));
    }
    // Undoes what outlives the fixture: windows held by the root layer, the item table, the
    // connection, the active object and the static boss index. It also runs when a fatal assertion
    // in SetUp has kept the test body from running.
    void TearDown() override {
        CRootLayer* root = CRootLayer::GetInstance();
        for (const char* name : {"CWndItemTooltip", "CWndFieldbossContribution", "CWndFieldbossClearResult"})
            root->DeleteFrame(name);
        CPropItem::DestroyInstance();
        CNetGameBase::GetInstance()->Disconnect(false);
        // m_user is a member and is destroyed right after this, so it must stop being the active
        // object first.
        CObj2D::ClearActiveObj();
        // The index is static and survives its window; without this reset the alarm test's 0x0102
        // would still be there in the next test.
        CWndFieldbossClearResult::SetFieldBossIndex(0);
    }
    // Hands the body to the code's handler as the game connection would; the bytes left unread.
    static unsigned long long Deliver(unsigned code, const Bytes& body) {
        // The handler gets the body alone, without its code. A result of 0 means that no byte was
        // left over, which the tests use to prove that a well-formed layout was read to its end.
        BodyReader in(body);
        CNetGameBase::GetHandler(code).Call(in.ar, nullptr);
        return in.ar.GetBytesLeft();
    }

    TempDir m_dir;
    plat::host::Host m_host;
    std::unique_ptr<WindowStage> m_stage;
    CUser2D m_user;
    ScriptedServer m_game;
};

// Formats one computed share the two ways the windows show it: two decimals in the clear result,
// one in the live panel. For 2 of 3 that gives 66.67% and 66.7%. A total of 0 has to give 0, even
// with a part of 5, instead of dividing by zero.
TEST(FieldBossShares, PercentagesOfTheirTotalInSinglePrecision) {
    const struct {
        long long part, total;
        const char* two; // "%.2f%%"
        const char* one; // "%.1f%%"
    } cases[] = {{1, 3, "33.33%", "33.3%"},  {2, 3, "66.67%", "66.7%"}, {333, 1000, "33.30%", "33.3%"},
                 {1, 8, "12.50%", "12.5%"},  {5, 0, "0.00%", "0.0%"},   {0, 0, "0.00%", "0.0%"},
                 {7, 7, "100.00%", "100.0%"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.part) + " of " + std::to_string(c.total));
        const double share = FieldBossShare(c.part, c.total);
        char text[32];
        std::snprintf(text, sizeof text, "%.2f%%", share);
        EXPECT_STREQ(text, c.two);
        std::snprintf(text, sizeof text, "%.1f%%", share);
        EXPECT_STREQ(text, c.one);
    }
}

// Both a solo entry with the player's name and an entry of the player's party match, and the last
// match wins. For party 7 and "Aria", entries 0, 1 and 3 qualify and 3 is taken; for "Dan" only
// the party entry 1 is left. Party 0 means no party, so "Dan" without one gets -1 although three
// entries carry a 0.
TEST(FieldBossShares, TheOwnEntryIsTheLastSoloOneOfTheNameOrOfTheParty) {
    const std::vector<stContributionInfo> entries = {
        {0, 50, 1, "Aria"}, {7, 40, 1, "Party of Bea"}, {0, 30, 1, "Cid"}, {0, 20, 1, "Aria"}};
    const struct {
        int party;
        const char* name;
        int own;
    } cases[] = {{0, "Aria", 3}, {7, "Aria", 3}, {7, "Dan", 1}, {0, "Dan", -1}, {9, "Cid", 2}};
    for (const auto& c : cases)
        EXPECT_EQ(CWndFieldbossContribution::FindOwnEntry(entries, c.party, c.name), c.own) << c.party << " " << c.name;
}

TEST_F(FieldBoss, TheFirstRankingOpensThePanelSortedWithTheOwnBlock) {
    Body body;
    // The total comes first, then the entry count. The entries are sent in ascending order, 125,
    // 333 and 542, so the expected order below can only come from sorting by contribution.
    body.u32(1000).u16(3);
    Entry(body, 0, 125, 1, "Cid");
    Entry(body, 0, 333, 1, "Aria");
    Entry(body, 7, 542, 2, "Party of Bea");
    EXPECT_EQ(Deliver(2156, body), 0u);
    CWndFieldbossContribution* panel = CWndFieldbossContribution::GetInstance();
    ASSERT_NE(panel, nullptr);
    EXPECT_FLOAT_EQ(panel->getPositionX(), 831.0f);
    EXPECT_FLOAT_EQ(panel->getPositionY(), 630.0f - 500.0f + 9.0f);
    const auto rows = Rows<CWndFieldbossContributionList>(panel);
    ASSERT_EQ(rows.size(), 3u);
    const char* names[] = {"Party of Bea", "Aria", "Cid"};
    const char* shares[] = {"54.2%", "33.3%", "12.5%"};
    // Ranks are not in the message; they follow from the sorted position. The shares are each
    // contribution over the total of 1000, so 542 becomes 54.2%.
    for (size_t j = 0; j < rows.size(); ++j) {
        EXPECT_EQ(LabelOf(rows[j], 1371), std::to_string(j + 1));
        EXPECT_EQ(LabelOf(rows[j], 1382), names[j]);
        EXPECT_EQ(LabelOf(rows[j], 1393), shares[j]);
    }
    // The panel reuses the ids of its rows with other meanings: on the panel itself 1382 is the
    // own rank, 1393 the own name and 1404 the own share. Aria's 333 is second, after the party's
    // 542.
    EXPECT_EQ(LabelOf(panel, 1382), "2");
    EXPECT_EQ(LabelOf(panel, 1393), "Aria");
    EXPECT_EQ(LabelOf(panel, 1404), "33.3%");
    // Passes when the blocker node doesn't exist as well as when it is hidden; the first lookup
    // also guards the isVisible call against null.
    EXPECT_FALSE(panel->getChildByTag(CWndFieldbossContribution::kTouchBlocker) &&
                 panel->getChildByTag(CWndFieldbossContribution::kTouchBlocker)->isVisible())
        << "the world under the panel stays touchable";

    // A second ranking only refreshes: the panel keeps the place the player sees.
    panel->setPosition(100, 100);
    // A contribution of 10 against a total of 0 covers the zero divisor through the whole path
    // from message to label, not just in FieldBossShare.
    Body next;
    next.u32(0).u16(1);
    Entry(next, 0, 10, 1, "Aria");
    EXPECT_EQ(Deliver(2156, next), 0u);
    ASSERT_EQ(CWndFieldbossContribution::GetInstance(), panel);
    EXPECT_FLOAT_EQ(panel->getPositionX(), 100.0f);
    EXPECT_EQ(LabelOf(panel, 1404), "0.0%") << "a total of 0 shares nothing";
}

// Contributions are unsigned 32-bit: one past 2^31 outranks a small one instead of turning negative.
TEST_F(FieldBoss, ContributionsAbove2To31RankAboveSmallerOnes) {
    // Read as signed 32-bit values, 3000000000 would be -1294967296 and 2147483648 would be
    // -2147483648, which would put High and Aria below Low. Read unsigned, 2147483648 of
    // 4000000000 is 53.69%, shown as 53.7%, and 5 of it rounds to 0.0%.
    Body body;
    body.u32(4000000000u).u16(4);
    Entry(body, 0, 5, 1, "Low");
    Entry(body, 0, 3000000000u, 1, "High");
    Entry(body, 0, 2147483648u, 1, "Aria");
    Entry(body, 0, 1000000000u, 1, "Mid");
    EXPECT_EQ(Deliver(2156, body), 0u);
    CWndFieldbossContribution* panel = CWndFieldbossContribution::GetInstance();
    ASSERT_NE(panel, nullptr);
    const auto rows = Rows<CWndFieldbossContributionList>(panel);
    ASSERT_EQ(rows.size(), 4u);
    const struct {
        const char* name;
        const char* share;
    } expected[] = {{"High", "75.0%"}, {"Aria", "53.7%"}, {"Mid", "25.0%"}, {"Low", "0.0%"}};
    for (size_t j = 0; j < rows.size(); ++j) {
        SCOPED_TRACE(j);
        EXPECT_EQ(LabelOf(rows[j], 1371), std::to_string(j + 1));
        EXPECT_EQ(LabelOf(rows[j], 1382), expected[j].name);
        EXPECT_EQ(LabelOf(rows[j], 1393), expected[j].share);
    }
    EXPECT_EQ(LabelOf(panel, 1382), "2") << "the player's own rank";
    EXPECT_EQ(LabelOf(panel, 1404), "53.7%");
}

TEST_F(FieldBoss, TheMainMenuCoversThePanelWhileItIsOpen) {
    // A ranking with no entries still opens the panel, which is all this test needs.
    Deliver(2156, Body().u32(10).u16(0));
    CWndFieldbossContribution* panel = CWndFieldbossContribution::GetInstance();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->isVisible());
    CRootLayer* root = CRootLayer::GetInstance();
    ASSERT_NE(root->OpenHUDFrame("CWndMainMenu", false), nullptr);
    EXPECT_FALSE(panel->isVisible());
    root->DeleteFrame("CWndMainMenu");
    // The stage settles before the checks, so the panel's visibility is judged only after the menu
    // has really closed.
    m_stage->Settle();
    ASSERT_EQ(CWndMainMenu::GetInstance(), nullptr);
    EXPECT_TRUE(panel->isVisible()) << "shown again once the menu is gone";
}

TEST_F(FieldBoss, ExpandingAndCollapsingReturnsTheOwnBlockToItsPlace) {
    Body body;
    body.u32(10).u16(0);
    Deliver(2156, body);
    CWndFieldbossContribution* panel = CWndFieldbossContribution::GetInstance();
    ASSERT_NE(panel, nullptr);
    // The own block's height is noted before the first click and serves as the reference at the
    // end.
    const float start = panel->GetNodeAt(1393)->getPositionY();
    EXPECT_FALSE(panel->IsExpanded());
    EXPECT_FALSE(panel->GetNodeAt(1423)->isVisible());
    // Button 1054 expands and 1043 collapses. Two full rounds are played because a shift that is
    // not undone exactly would add up, and the final comparison would show it.
    for (int id : {1054, 1043, 1054, 1043}) {
        CEvent event(id);
        panel->OnControlEventHandler(&event);
    }
    EXPECT_FALSE(panel->IsExpanded());
    EXPECT_FLOAT_EQ(panel->GetNodeAt(1393)->getPositionY(), start);
}

TEST_F(FieldBoss, RankingsThatClaimMoreEntriesThanTheyCarryChangeNothing) {
    Body good;
    // A good ranking comes first, so that "changes nothing" can be checked against known content:
    // one entry named Aria, in the data and in the rows.
    good.u32(100).u16(1);
    Entry(good, 0, 60, 1, "Aria");
    Deliver(2156, good);
    CWndFieldbossContribution* panel = CWndFieldbossContribution::GetInstance();
    ASSERT_NE(panel, nullptr);
    const Bytes cases[] = {
        Body().u32(100).u16(50000),                          // 50,000 entries in no bytes
        Body().u32(100).u16(2).u32(0).u32(1).u8(1).str("x"), // the second entry missing
        Body().u32(100),                                     // no count
    };
    // The second body carries one complete entry named "x" before it runs out. A handler that
    // stored entries while still reading would leave "x" in place of Aria, so this checks that a
    // ranking is taken whole or not at all.
    for (const Bytes& body : cases) {
        Deliver(2156, body);
        ASSERT_EQ(panel->GetEntries().size(), 1u);
        EXPECT_EQ(panel->GetEntries()[0].name, "Aria");
        EXPECT_EQ(Rows<CWndFieldbossContributionList>(panel).size(), 1u);
    }
    // Entries of the smallest size (empty names) are all taken.
    Body smallest;
    smallest.u32(100).u16(3);
    // An empty name gives the shortest entry possible. A check of the count against the bytes left
    // has to reckon with this size; one that assumed longer names would refuse a correct body.
    for (int n = 0; n < 3; ++n) Entry(smallest, 0, 10, 1, "");
    EXPECT_EQ(Deliver(2156, smallest), 0u);
    EXPECT_EQ(panel->GetEntries().size(), 3u);
}

TEST_F(FieldBoss, TheClearResultRanksItsMembersAndBlanksSharedPartyRanks) {
    Body body;
    // The last three numbers before the member count are totals, 1000 + 1500 + 500 = 3000, and the
    // shares are taken over that sum. The player's own 1000 gives 33.33% and Eve's 900 gives
    // 30.00%. The u16 of 2 is the own rank shown in label 1393.
    body.u16(3).u8(1).u16(2).i32(1000).i32(1000).i32(1500).i32(500).u8(5);
    Member(body, 1, "Eve", 6, 900, false);
    Member(body, 2, "Aria", 1, 1000, true);
    Member(body, 2, "Bea", 2, 600, true);
    Member(body, 2, "Cid", 3, 300, true);
    Member(body, 5, "Dan", 7, 200, false);
    EXPECT_EQ(Deliver(2157, body), 0u);
    CWndFieldbossClearResult* window = CWndFieldbossClearResult::GetInstance();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(LabelOf(window, 1393), "2");
    EXPECT_EQ(LabelOf(window, 1404), "33.33%");
    EXPECT_TRUE(window->GetNodeAt(1551)->isVisible()) << "the second total is above the third";
    EXPECT_FALSE(window->GetNodeAt(1552)->isVisible());
    const auto rows = Rows<CWndFieldbossClearResultList>(window);
    ASSERT_EQ(rows.size(), 5u);
    // Aria, Bea and Cid share rank 2 as one party, so only the first of them shows the number.
    // Green marks the three party members; red marks Eve and Dan, whose classes are 6 and 7.
    const struct {
        const char* rank;
        const char* share;
        bool green, red;
    } expected[] = {{"1", "30.00%", false, true},
                    {"2", "33.33%", true, false},
                    {"", "20.00%", true, false},
                    {"", "10.00%", true, false},
                    {"5", "6.67%", false, true}};
    for (size_t j = 0; j < rows.size(); ++j) {
        SCOPED_TRACE(j);
        EXPECT_EQ(LabelOf(rows[j], 1371), expected[j].rank);
        EXPECT_EQ(LabelOf(rows[j], 1393), expected[j].share);
        auto* name = dynamic_cast<CLabelControl*>(rows[j]->GetControlAt(1382));
        ASSERT_TRUE(name && name->GetLabel());
        // The comparison is checked for both outcomes, so a name that is wrongly green fails just
        // like one that should be green and isn't.
        EXPECT_EQ(name->GetLabel()->getColor() == plat::core::Color3B(0, 176, 80), expected[j].green);
        EXPECT_EQ(rows[j]->GetNodeAt(1518)->getColor() == plat::core::Color3B(255, 0, 0), expected[j].red)
            << "classes 6 to 8 fight for the other race";
    }
}

TEST_F(FieldBoss, ClearResultsWithoutMembersOrCutShort) {
    // No members: an empty list, the shares still over the sum of the totals; equal totals: mark 1552.
    EXPECT_EQ(Deliver(2157, Body().u16(0).u8(1).u16(1).i32(0).i32(0).i32(0).i32(0).u8(0)), 0u);
    CWndFieldbossClearResult* window = CWndFieldbossClearResult::GetInstance();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(LabelOf(window, 1404), "0.00%");
    // Both compared totals are 0 here, and a tie shows mark 1552, which was hidden in the test
    // above where 1500 stood against 500.
    EXPECT_TRUE(window->GetNodeAt(1552)->isVisible());
    EXPECT_TRUE(Rows<CWndFieldbossClearResultList>(window).empty());
    // The window must be closed before the cut bodies arrive; otherwise the null checks below
    // would find this one and say nothing about them.
    window->Delete();
    // Members claimed beyond the bytes, or the last member cut short: no window.
    Body cut;
    // Claims two members, then carries one whole member and only the rank byte of the second.
    // Opening a window with just the first would be wrong, since the message is refused as a
    // whole.
    cut.u16(0).u8(1).u16(1).i32(0).i32(1).i32(1).i32(1).u8(2);
    Member(cut, 1, "Eve", 6, 1, false);
    cut.u8(2);
    // The conversions produce Bytes values, so the loop runs over copies and not over the Body
    // builders. The first body claims 200 members with no bytes behind them.
    for (const Bytes& body :
         {Body().u16(0).u8(1).u16(1).i32(0).i32(1).i32(1).i32(1).u8(200).operator Bytes(), cut.operator Bytes()}) {
        Deliver(2157, body);
        EXPECT_EQ(CWndFieldbossClearResult::GetInstance(), nullptr);
    }
    // Members of the smallest size (empty names) are all shown.
    Body smallest;
    // As with the rankings, empty names give the smallest members, and a count that fits them
    // exactly has to be accepted.
    smallest.u16(0).u8(1).u16(1).i32(0).i32(1).i32(1).i32(1).u8(2);
    Member(smallest, 1, "", 1, 1, false);
    Member(smallest, 2, "", 1, 1, false);
    EXPECT_EQ(Deliver(2157, smallest), 0u);
    ASSERT_NE(CWndFieldbossClearResult::GetInstance(), nullptr);
    EXPECT_EQ(Rows<CWndFieldbossClearResultList>(CWndFieldbossClearResult::GetInstance()).size(), 2u);
}

TEST_F(FieldBoss, TheAlarmsBossIndexGoesOutWithTheResultRequest) {
    EXPECT_EQ(Deliver(2159, Body().u16(0x0102).u16(30)), 0u);
    EXPECT_EQ(CWndFieldbossClearResult::GetFieldBossIndex(), 0x0102);
    // This request takes no argument: it picks up the index that the alarm stored. The 0x0102
    // therefore leaves low byte first, as 02 01, while the respawn request has an empty body.
    CNetMsgFieldBoss::GetInstance()->SendFieldBossResult();
    CNetMsgFieldBoss::GetInstance()->SendFieldBossRespawn();
    ExpectReceived(m_game, {{2157, {0x02, 0x01}}, {2155, {}}});
    // The index itself arrives complete here and only the second number is missing. The old value
    // must still stand, so the handler may store the index only after the whole message has been
    // read.
    Deliver(2159, Body().u16(9)); // cut short: the index stays
    EXPECT_EQ(CWndFieldbossClearResult::GetFieldBossIndex(), 0x0102);
}

} // namespace

namespace {

// The boss list over a table of bosses 1, 2, 5 (5 at 20:00 every 3 hours) and two reward bands.
class FieldBossList : public FieldBoss {
protected:
    // The base set-up comes first because the table is written into its folder. The table goes
    // through a real file and Load, so the windows see records as the loader makes them.
    void SetUp() override {
        FieldBoss::SetUp();
        FieldBossFile file;
        for (int id : {1, 2, 5}) {
            PropFieldBoss boss;
            // Only boss 5 gets a late first hour: 20 with an interval of 3 gives 20, 23 and then
            // 26, which is past the end of the day. The ids skip 3 and 4, so a row's position and
            // its boss id can be told apart.
            boss.id = id, boss.monsterId = 100 + id, boss.firstSpawnHour = id == 5 ? 20 : 0, boss.spawnInterval = 3;
            boss.moveCost = 500, boss.rewardItem = 5431, boss.zoneId = 1, boss.image = "boss.png";
            boss.rewards[0] = 5431, boss.rewards[3] = 5432;
            file.bosses.push_back(boss);
        }
        // The third number of each band, 10 and 4, is the item count that the rank slots are
        // expected to show.
        file.bands = {{1, 1, 10, 5}, {2, 10, 4, 2}};
        m_dir.write("configure/propfieldboss.dat", BuildFieldBossFile(file));
        CPropFieldBoss::GetInstance()->SetFileName("configure/propfieldboss.dat");
        ASSERT_TRUE(CPropFieldBoss::GetInstance()->Load());
        // Covers the move cost of 500; the tests lower it where a refusal is wanted.
        CWallet::GetInstance()->SetGold(1000);
    }
    // The window is deleted before the table it was filled from, and the base tear-down comes last
    // because it drops the connection and the active object.
    void TearDown() override {
        CRootLayer::GetInstance()->DeleteFrame("CWndFieldBoss");
        CPropFieldBoss::GetInstance()->Clear();
        CUserAddInfo::DestroyInstance();
        FieldBoss::TearDown();
    }
    static CWndFieldBoss* Open() { return dynamic_cast<CWndFieldBoss*>(OPEN_UIFRAME("CWndFieldBoss", 0, true, true)); }
};

TEST(FieldBossHours, RespawnHoursAndTheCurrentOne) {
    EXPECT_EQ(CWndFieldBoss::HourText(0), "00:00");
    EXPECT_EQ(CWndFieldBoss::HourText(23), "23:00");
    EXPECT_EQ(CWndFieldBoss::HourText(26), "") << "past the day's last hour";
    const struct {
        int hour, interval, now;
        bool lit;
    } cases[] = {{20, 3, 21, true}, {20, 3, 20, true}, {20, 3, 23, false}, {23, 3, 22, false}, {0, 1, 0, true}};
    // An hour is lit from its start up to, but not including, the next one: for 20 with interval
    // 3, the hours 20 and 21 are lit and 23 is not. An hour that has not begun, 23 at 22 o'clock,
    // stays dark.
    for (const auto& c : cases)
        EXPECT_EQ(CWndFieldBoss::IsCurrentHour(c.hour, c.interval, c.now), c.lit) << c.hour << " at " << c.now;
}

TEST_F(FieldBossList, OpeningAsksForTheAliveMaskWhichColoursTheLivingRows) {
    CWndFieldBoss* window = Open();
    ASSERT_NE(window, nullptr);
    ExpectReceived(m_game, {{2155, {}}});
    ASSERT_EQ(window->GetRows().size(), 3u);
    // A value of -1 means that the row has not been told yet, which is different from 0 for a dead
    // boss.
    for (CPanelFieldBoss* row : window->GetRows()) EXPECT_EQ(row->GetShownLive(), -1) << "no image before the mask";
    // The mask goes by row position, not by boss id: 0x5 has bits 0 and 2 set, which light the
    // first and third rows. The third row is boss 5, whose id would point at another bit.
    EXPECT_EQ(Deliver(2155, Body().u32(0x5).b(false)), 0u);
    const int shown[3] = {1, 0, 1};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(window->GetRows()[i]->GetShownLive(), shown[i]) << i;
        const plat::scene::Node* veil = window->GetRows()[i]->GetNodeAt(1540);
        ASSERT_NE(veil, nullptr) << "the dead overlay of " << i;
        EXPECT_EQ(veil->isVisible(), shown[i] == 0) << "the dead overlay of " << i;
    }
    // A later mask replaces the earlier one, so rows that were alive have to turn dead again.
    Deliver(2155, Body().u32(0).b(false));
    for (CPanelFieldBoss* row : window->GetRows()) EXPECT_EQ(row->GetShownLive(), 0);
}

TEST_F(FieldBossList, ARowShowsItsBossAndTheMoveGoesOutForItsTagWhenGoldSuffices) {
    CWndFieldBoss* window = Open();
    ASSERT_NE(window, nullptr);
    ExpectReceived(m_game, {{2155, {}}});
    auto* list = dynamic_cast<CListControl*>(window->GetControlAt(1423));
    ASSERT_NE(list, nullptr);
    // The panel is chosen by its tag, which is the boss id, and not by its position, which would
    // be 2. Selecting alone is not enough: the touch event below makes the window take the choice
    // over.
    list->SelectPanel(5);
    CEvent touch(1423);
    window->OnControlEventHandler(&touch);
    EXPECT_EQ(window->GetCurrentIndex(), 5);
    EXPECT_EQ(LabelOf(window, 1410), "20:00");
    EXPECT_EQ(LabelOf(window, 1411), "23:00");
    EXPECT_EQ(LabelOf(window, 1372), "") << "26 o'clock is no hour";
    auto* rank1 = dynamic_cast<CItemControl*>(window->GetNodeAt(1322));
    auto* rank2 = dynamic_cast<CItemControl*>(window->GetNodeAt(1323));
    ASSERT_TRUE(rank1 && rank2);
    EXPECT_EQ(rank1->GetItem()->GetItemNum(), 10);
    EXPECT_EQ(rank2->GetItem()->GetItemNum(), 4);

    // Short of gold: nothing goes out and the window stays.
    CWallet::GetInstance()->SetGold(100);
    // With 100 gold against a cost of 500 the click is refused. The same event is then sent again
    // with 1000 gold, so the gold is the only difference between the two outcomes.
    CEvent move(1056);
    window->OnControlEventHandler(&move);
    ASSERT_NE(CWndFieldBoss::GetInstance(), nullptr);
    CWallet::GetInstance()->SetGold(1000);
    window->OnControlEventHandler(&move);
    // The server's list holds a single 290, which also proves that the refused click sent nothing.
    // The last two bytes are the chosen tag 5, low byte first.
    ExpectReceived(m_game, {{2155, {}}, {290, {0x06, 0x01, 0x05, 0x00}}});
    EXPECT_EQ(CWndFieldBoss::GetInstance(), nullptr) << "the move closes the window";
}

// A touch on a reward slot, of the rank counts or of the reward rows, shows the item's tooltip.
TEST_F(FieldBossList, TheRewardSlotsShowTheirItemsTooltip) {
    // The item table is loaded before the window opens, so the reward items 5431 and 5432 are
    // known when the slots are filled.
    m_dir.write("configure/propitem.dat", items::BuildPotionTable({5431, 5432, 5433}));
    CPropItem::GetInstance()->SetFileName("configure/propitem.dat");
    ASSERT_TRUE(CPropItem::GetInstance()->Load());
    CWndFieldBoss* window = Open();
    ASSERT_NE(window, nullptr);
    m_stage->Settle();
    // Gives the item index shown after a tap, -1 when no tooltip with an item came up and -2 when
    // the slot or its button is missing. The negative values keep the two kinds of failure apart
    // in the test output.
    auto tapped = [this](CFrameLayer* in, int id) {
        auto* slot = dynamic_cast<CItemControl*>(in->GetNodeAt(static_cast<unsigned>(id)));
        if (!slot || !slot->GetBtn()) return -2;
        // An old tooltip is removed before the tap; otherwise one left by the previous slot could
        // pass for this slot's result.
        CRootLayer::GetInstance()->DeleteFrame("CWndItemTooltip");
        m_stage->Settle();
        m_stage->Tap(slot);
        m_stage->Settle();
        CWndItemTooltip* tooltip = CWndItemTooltip::GetInstance();
        return tooltip && tooltip->GetItem() ? tooltip->GetItem()->GetIndex() : -1;
    };
    for (int id : {1320, 1322, 1323, 1324}) EXPECT_EQ(tapped(window, id), 5431) << id;
    const auto rows = umbtest::ListRows<CWndMainPunitiveforceDungeonPanel>(window, 1424);
    ASSERT_EQ(rows.size(), 2u);
    // The rows hold different items, so this only asks for a real index; both failure values of
    // the helper are negative.
    for (CWndMainPunitiveforceDungeonPanel* row : rows) EXPECT_GT(tapped(row, 1320), 0);
}

// The list's balances follow the game connection's gold and cash messages (written by hand) while it is open.
TEST_F(FieldBossList, TheBalancesFollowTheGoldAndCashMessages) {
    CWndFieldBoss* window = Open();
    ASSERT_NE(window, nullptr);
    // The handlers are called directly on g_NetGame, with amounts of 64 bits. The open window has
    // to refresh itself, since the test asks it for nothing in between.
    BodyReader gold(Body().u64(987654).u32(0));
    g_NetGame.OnGold(gold.ar, nullptr);
    EXPECT_EQ(LabelOf(window, 1278), "987,654");
    BodyReader cash(Body().u64(77).u8(0));
    g_NetGame.OnCoin(cash.ar, nullptr);
    EXPECT_EQ(LabelOf(window, 1080), "77");
    // The cash message must leave the gold label alone, so the gold from the message before is
    // checked again.
    EXPECT_EQ(LabelOf(window, 1278), "987,654");
}

} // namespace
