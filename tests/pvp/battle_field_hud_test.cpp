// The battlefield's in-war HUD and live top six, opened as the field menu opens them and driven by the
// battlefield messages: the clock, the points, the tower's side, the waiting digits from
// "hit_effect.bin", the idle warning and kick-out, the home button, and the ranking's order and refresh
// as the game server receives its requests.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "controls/LabelControl.h"
#include "controls/ListControl.h"
#include "controls/PanelControl.h"
#include "controls/ProgressBar.h"
#include "core/Language.h"
#include "core/PrefixPath.h"
#include "core/Registered.h"
#include "core/ResourcePath.h"
#include "data/PropItem.h"
#include "features/PropBattleField.h"
#include "features/PropBattleFieldShop.h"
#include "features/PropWeekEvent.h"
#include "growth/deliver.h"
#include "itemuse/ItemControl.h"
#include "itemwindows/ItemTooltip.h"
#include "menus/WndConvenientMenu.h"
#include "messages/NetGameHooks.h"
#include "net/net_road_fixture.h"
#include "platform/scene/menu_item.h"
#include "platform/scene/particle_system.h"
#include "platform/scene/sprite.h"
#include "pvp/BattleFieldManager.h"
#include "pvp/BattleFieldTower.h"
#include "pvp/BattleFieldWindows.h"
#include "pvp/NetMsgBattleField.h"
#include "pvp/PanelProgressBar.h"
#include "pvp/WndBattleField.h"
#include "pvp/WndBattleFieldChat.h"
#include "pvp/WndBattleFieldInfo.h"
#include "pvp/WndBattleFieldNotice.h"
#include "pvp/WndBattleFieldRanking.h"
#include "shell/Resolution.h"
#include "social/ChatMacroMgr.h"
#include "social/ChatManager.h"
#include "support/BattleFieldLayouts.h"
#include "support/FeatureTableWriter.h"
#include "support/HitEffectPack.h"
#include "support/ItemFixtures.h"
#include "support/ItemWindowLayouts.h"
#include "support/SpriteFixtures.h"
#include "support/UiTableWriter.h"
#include "support/WindowProbe.h"
#include "support/WindowStage.h"
#include "support/ZoneFixture.h"
#include "ui/ButtonControl.h"
#include "ui/CheckControl.h"
#include "ui/EditControl.h"
#include "ui/Event.h"
#include "ui/Label.h"
#include "ui/LangManager.h"
#include "ui/RootLayer.h"
#include "ui/WndAlert.h"
#include "world/Factory.h"
#include "world/HudEvents.h"
#include "world/MoverCommand.h"
#include "world/User2D.h"
#include "world/World.h"
#include "world/Zone2D.h"

using namespace nettest;
using namespace umbtest;

namespace {

using umbtest::NodeVisible;

// One row of 2742: state, side, four war values (the fourth first on the wire), score, two texts, id.
Body& BattleRow(Body& body, int state, int side, int score, const std::string& name, int first = 0) {
    // The values 3 and 4 are fixed and differ from each other so a test can tell the columns
    // apart: with first = 11 the ranking's cells are expected to read 11, 4 and 3, the reverse of
    // the wire order. The row is appended to the given body, so the caller must already have
    // written the u16 count of rows.
    return body.u8(state).u8(side).i32(0).i32(3).i32(4).i32(first).i32(score).str("").str(name).u64(0);
}

// Sets up a player standing in battlefield zone A with a loaded battlefield table, then lets each
// test open a window and feed it server messages through Deliver. Much of the state lives in
// singletons (the manager, the notice, the tables, the root layer), so whatever SetUp puts there
// TearDown takes out again. A test that loads a further table, such as items, shop goods or week
// events, has to clear that one itself.
class BattleFieldHud : public NetRoadTest {
protected:
    // The tooltip layouts are added to the battlefield's own because the shop page opens
    // CWndItemTooltip from its rows and from the bag.
    std::vector<UiWindow> Layouts() const override {
        std::vector<UiWindow> layouts = BattleFieldLayouts();
        for (const UiWindow& window : ItemTooltipLayouts()) layouts.push_back(window);
        return layouts;
    }
    std::map<std::string, std::string> StageFiles() const override { return BattleFieldStageFiles(); }

    void SetUp() override {
        NetRoadTest::SetUp();
        CNetMsgBattleField::GetInstance()->AddMessage();
        BattleFieldFile file = SampleBattleFieldFile(2);
        // This is the goal the HUD prints after the slash: 35 points read "35/100".
        file.fields[1].winningScore = 100;
        file.fields[1].waitingTime = 75;
        // The idle tests count on these 60 seconds: 39 s without input leave 21.
        file.exitTime = 1; // a minute without input
        m_dir.write("configure/propbattlefield.dat", BuildBattleFieldFile(file));
        CPropBattleField* table = CPropBattleField::GetInstance();
        table->SetFileName("configure/propbattlefield.dat");
        ASSERT_TRUE(table->Load());
        // The result tests send this same id in one player's row, which is how the window picks
        // out the player's own entry among the others.
        m_self.SetUserId(0x5E1F);
        m_self.ApplyActiveObj();
        // Zone A together with instance type 8 makes this a battlefield. A zone with id 10 and
        // type 1 serves as the counterexample in the idle timer test.
        m_zone.SetZoneId(CBattleFieldManager::kZoneA);
        m_zone.SetInstanceType(8);
        m_self.SetZone(&m_zone);
        CWorld::GetInstance()->SetActZone(&m_zone);
        // The manager is a global that outlives each test, so its state is reset and the idle
        // timer started afresh. This comes after the table is loaded, because the table holds the
        // idle limit.
        g_BattleFieldManager.ResetState();
        g_BattleFieldManager.RestartKickOutTimer();
    }
    // The windows go first, while the player, the zone and the tables they read are still in
    // place. The pointers to the fixture's own members are dropped next, and the base fixture is
    // torn down last.
    void TearDown() override {
        // The list covers the windows of all the tests, though a single test opens just a few of
        // them. A test that opens a new window should add its name here, or the window stays in
        // the root layer for the next test.
        for (const char* name :
             {"CWndBattleFieldInfo", "CWndBattleFieldRanking", "CWndBattleFieldNotice", "CWndBattleFieldResult",
              "CWndBattleFieldGameJoinPopUp", "CWndBattleFieldChatMacro", "CWndBattleFieldChatOption",
              "CWndBattleField", "CWndBattleFieldShopTrade", "CWndItemTooltip", "CWndAlert"})
            CRootLayer::GetInstance()->DeleteFrame(name);
        g_BattleFieldManager.ResetState();
        // Members are destroyed in reverse order, so m_zone goes before m_self. Without this the
        // player would still point at a zone that no longer exists.
        m_self.SetZone(nullptr);
        CWorld::GetInstance()->SetActZone(nullptr);
        CObj2D::ClearActiveObj();
        // The notice keeps its step between calls, so the instance is destroyed to make the next
        // test begin with no step running.
        CBattleFieldNoticeManager::DestroyInstance();
        CPropBattleField::GetInstance()->Clear();
        NetRoadTest::TearDown();
    }

    // The sample item table, the potion and the sword named.
    bool LoadItems() {
        // The table is written into the test's own directory and loaded from there by its relative
        // name. The result is false if loading fails or either item is absent, so callers assert
        // on it before they use the names. TearDown does not clear this table, so the tests that
        // load it do.
        m_dir.write("configure/propitem.dat", umbtest::items::BuildTable());
        CPropItem* items = CPropItem::GetInstance();
        items->SetFileName("configure/propitem.dat");
        if (!items->Load() || !items->GetPropItem(umbtest::items::kPotion) ||
            !items->GetPropItem(umbtest::items::kSword))
            return false;
        // The names are set after loading because the shop tests compare the texts on screen with
        // them, such as the question that begins with "Potion".
        items->GetPropItem(umbtest::items::kPotion)->name = "Potion";
        items->GetPropItem(umbtest::items::kSword)->name = "Sword";
        return true;
    }
    // One frame is run after opening so the window has had its first update before a test reads
    // it. That frame also takes 1/30 s off any running timer. The result is null if the window did
    // not open, which each caller checks.
    CWndBattleFieldInfo* OpenHud() {
        CRootLayer::GetInstance()->OpenUIFrame("CWndBattleFieldInfo", 0, false, false);
        host.frame(1.0f / 30);
        return CWndBattleFieldInfo::GetInstance();
    }
    // The frame matters here: the ranking parks itself off screen on its first frame, and the
    // slide test looks for that right after this call.
    CWndBattleFieldRanking* OpenRanking() {
        CRootLayer::GetInstance()->OpenUIFrame("CWndBattleFieldRanking", 0, false, false);
        host.frame(1.0f / 30);
        return CWndBattleFieldRanking::GetInstance();
    }
    static std::string Text(CFrameLayer* window, int id) {
        auto* label = dynamic_cast<CLabelControl*>(window ? window->GetControlAt(static_cast<unsigned>(id)) : nullptr);
        return label ? label->GetString() : "<none>";
    }
    // Which digit image of the pack a sprite shows (by its place in the sheet), or -1.
    static int DigitOf(const plat::scene::Sprite* sprite) {
        // Compares the sprite's texture rectangle with the first ten images of the pack, whose
        // index is taken as the digit. The left and top edges and the width must all match; the
        // height is not compared. A null sprite and a picture that is no digit both give -1, so
        // neither can pass for digit 0.
        if (!sprite) return -1;
        const plat::core::Rect rect = sprite->getTextureRect();
        for (int d = 0; d < 10; ++d) {
            const HitEffectImage& image = HitEffectImages()[static_cast<size_t>(d)];
            if (static_cast<int>(rect.origin.x) == image.x && static_cast<int>(rect.origin.y) == image.y &&
                static_cast<int>(rect.size.width) == image.width)
                return d;
        }
        return -1;
    }
    // The whole text has to match, not a part of it: "1위" is not found in a label that reads
    // "11위". The search covers what is visible on the entire stage, not one window.
    bool ShownText(const std::string& text) {
        for (const std::string& shown : host.inspector().visibleTexts())
            if (shown == text) return true;
        return false;
    }
    // The result has kRows entries whatever was received, since unused rows give an empty string.
    // That is why the expected lists are padded with "". Column 1 of kLabels is the name.
    std::vector<std::string> Names(CWndBattleFieldRanking* ranking) {
        std::vector<std::string> names;
        for (int row = 0; row < CWndBattleFieldRanking::kRows; ++row)
            names.push_back(Text(ranking, CWndBattleFieldRanking::kLabels[row][1]));
        return names;
    }

    // The player and the zone are plain members, while the world and the active object refer to
    // them by pointer. TearDown has to clear those pointers before the members are destroyed.
    CUser2D m_self;
    CZone2D m_zone;
};

} // namespace

TEST_F(BattleFieldHud, TheClockDropsTheHoursAndTheSidesShowTheirPointsAndTheTower) {
    // The clock has minutes and seconds alone. 3725 s are 1 h 2 min 5 s and read "02:05", while
    // exactly one hour reads "00:00". A negative time counts as none.
    struct Case {
        int seconds;
        const char* clock;
    } cases[] = {{3725, "02:05"}, {0, "00:00"}, {59, "00:59"}, {3600, "00:00"}, {-4, "00:00"}};
    for (const Case& c : cases) EXPECT_EQ(CWndBattleFieldInfo::ClockText(c.seconds), c.clock) << c.seconds;

    CWndBattleFieldInfo* hud = OpenHud();
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(Text(hud, CWndBattleFieldInfo::kLabelRedPoints), "0/100") << "both sides start at 0 of the goal";
    EXPECT_EQ(Text(hud, CWndBattleFieldInfo::kLabelBluePoints), "0/100");
    // The 0.4 s keep the frame below from changing the second: 3725.4 less 1/30 is still 3725
    // whole seconds. With 3725.0 the clock would already read 02:04.
    Deliver(2758, Body().u8(1).f64(3725.4).b(false));
    host.frame(1.0f / 30);
    EXPECT_EQ(Text(hud, CWndBattleFieldInfo::kLabelTime), "시간 02:05");

    // The body is a side and its points. Side 1 is red, and the points replace the shown number
    // rather than add to it.
    Deliver(2740, Body().u8(1).i32(35));
    EXPECT_EQ(Text(hud, CWndBattleFieldInfo::kLabelRedPoints), "35/100");
    // Side 3 is neither red nor blue. Both labels are read afterwards, so points that went to the
    // wrong side would show up.
    Deliver(2740, Body().u8(3).i32(50));
    EXPECT_EQ(Text(hud, CWndBattleFieldInfo::kLabelRedPoints), "35/100") << "another side changes nothing";
    EXPECT_EQ(Text(hud, CWndBattleFieldInfo::kLabelBluePoints), "0/100");
    // The side is there but its points are not. The handler has to drop the message whole; writing
    // a default in place of the points would turn 35/100 into 0/100.
    Deliver(2740, Body().u8(1)); // cut short
    EXPECT_EQ(Text(hud, CWndBattleFieldInfo::kLabelRedPoints), "35/100");

    // The cases run on one HUD in this order, so each must undo the one before: blue has to hide
    // red, and side 0 has to hide blue. An unknown side such as 7 counts as nobody's tower.
    struct Tower {
        int side;
        bool red, blue;
    } towers[] = {{1, true, false}, {2, false, true}, {0, false, false}, {7, false, false}};
    for (const Tower& t : towers) {
        Deliver(2738, Body().u8(t.side).u8(0).b(false).u32(0x99));
        EXPECT_EQ(NodeVisible(hud, CWndBattleFieldInfo::kImageRedTower), t.red) << t.side;
        EXPECT_EQ(NodeVisible(hud, CWndBattleFieldInfo::kImageBlueTower), t.blue) << t.side;
    }
}

TEST_F(BattleFieldHud, APhaseTimeTheWindowsCannotShowIsClampedToADayOrNone) {
    CWndBattleFieldInfo* hud = OpenHud();
    ASSERT_NE(hud, nullptr);
    // A day is 86400 s. After two frames 86399.93 s are left, which is 23:59:59 and reads "59:59"
    // with the hours dropped. The value 86399 is under the limit, so it is kept and reads one
    // second less, "59:58".
    struct Case {
        int status;
        double seconds;
        const char* clock; // of the running phase, two frames on (the hours dropped)
    } cases[] = {
        {1, 1e25, "시간 59:59"},                                     // a day at most
        {1, -30, "시간 00:00"},                                      // none
        {1, std::numeric_limits<double>::quiet_NaN(), "시간 00:00"}, // none
        {1, 86399, "시간 59:58"},                                    // within a day: as sent
        {2, 1e25, nullptr},                                          // the waiting digits
        {2, -1e25, nullptr},
        {10, 1e25, nullptr}, // the end count
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        Deliver(2758, Body().u8(static_cast<unsigned>(c.status)).f64(c.seconds).b(false));
        // Time has to pass before the clock is read: a full day still at 86400 s would read
        // "00:00", the same as no time at all, and the clamped case could not be told from the
        // empty ones.
        host.frame(1.0f / 30);
        host.frame(1.0f / 30);
        // A null clock marks the statuses that do not use this label. For those the case still
        // checks that the message and both frames are survived and that the idle timer is sound.
        if (c.clock) { EXPECT_EQ(Text(hud, CWndBattleFieldInfo::kLabelTime), c.clock); }
        // Checked for each status, so that a time far outside the range cannot push the idle timer
        // below zero.
        EXPECT_GE(g_BattleFieldManager.m_KickOutTimer.GetRemainingTime(), 0.0);
    }
}

TEST_F(BattleFieldHud, TheWaitingDigitsCountTheSecondsOfTheMinuteAndASecondCountReplacesTheFirst) {
    CWndBattleFieldInfo* hud = OpenHud();
    ASSERT_NE(hud, nullptr);
    // With 75 the two ways of showing the time differ: the first picture writes 75 as it stands,
    // later ones the rest after whole minutes, 75 - 60 = 15. A value under 60 would look the same
    // in both.
    Deliver(2758, Body().u8(2).f64(75.0).b(false));
    plat::scene::Node* digits = hud->GetCountDownNode();
    ASSERT_NE(digits, nullptr);
    plat::scene::Node* parent = digits->getParent();
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(DigitOf(hud->GetTensDigit()), 7) << "the first frame shows the seconds given";
    EXPECT_EQ(DigitOf(hud->GetOnesDigit()), 5);
    // A frame of zero length redraws the digits without using up time, so the change from 75 to 15
    // comes from the redraw alone.
    host.frame(0);
    EXPECT_EQ(DigitOf(hud->GetTensDigit()), 1) << "then the seconds within the minute: 75 is 1:15";
    EXPECT_EQ(DigitOf(hud->GetOnesDigit()), 5);
    // One full second later 74 s are left, so the digits read 14.
    host.frame(1.0f);
    EXPECT_EQ(DigitOf(hud->GetTensDigit()), 1);
    EXPECT_EQ(DigitOf(hud->GetOnesDigit()), 4);

    // The count is taken while one set of digits is up. It has to be the same after the second
    // message, because one set replaces the other, and one lower once the battle begins.
    const size_t children = parent->getChildrenCount();
    // Held, so that the first digits can be asked where they went (a new container may take their
    // address once they are freed).
    digits->retain();
    Deliver(2758, Body().u8(2).f64(7.0).b(false));
    EXPECT_EQ(parent->getChildrenCount(), children) << "the first digits went";
    EXPECT_EQ(digits->getParent(), nullptr) << "the first digits were taken off";
    // This balances the retain above. The test's reference was the one keeping the old digits
    // alive, so they must not be touched from here on.
    digits->release();
    ASSERT_NE(hud->GetCountDownNode(), nullptr);
    // Under ten seconds the tens digit is hidden rather than shown as 0. The ones digit stands 10
    // to the right of the tens digit's place.
    EXPECT_FALSE(hud->GetTensDigit()->isVisible());
    EXPECT_EQ(DigitOf(hud->GetOnesDigit()), 7);
    EXPECT_FLOAT_EQ(hud->GetOnesDigit()->getPositionX(), hud->GetTensDigit()->getPositionX() + 10);

    Deliver(2758, Body().u8(1).f64(600.0).b(false));
    EXPECT_EQ(hud->GetCountDownNode(), nullptr) << "the battle's start takes the digits away";
    EXPECT_EQ(parent->getChildrenCount(), children - 1);
}

TEST_F(BattleFieldHud, AnIdlePlayerIsWarnedOnceUnderTwentySecondsAndAskedOutAtZero) {
    game.setClientPlainCodes({2733, 2734});
    ConnectGame();
    CWndBattleFieldInfo* hud = OpenHud();
    ASSERT_NE(hud, nullptr);
    Deliver(2758, Body().u8(1).f64(600.0).b(false));
    // Together with the opening frame this uses 39.03 of the 60 s, so just under 21 s remain,
    // still above the limit of twenty.
    for (int i = 0; i < 39; ++i) host.frame(1.0f);
    EXPECT_EQ(CWndAlert::GetInstance(), nullptr) << "21 s left: no warning yet";
    // Another 1.5 s leave about 19.5 s, which is the first time the rest is below twenty.
    host.frame(1.5f);
    CWndAlert* box = CWndAlert::GetInstance();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->IsSameKey(CWndBattleFieldInfo::kKickOutKey));
    // The rest is still below twenty on this frame, so the condition for a warning holds again.
    // The pointer comparison shows that the first box stayed instead of being replaced.
    host.frame(1.0f);
    EXPECT_EQ(CWndAlert::GetInstance(), box) << "no second warning over the first";
    // The answer counts as input. The bound of 55 leaves room for time already run and still tells
    // a restarted timer from the 18 s or so that were left.
    Press(CWndAlert::ALERT_OK);
    EXPECT_GT(g_BattleFieldManager.m_KickOutTimer.GetRemainingTime(), 55.0) << "the OK restarts the idle timer";
    EXPECT_FALSE(g_BattleFieldManager.m_bKickedOut);

    CRootLayer::GetInstance()->DeleteFrame("CWndAlert");
    // The restarted timer needs up to 60 s, and 62 passes give it a small margin. A warning that
    // comes up on the way is deleted, not answered, because its OK would restart the timer and the
    // kick would never come.
    for (int i = 0; i < 62 && !g_BattleFieldManager.m_bKickedOut; ++i) {
        host.frame(1.0f);
        if (CWndAlert::GetInstance()) CRootLayer::GetInstance()->DeleteFrame("CWndAlert");
    }
    EXPECT_TRUE(g_BattleFieldManager.m_bKickedOut);
    // These two empty packets are also what the home button's Yes sends, so a kick leaves the
    // battlefield by the same requests as a player who chooses to go.
    game.expectPacket(2752, {}).expectPacket(2749, {});
    EXPECT_TRUE(Settle(game));
}

TEST_F(BattleFieldHud, TheHomeButtonAsksFirstAndLeavesOnYes) {
    game.setClientPlainCodes({2733, 2734});
    ConnectGame();
    CWndBattleFieldInfo* hud = OpenHud();
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(hud->GetHomeButton(), nullptr);
    EXPECT_FALSE(hud->GetHomeButton()->isVisible()) << "hidden until the battle runs";
    // Status 1 is the running battle, and this message is what brings the button up.
    Deliver(2758, Body().u8(1).f64(600.0).b(false));
    ASSERT_TRUE(hud->GetHomeButton()->isVisible());
    stage->Settle();
    stage->Tap(hud->GetHomeButton()->GetMenuItem());
    CWndAlert* box = CWndAlert::GetInstance();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->IsSameKey(CWndBattleFieldInfo::kHomeKey));
    // No closes the box and leaves the player in the battle. The button has to work a second time,
    // which the next tap relies on.
    Press(CWndAlert::ALERT_NO);
    EXPECT_EQ(CWndAlert::GetInstance(), nullptr);
    stage->Settle();
    stage->Tap(hud->GetHomeButton()->GetMenuItem());
    Press(CWndAlert::ALERT_YES);
    game.expectPacket(2752, {}).expectPacket(2749, {});
    EXPECT_TRUE(Settle(game));
}

TEST_F(BattleFieldHud, TheLiveRankingShowsTheTopSixByScoreInTheOrderReceivedForEqualScores) {
    CWndBattleFieldRanking* ranking = OpenRanking();
    ASSERT_NE(ranking, nullptr);
    // Equal scores must keep their arrival order, so the sort has to be stable. In the third case
    // B, C and H all have 80 and stay in that order behind F with 90. With eight players, E with 5
    // and G with 1 fall off the six rows.
    struct Case {
        std::vector<std::pair<std::string, int>> players;
        std::vector<std::string> shown;
    } cases[] = {
        {{{"A", 50}, {"B", 80}, {"C", 80}, {"D", 20}}, {"B", "C", "A", "D", "", ""}},
        {{{"A", 10}, {"B", 30}, {"C", 30}, {"D", 10}, {"E", 40}}, {"E", "B", "C", "A", "D", ""}},
        {{{"A", 50}, {"B", 80}, {"C", 80}, {"D", 20}, {"E", 5}, {"F", 90}, {"G", 1}, {"H", 80}},
         {"F", "B", "C", "H", "A", "D"}},
        {{}, {"", "", "", "", "", ""}},
    };
    // The cases share one window. The empty list follows a full one, so a refresh has to clear
    // rows it no longer fills.
    for (const Case& c : cases) {
        Body body;
        body.u16(static_cast<uint16_t>(c.players.size()));
        for (const auto& [name, score] : c.players) BattleRow(body, 1, 1, score, name);
        Deliver(2742, body);
        EXPECT_EQ(Names(ranking), c.shown);
    }

    Body body;
    body.u16(3);
    // Blue is side 2 and red side 1. The third player has state 0, which stands for being away,
    // and gets grey although the side is blue.
    BattleRow(body, 1, 2, 30, "Blue", 11);
    BattleRow(body, 1, 1, 20, "Red");
    BattleRow(body, 0, 2, 10, "Away");
    Deliver(2742, body);
    EXPECT_EQ(Text(ranking, CWndBattleFieldRanking::kLabels[0][0]), "1");
    EXPECT_EQ(Text(ranking, CWndBattleFieldRanking::kLabels[0][2]), "11");
    EXPECT_EQ(Text(ranking, CWndBattleFieldRanking::kLabels[0][3]), "4");
    EXPECT_EQ(Text(ranking, CWndBattleFieldRanking::kLabels[0][4]), "3");
    EXPECT_EQ(Text(ranking, CWndBattleFieldRanking::kLabels[3][0]), "") << "a fourth row is empty";
    const plat::core::Color3B blue(0, 0, 255), red(255, 0, 0), grey(150, 150, 150);
    EXPECT_EQ(ranking->GetRow(0).pName->GetColor(), blue);
    EXPECT_EQ(ranking->GetRow(1).pName->GetColor(), red);
    EXPECT_EQ(ranking->GetRow(2).pName->GetColor(), grey) << "away whatever the side";

    // The message promises 40 rows and brings a single byte. It has to be refused before any row
    // is touched: clearing the list first and then failing would leave an empty ranking.
    Deliver(2742, Body().u16(40).u8(1)); // a count the bytes cannot hold
    EXPECT_EQ(Names(ranking)[0], "Blue") << "the rows stay";
}

TEST_F(BattleFieldHud, TheLiveRankingAsksEveryThreeSecondsAndSlidesInAndOut) {
    game.setClientPlainCodes({2733, 2734});
    ConnectGame();
    CWndBattleFieldRanking* ranking = OpenRanking();
    ASSERT_NE(ranking, nullptr);
    EXPECT_FALSE(ranking->GetAction()) << "parked from its first frame until the battle starts";
    EXPECT_LT(ranking->getPositionX(), -500);
    // The opening frame and these two make 0.03 + 2.9 + 0.2 = 3.13 s, which passes the three
    // seconds once. That request and the one made on opening are the two that the server expects.
    host.frame(2.9f);
    host.frame(0.2f);
    game.expectPacket(2742, {}).expectPacket(2742, {});
    EXPECT_TRUE(Settle(game));

    // SetOriginPos takes the current position as the place where the window is shown and then
    // moves it off to the left. The position must therefore be set first; the slide in ends at
    // exactly this (0, 300).
    ranking->setPosition(0, 300);
    ranking->SetOriginPos();
    EXPECT_FALSE(ranking->GetAction());
    EXPECT_LT(ranking->getPositionX(), -500) << "parked off screen";
    ranking->SetBeginAction();
    EXPECT_TRUE(ranking->GetAction());
    ranking->SetBeginAction(); // shown already: nothing
    // Twelve frames are 0.4 s, enough for the slide to end.
    for (int i = 0; i < 12; ++i) host.frame(1.0f / 30);
    EXPECT_FLOAT_EQ(ranking->getPositionX(), 0);
    EXPECT_FLOAT_EQ(ranking->getPositionY(), 300);
    // Each call turns the direction round, so the first starts the slide out. The second comes
    // after 0.1 s, while the window is still on its way, and it must end on the stored place
    // rather than on a position derived from where it was turned.
    ranking->SetAction();
    host.frame(0.1f);
    ranking->SetAction(); // reversed at once
    EXPECT_TRUE(ranking->GetAction());
    for (int i = 0; i < 12; ++i) host.frame(1.0f / 30);
    EXPECT_FLOAT_EQ(ranking->getPositionX(), 0);
}

TEST_F(BattleFieldHud, EnteringABattlefieldAndEachCommandThereRestartTheIdleTimerAndTheNextEntryTellsOfAKick) {
    // Time is passed in steps of one second so timers are updated as in play, not in one long
    // jump. The cast drops any fraction of the argument.
    auto passed = [this](float seconds) {
        for (int i = 0; i < static_cast<int>(seconds); ++i) host.frame(1.0f);
    };
    // Leaves about 10 of the 60 s, so a restart on entering is easy to tell from a timer that ran
    // on.
    passed(50);
    NetGameBattleField().OnZoneEntered(&m_zone);
    EXPECT_GT(g_BattleFieldManager.m_KickOutTimer.GetRemainingTime(), 59.0) << "entering restarts it";
    EXPECT_EQ(CWndAlert::GetInstance(), nullptr);

    // The listener the battlefield registered, as the player's commands reach it.
    const CMoverCommand::PlayerCommandListener command = CMoverCommand::SetPlayerCommandListener(nullptr);
    // The setter hands back the listener it replaces, so setting null is how the test reads it. It
    // has to be put back at once, because the listener is shared state that later commands need.
    CMoverCommand::SetPlayerCommandListener(command);
    ASSERT_NE(command, nullptr);
    passed(30);
    command(&m_zone);
    EXPECT_GT(g_BattleFieldManager.m_KickOutTimer.GetRemainingTime(), 59.0) << "a command restarts it";
    // The listener decides by the zone it is given, not by the active one: m_zone is still the
    // active zone when the command arrives with this field.
    CZone2D field;
    field.SetZoneId(10);
    field.SetInstanceType(1);
    passed(30);
    command(&field);
    // About 30 s have passed since the last restart, so about 30 are left. A restart would have
    // put the value near 60.
    EXPECT_LT(g_BattleFieldManager.m_KickOutTimer.GetRemainingTime(), 31.0) << "not outside a battlefield";

    // The flag is set by hand in place of a real kick. It outlives the change of zone, since the
    // message is shown in the zone the player arrives in, and showing it clears the flag.
    g_BattleFieldManager.m_bKickedOut = true;
    NetGameBattleField().OnZoneEntered(&field);
    ASSERT_NE(CWndAlert::GetInstance(), nullptr);
    EXPECT_EQ(CWndAlert::GetInstance()->GetText(), "장기 미조작으로 인해 전장에서 퇴장되었습니다.");
    EXPECT_FALSE(g_BattleFieldManager.m_bKickedOut) << "told once";
}

TEST_F(BattleFieldHud, TheEndCountWritesOnlyTheOneNumberItsTextAsksFor) {
    // The first %s takes the seconds, a doubled %% becomes one percent sign, and whatever else
    // looks like a conversion is copied as it stands: a second %s, %d or a lone %. The text
    // therefore cannot ask for an argument that was never passed. The result ends at 511
    // characters, so after 600 letters the number no longer fits.
    struct Case {
        std::string format;
        int seconds;
        std::string shown;
    } cases[] = {
        {"%s초 후 전장이 종료됩니다.", 4, "4초 후 전장이 종료됩니다."},
        {"%d left: %s", 3, "%d left: 3"}, // a conversion the text has no argument for stays as written
        {"100%% %s", 2, "100% 2"},
        {"%s and %s", 1, "1 and %s"},
        {"no number", 9, "no number"},
        {"%", 5, "%"},
        {std::string(600, 'x') + "%s", 1, std::string(511, 'x')},
    };
    for (const Case& c : cases) EXPECT_EQ(CWndBattleFieldNotice::FormatCount(c.format, c.seconds), c.shown) << c.format;
}

TEST_F(BattleFieldHud, TheNoticeBlinksTheSidesArrowCountsTheEndDownAndClosesItself) {
    CBattleFieldNoticeManager* manager = CBattleFieldNoticeManager::GetInstance();
    // Side 1 makes the red arrow the one that blinks. The side must be set before BeginStep, which
    // opens the notice and picks the arrow.
    m_self.SetBattleFieldTeam(1);
    manager->BeginStep();
    CWndBattleFieldNotice* notice = CWndBattleFieldNotice::GetInstance();
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(NodeVisible(notice, CWndBattleFieldNotice::kArrowRed));
    EXPECT_FALSE(NodeVisible(notice, CWndBattleFieldNotice::kArrowBlue));
    plat::scene::Node* arrow = notice->GetNodeAt(CWndBattleFieldNotice::kArrowRed);
    // The blink has a period of one second: after 15 frames, half a second, the arrow is at full
    // opacity, and after 15 more it is back at its low of 100. The tolerance of 2 covers the
    // rounding of the frame times.
    for (int i = 0; i < 15; ++i) host.frame(1.0f / 30);
    EXPECT_NEAR(arrow->getOpacity(), 255, 2);
    for (int i = 0; i < 15; ++i) host.frame(1.0f / 30);
    EXPECT_NEAR(arrow->getOpacity(), 100, 2);
    // Side 0 hides the arrows and still writes the text, so the notice can speak to a player
    // without a side.
    notice->SetArrow(0, "no side");
    EXPECT_EQ(Text(notice, CWndBattleFieldNotice::kLabelText), "no side");
    EXPECT_FALSE(NodeVisible(notice, CWndBattleFieldNotice::kArrowRed));

    // A plain notice starts its own 2 s close. The end count is set right after it on purpose, to
    // show that the longer count is not cut off by that timer.
    notice->SetNotice("passing");
    EXPECT_EQ(Text(notice, CWndBattleFieldNotice::kLabelText), "passing");
    // The text shows whole seconds with the rest dropped: one frame after 5.0 there are 4.97 s
    // left, which reads 4. Sixty frames later 2.97 s are left, which reads 2.
    notice->SetEndCount(5.0, "%s");
    host.frame(1.0f / 30);
    EXPECT_EQ(Text(notice, CWndBattleFieldNotice::kLabelText), "4");
    for (int i = 0; i < 60; ++i) host.frame(1.0f / 30);
    EXPECT_EQ(CWndBattleFieldNotice::GetInstance(), notice) << "the count cancelled the notice's 2 s close";
    EXPECT_EQ(Text(notice, CWndBattleFieldNotice::kLabelText), "2");
    // The remaining 2.97 s need about 90 frames, so 95 are enough. The loop ends as soon as the
    // window is gone.
    for (int i = 0; i < 95 && CWndBattleFieldNotice::GetInstance(); ++i) host.frame(1.0f / 30);
    EXPECT_EQ(CWndBattleFieldNotice::GetInstance(), nullptr) << "gone once the seconds run below 0";

    // The previous window has closed, so here the manager has to open a new one by itself. Seventy
    // frames are 2.3 s, just over the notice's 2 s.
    manager->SetNotice("short");
    ASSERT_NE(CWndBattleFieldNotice::GetInstance(), nullptr);
    for (int i = 0; i < 70 && CWndBattleFieldNotice::GetInstance(); ++i) host.frame(1.0f / 30);
    EXPECT_EQ(CWndBattleFieldNotice::GetInstance(), nullptr) << "a passing notice goes after 2 s";
}

TEST_F(BattleFieldHud, TheResultRanksEachSideByScoreShowsThePlayersPageFirstAndLeavesOnClose) {
    game.setClientPlainCodes({2733, 2734});
    ConnectGame();
    m_self.SetBattleFieldTeam(2);
    // 2743: count, winning side, then per player side, an unused int, three war values, score, two
    // texts, id, two values.
    Body body;
    // Five players follow, and the winning side 0 means a draw.
    body.u16(5).u8(0);
    auto row = [&body](int side, int score, const char* name, uint64_t id, int first, int second) {
        body.u8(side).i32(0).i32(1).i32(2).i32(3).i32(score).str("").str(name).u64(id).i32(first).i32(second);
    };
    row(1, 10, "R1", 0x11, 0, 0);
    row(2, 40, "B1", 0x21, 0, 0);
    // This row has the player's own id, so the scores and the rewards 7 and 8 on the personal page
    // must come from it. It is neither first in the message nor first of its side, so the window
    // has to sort and search.
    row(2, 70, "Ann", 0x5E1F, 7, 8);
    // The highest score belongs to side 0. It must not push the player down: the rank is counted
    // within the side, so 70 is still first.
    row(0, 99, "Nobody", 0x31, 0, 0);
    row(2, 40, "B2", 0x22, 0, 0);
    // The message opens the result window itself; the test opens nothing.
    Deliver(2743, body);
    host.frame(1.0f / 30);
    CWndBattleFieldResult* window = CWndBattleFieldResult::GetInstance();
    ASSERT_NE(window, nullptr);
    std::vector<std::string> blue;
    for (const BattleFieldUser& player : window->GetBlueList()) blue.push_back(player.m_strName);
    EXPECT_EQ(blue, (std::vector<std::string>{"Ann", "B1", "B2"})) << "equal scores in the order received";
    ASSERT_EQ(window->GetRedList().size(), 1u) << "side 0 goes into neither list";

    // Both pages exist from the start and the switch button changes which one is visible, so the
    // pointers taken here stay good after the taps below.
    CTabBattleFieldResultInfo* lists = CTabBattleFieldResultInfo::GetInstance();
    CTabBattleFieldResultUser* page = CTabBattleFieldResultUser::GetInstance();
    ASSERT_NE(lists, nullptr);
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(lists->isVisible()) << "the player's page first";
    EXPECT_TRUE(page->isVisible());
    EXPECT_EQ(lists->GetUserRank(), 1);
    EXPECT_EQ(Text(page, CTabBattleFieldResultUser::kSideRank), "1");
    EXPECT_EQ(Text(page, CTabBattleFieldResultUser::kScore), "70");
    EXPECT_EQ(Text(page, CTabBattleFieldResultUser::kReward1), "7");
    EXPECT_EQ(Text(page, CTabBattleFieldResultUser::kReward2), "8");
    EXPECT_TRUE(NodeVisible(page, CTabBattleFieldResultUser::kDraw)) << "a draw";
    EXPECT_FALSE(NodeVisible(page, CTabBattleFieldResultUser::kWin));
    for (int id : {1549, 1552}) EXPECT_TRUE(NodeVisible(lists, id)) << id;
    for (int id : {1540, 1548, 1550, 1551}) EXPECT_FALSE(NodeVisible(lists, id)) << id;
    auto* redList = dynamic_cast<CListControl*>(lists->GetControlAt(CTabBattleFieldResultInfo::kRedList));
    auto* blueList = dynamic_cast<CListControl*>(lists->GetControlAt(CTabBattleFieldResultInfo::kBlueList));
    ASSERT_NE(blueList, nullptr);
    EXPECT_EQ(blueList->GetListItemCount(), 3);
    EXPECT_EQ(redList->GetListItemCount(), 1);

    // After the list byte come six numbers, of which the fifth is this week's rank and the sixth
    // the previous one. The page must show 12, not 9.
    Deliver(2748, Body().u8(0).i32(1).i32(2).i32(3).i32(4).i32(12).i32(9));
    EXPECT_EQ(Text(page, CTabBattleFieldResultUser::kWeekRank), "12") << "the weekly rank from the answer";

    auto* button = dynamic_cast<CButtonControl*>(window->GetControlAt(CWndBattleFieldResult::kBtnSwitch));
    ASSERT_NE(button, nullptr);
    stage->Settle();
    stage->Tap(button->GetMenuItem());
    host.frames(2, 1.0f / 30);
    EXPECT_TRUE(lists->isVisible());
    EXPECT_FALSE(page->isVisible());
    // The caption names the page the next tap would bring up. While the lists are shown it offers
    // the player's own page, and after the second tap it offers the details again.
    EXPECT_EQ(button->GetLabel()->getString(), "나의정보");
    stage->Settle();
    stage->Tap(button->GetMenuItem());
    host.frames(2, 1.0f / 30);
    EXPECT_FALSE(lists->isVisible());
    EXPECT_EQ(button->GetLabel()->getString(), "상세정보");

    // Closing the result sends 2749 without the 2752 that goes before it when a player leaves a
    // running battle. The 2748 expected ahead of it is the window's request for the weekly values.
    window->OnTouchClose(nullptr);
    game.expectPacket(2748, {0x00}).expectPacket(2749, {});
    EXPECT_TRUE(Settle(game));
}

TEST_F(BattleFieldHud, ThePlayersResultPageHidesItsValuesUntilTheResultThenShowsThePortraitAndFliesThemIn) {
    m_self.SetClass(1);
    CRootLayer::GetInstance()->OpenUIFrame("CWndBattleFieldResult", 0, false, false);
    host.frame(1.0f / 30);
    CTabBattleFieldResultUser* page = CTabBattleFieldResultUser::GetInstance();
    ASSERT_NE(page, nullptr);
    // The resting places are noted before the result arrives, because the flight moves the same
    // nodes. Tags and places are stored in list order, so one index serves for both and for the
    // node itself later.
    std::vector<int> ids;
    std::vector<plat::core::Vec2> homes;
    for (plat::scene::Node* node : page->GetAnimatedControls()) {
        ids.push_back(node->getTag());
        homes.push_back(node->getPosition());
        EXPECT_FALSE(node->isVisible()) << node->getTag() << " waits for the result";
    }
    EXPECT_EQ(ids, (std::vector<int>{1540, 1548, 1371, 1382, 1393, 1404, 1373, 1374, 1375, 1376, 1377, 1379}));
    auto* portrait = dynamic_cast<plat::scene::Sprite*>(page->GetNodeAt(CTabBattleFieldResultUser::kPortrait));
    ASSERT_NE(portrait, nullptr);
    EXPECT_EQ(portrait->getTextureRect().size.width, 32) << "the layout's picture";

    Body body;
    // One player and winning side 2, with the player's own id in the row, so the page has its
    // values to show.
    body.u16(1).u8(2);
    body.u8(2).i32(0).i32(1).i32(2).i32(3).i32(50).str("").str("Ann").u64(0x5E1F).i32(7).i32(8);
    Deliver(2743, body);
    // The picture is swapped when the result comes, not when the window opens. The widths 32 and
    // 48 tell the two pictures apart.
    EXPECT_EQ(portrait->getTextureRect().size.width, 48) << "the circular portrait of class 1";
    // All the controls start from one x beyond the right edge of the HUD, and each keeps the
    // height of its resting place, so they fly in level.
    const float from = static_cast<float>(g_hudResolution.GetRight()) + CTabBattleFieldResultUser::kFlyInOffset;
    const std::vector<plat::scene::Node*>& flying = page->GetAnimatedControls();
    for (size_t i = 0; i < flying.size(); ++i) {
        EXPECT_TRUE(flying[i]->isVisible()) << ids[i];
        EXPECT_EQ(flying[i]->getPosition(), plat::core::Vec2(from, homes[i].y)) << ids[i] << " right of the HUD";
    }
    // Half a second in, the third control lies strictly between its start and its place. After 1.1
    // s in all, every control must be on its place exactly, with no rest left over from the
    // movement.
    host.frame(0.5f);
    EXPECT_GT(flying[2]->getPositionX(), homes[2].x) << "still flying at half a second";
    EXPECT_LT(flying[2]->getPositionX(), from);
    host.frame(0.6f);
    for (size_t i = 0; i < flying.size(); ++i) EXPECT_EQ(flying[i]->getPosition(), homes[i]) << ids[i];
}

TEST_F(BattleFieldHud, TheEntryCountdownStartsAtTheWholeSecondsAndClosesItselfAtZero) {
    // In UTF-8 a Hangul syllable takes three bytes, so 8 bytes hold one digit, the syllable, the
    // space and the next syllable: 1 + 3 + 1 + 3. This fits counts of one digit; a longer count
    // would be cut within a syllable.
    auto shown = [] {
        CWndBattleFieldGameJoinPopUp* popup = CWndBattleFieldGameJoinPopUp::GetInstance();
        return popup && popup->GetTextLabel() ? popup->GetTextLabel()->getString().substr(0, 8) : std::string("<none>");
    };
    Deliver(2761, Body().f64(5.9));
    ASSERT_NE(CWndBattleFieldGameJoinPopUp::GetInstance(), nullptr);
    EXPECT_EQ(shown(), "5초 후") << "5.9 s start at 5";
    // The count runs from 5, not from 5.9: half a second later 4.5 s are left and it reads 4.
    // Counted from 5.9 there would be 5.4 s left and it would still read 5.
    host.frame(0.5f);
    EXPECT_EQ(shown(), "4초 후");
    // Eight more halves bring 4.5 s down to 0.5 s. The window writes 0 and is still up after that
    // frame; one more frame and it is gone.
    for (int i = 0; i < 8; ++i) host.frame(0.5f);
    EXPECT_EQ(shown(), "0초 후");
    host.frame(0.1f);
    EXPECT_EQ(CWndBattleFieldGameJoinPopUp::GetInstance(), nullptr) << "closed once under a second is left";

    Deliver(2761, Body().f64(0.4));
    ASSERT_NE(CWndBattleFieldGameJoinPopUp::GetInstance(), nullptr);
    host.frames(2, 1.0f / 30);
    EXPECT_EQ(CWndBattleFieldGameJoinPopUp::GetInstance(), nullptr) << "under a second: gone on its first frame";

    // A long count is used here so that the window cannot close by itself while the button is
    // tapped.
    Deliver(2761, Body().f64(30.0));
    CWndBattleFieldGameJoinPopUp* popup = CWndBattleFieldGameJoinPopUp::GetInstance();
    ASSERT_NE(popup, nullptr);
    auto* close = dynamic_cast<CButtonControl*>(popup->GetControlAt(CWndBattleFieldGameJoinPopUp::kBtnClose));
    ASSERT_NE(close, nullptr);
    stage->Settle();
    stage->Tap(close->GetMenuItem());
    host.frames(2, 1.0f / 30);
    EXPECT_EQ(CWndBattleFieldGameJoinPopUp::GetInstance(), nullptr) << "its button closes it";
}

TEST_F(BattleFieldHud, TheCaptureBarFillsOverItsTimeShowsTheSecondsLeftAndTellsItsOwnerWhenTheTimeIsUp) {
    // The gauge writes its seconds in font 15, which the stage's fonts (1 to 6) lack.
    LangEntry fonts;
    // The entry is written for the language in use, since the fonts are looked up by language. The
    // 16 slots reach up to font 15, the highest number listed below.
    fonts.code = static_cast<int16_t>(GetLanguage());
    fonts.slots = 16;
    for (int16_t n : {1, 5, 15}) fonts.fonts.push_back({n, "font5.ttf", 15});
    m_dir.write("config_ui/lang_capture.dat", BuildLangDat({fonts}));
    // The instance is replaced so that the fonts of the stage's table are not mixed with these.
    CLangManager::DestroyInstance();
    ASSERT_TRUE(CLangManager::GetInstance()->LoadBinary("config_ui/lang_capture.dat", false));
    // The side's picture, a 150 x 28 gauge.
    for (const auto& [side, image] : std::vector<std::pair<int, std::string>>{{2, "prog_default4.png"},
                                                                              {1, "prog_default5_red.png"},
                                                                              {0, "prog_default5_green.png"},
                                                                              {3, "prog_default5_green.png"}}) {
        // These bars are not added to any parent. Each new one takes over as the current instance,
        // and the picture depends on the side alone: 0 and 3 share the green one.
        CPanelProgressBar* bar = CPanelProgressBar::create();
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(CPanelProgressBar::GetInstance(), bar) << "the newest bar";
        bar->InitBattleFieldProgressBar(side);
        ASSERT_NE(bar->GetGauge(), nullptr);
        EXPECT_EQ(bar->GetGauge()->GetGaugeImage(), MakePathWithDir(PrefixPath::gui, image)) << side;
        EXPECT_EQ(bar->GetGauge()->getParent(), bar);
        EXPECT_EQ(bar->getTag(), CPanelProgressBar::kFrameId);
        EXPECT_EQ(bar->GetText(), "") << "no text before the capture runs";
    }

    CPanelProgressBar* bar = CPanelProgressBar::create();
    ASSERT_NE(bar, nullptr);
    CRootLayer::GetInstance()->addChild(bar);
    std::vector<std::pair<int, int>> told; // (event value, number) of each completion
    // The second call replaces this listener. Should this one still be called, its (-1, -1) would
    // appear in the list and the comparison below would fail.
    bar->SetEventTarget([&told](CEvent*) { told.emplace_back(-1, -1); });
    // The listener takes the bar off its parent while the bar is still in its own update, so the
    // bar must not count on being in the scene after telling.
    bar->SetEventTarget([&told, bar](CEvent* event) {
        told.emplace_back(event->GetEventValue(), event->GetControlId());
        EXPECT_EQ(event->GetSender(), bar);
        bar->removeFromParentAndCleanup(true); // as the tower takes it away
    });
    bar->InitBattleFieldProgressBar(2);
    bar->SetProgressBar(3.5f, true, false);
    // The listener removes the bar from the layer, which would free it. This reference keeps it
    // alive for the checks that follow and is given back at the end.
    bar->retain();
    host.frame(0);
    EXPECT_EQ(bar->GetText(), "3.5 초");
    // Half of the 3.5 s is gone, so 1.75 s are left, which reads 1.8 with one decimal, and the
    // gauge stands at half.
    host.frame(1.75f);
    EXPECT_EQ(bar->GetText(), "1.8 초");
    EXPECT_NEAR(bar->GetGauge()->GetValue() / bar->GetGauge()->GetMax(), 0.5, 0.01);
    // 3.75 s in all overshoot the time by a quarter of a second. The completion still has to be
    // told once, not once per frame past the end.
    host.frame(2.0f);
    EXPECT_EQ(told, (std::vector<std::pair<int, int>>{{2, 100}})) << "the last listener alone, once";
    EXPECT_EQ(bar->getParent(), nullptr);
    EXPECT_EQ(CPanelProgressBar::GetInstance(), nullptr);
    host.frame(1.0f / 30);
    EXPECT_EQ(told.size(), 1u) << "taken away, it tells no more";
    bar->release();

    // Without a listener a run-out bar stays full and keeps updating; 0 s runs out on the first update.
    CPanelProgressBar* alone = CPanelProgressBar::create();
    ASSERT_NE(alone, nullptr);
    CRootLayer::GetInstance()->addChild(alone);
    alone->InitBattleFieldProgressBar(1);
    // A length of 0 has no share of time to fill the gauge by, so it has to be handled as already
    // up rather than divided by.
    alone->SetProgressBar(0, false, false);
    host.frames(2, 1.0f / 30);
    // The bar gives up its place as the current instance when its time is up, not when it is
    // removed: it is still a child of the root layer here. With no listener to take it away, the
    // test does so.
    EXPECT_EQ(CPanelProgressBar::GetInstance(), nullptr);
    EXPECT_EQ(alone->getParent(), CRootLayer::GetInstance());
    alone->removeFromParent();
}

TEST_F(BattleFieldHud, TheTowerWatchEndsWithinTwoHundredAndAdvancesTheNotice) {
    // One picture pack stands in for both sides' towers, so the tower object finds its sprites
    // whichever side it shows.
    const std::string pack = BuildSprPack(GridSprPack(3, 1, 64));
    m_dir.write("sprite/s_tower_red00.bin", pack);
    m_dir.write("sprite/s_tower_blue00.bin", pack);
    // This test needs a loaded zone that a tower can stand in, so a local one takes the place of
    // m_zone for the player and for the world.
    CZone2D field;
    ASSERT_TRUE(LoadPlainZone(field, 2000, 2000));
    field.SetZoneId(CBattleFieldManager::kZoneA);
    field.SetInstanceType(8);
    m_self.SetZone(&field);
    CWorld::GetInstance()->SetActZone(&field);
    auto* tower = dynamic_cast<CBattleFieldTower*>(CFactory::CreateObj(CBattleFieldTower::kClassType));
    ASSERT_NE(tower, nullptr);
    tower->SetPosition(CVector3(1000, 0, 1000));
    ASSERT_TRUE(field.AddObj(tower));
    // 250 along one axis, outside the limit of 200.
    m_self.SetPosition(CVector3(1250, 0, 1000));

    CWndBattleFieldInfo* hud = OpenHud();
    ASSERT_NE(hud, nullptr);
    Deliver(2758, Body().u8(1).f64(600.0).b(false)); // the battle starts: the notice's first step
    CBattleFieldNoticeManager* notice = CBattleFieldNoticeManager::GetInstance();
    // The first step comes from the start of the battle. Moving on to the second is what switches
    // the HUD's watch on.
    notice->NextStep();
    ASSERT_EQ(notice->GetStep(), 2);
    EXPECT_TRUE(hud->IsBattleFieldDistance()) << "the second step watches the way to the tower";
    host.frame(1.0f / 30);
    EXPECT_TRUE(hud->IsBattleFieldDistance()) << "250 away";
    EXPECT_EQ(notice->GetStep(), 2);
    // The offsets are 120 and 150, and the root of 14400 + 22500 is about 192. The distance is
    // measured in a straight line: the two offsets added up would be 270 and still outside.
    m_self.SetPosition(CVector3(1120, 0, 1150)); // 192 away
    host.frame(1.0f / 30);
    EXPECT_FALSE(hud->IsBattleFieldDistance());
    EXPECT_EQ(notice->GetStep(), 0) << "the notice went on to its end";

    // The HUD is closed before the zone it watches is emptied. The zone is local to this test and
    // is gone before TearDown runs, so the player and the world are pointed back at m_zone here.
    CRootLayer::GetInstance()->DeleteFrame("CWndBattleFieldInfo");
    field.Reset();
    m_self.SetZone(&m_zone);
    CWorld::GetInstance()->SetActZone(&m_zone);
}

TEST_F(BattleFieldHud, TheMacroOptionsSendOnlyTheChangedRowsAndTheBarSendsAMacroByNumber) {
    game.setClientPlainCodes({2733, 2734});
    ConnectGame();
    // The server's five macros (number, flag, text).
    Body macros;
    macros.u8(1)
        .b(false)
        .str("hi")
        .u8(2)
        .b(true)
        .str("go")
        .u8(3)
        .b(true)
        .str("wait")
        .u8(4)
        .b(false)
        .str("")
        .u8(5)
        .b(true)
        .str("");
    Deliver(2733, macros);

    CRootLayer::GetInstance()->OpenUIFrame("CWndBattleFieldChatOption", 0, false, false);
    CWndBattleFieldChatOption* option = CWndBattleFieldChatOption::GetInstance();
    ASSERT_NE(option, nullptr);
    // Rows count from 0 and macros from 1, so row 2 is macro 3 and row 1 is macro 2.
    EXPECT_EQ(option->GetRow(2).pEdit->GetString(), "wait");
    EXPECT_TRUE(option->GetRow(1).pFlagOn->GetCheck());
    EXPECT_FALSE(option->GetRow(1).pFlagOff->GetCheck());
    // The rows are compared with what the server sent, so merely opening the window marks nothing
    // as changed.
    EXPECT_TRUE(option->ChangedRows().empty()) << "nothing changed: nothing to send";

    // Just the text of macro 3 changes here and just the flag of macro 5 below, so the two kinds
    // of change are tested apart.
    option->GetRow(2).pEdit->SetString("GO!");
    stage->Settle();
    stage->Tap(option->GetRow(4).pFlagOff); // row 5's flag-off check: its flag goes off
    host.frames(2, 1.0f / 30);
    EXPECT_FALSE(option->GetRow(4).bFlag);
    EXPECT_FALSE(option->GetRow(4).pFlagOn->GetCheck());
    EXPECT_TRUE(option->GetRow(4).pFlagOff->GetCheck());
    auto* confirm = dynamic_cast<CButtonControl*>(option->GetControlAt(CWndBattleFieldChatOption::kBtnConfirm));
    ASSERT_NE(confirm, nullptr);
    stage->Settle();
    stage->Tap(confirm->GetMenuItem());
    host.frames(2, 1.0f / 30);
    EXPECT_EQ(CWndBattleFieldChatOption::GetInstance(), nullptr) << "closed on confirm";

    CChatMacroMgr::GetInstance()->SetType(CChatMacroMgr::CHANNEL_NONE);
    CRootLayer::GetInstance()->OpenUIFrame("CWndBattleFieldChatMacro", 0, false, false);
    CWndBattleFieldChatMacro* bar = CWndBattleFieldChatMacro::GetInstance();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(CChatMacroMgr::GetInstance()->GetType(), CChatMacroMgr::CHANNEL_NONE)
        << "the bar's channel is the zone's, which the field menu names";
    // The channel is set by hand because opening the bar leaves it at none.
    bar->SetType(CChatMacroMgr::CHANNEL_BATTLEFIELD);
    auto* macro2 = dynamic_cast<CButtonControl*>(bar->GetControlAt(1055));
    auto* toggle = dynamic_cast<CButtonControl*>(bar->GetControlAt(CWndBattleFieldChatMacro::kBtnToggle));
    ASSERT_NE(macro2, nullptr);
    ASSERT_NE(toggle, nullptr);
    EXPECT_FALSE(macro2->isVisible()) << "collapsed at first";
    stage->Settle();
    // The macro buttons are hidden while the bar is folded, so it has to be unfolded before one
    // can be tapped.
    stage->Tap(toggle->GetMenuItem());
    host.frames(2, 1.0f / 30);
    EXPECT_TRUE(bar->IsExpanded());
    ASSERT_TRUE(macro2->isVisible());
    stage->Settle();
    stage->Tap(macro2->GetMenuItem());
    host.frames(2, 1.0f / 30);

    // The confirm sends two rows: macro 3 with its flag kept on and the new text, and macro 5 with
    // its flag off and its text still empty. Macros 1, 2 and 4 are left out. The tapped macro then
    // goes out as its number, 2, with an empty text.
    game.expectPacket(2733, {0x02, 0x03, 0x01, 0x03, 0x47, 0x4F, 0x21, 0x05, 0x00, 0x00})
        .expectPacket(2734, Body().u8(2).str(""));
    EXPECT_TRUE(Settle(game));
}

TEST_F(BattleFieldHud, TheLobbysApplyButtonAppliesCancelsAndFollowsTheServersJoinInfo) {
    game.setClientPlainCodes({2733, 2734});
    ConnectGame();
    auto caption = [] {
        CTabBattleFieldInfo* tab = CTabBattleFieldInfo::GetInstance();
        auto* button = dynamic_cast<CButtonControl*>(tab ? tab->GetControlAt(CTabBattleFieldInfo::kBtnApply) : nullptr);
        return button && button->GetLabel() ? button->GetLabel()->getString() : std::string("<none>");
    };
    // Open at any time of the week.
    WeekEventFile events;
    // The lobby's application depends on the week's schedule. An event that is open at any time
    // keeps the test from depending on the day and hour it runs.
    PropWeekEvent open;
    open.id = 1, open.enabled = true, open.kind = 2;
    open.dayFlags[PropWeekEvent::kAnyTime] = true;
    events[0] = {open};
    m_dir.write("configure/propweekevent.dat", BuildWeekEventFile(events));
    CPropWeekEvent* week = CPropWeekEvent::GetInstance();
    week->SetFileName("configure/propweekevent.dat");
    ASSERT_TRUE(week->Load());

    CRootLayer::GetInstance()->OpenUIFrame("CWndBattleField", 0, false, false);
    host.frame(1.0f / 30);
    ASSERT_NE(CWndBattleField::GetInstance(), nullptr);
    CTabBattleFieldInfo* tab = CTabBattleFieldInfo::GetInstance();
    ASSERT_NE(tab, nullptr) << "the information page first";
    EXPECT_EQ(Text(tab, CTabBattleFieldInfo::kLabelWaiting), "신청대기중");
    // The count of waiting players concerns those who have applied. Before that the message must
    // leave the label as it is; the same message after applying shows the 12.
    Deliver(2737, Body().i32(12));
    EXPECT_EQ(Text(tab, CTabBattleFieldInfo::kLabelWaiting), "신청대기중") << "no count before applying";

    auto* apply = dynamic_cast<CButtonControl*>(tab->GetControlAt(CTabBattleFieldInfo::kBtnApply));
    ASSERT_NE(apply, nullptr);
    stage->Settle();
    // The caption changes with the tap, before any answer from the server. The answer below
    // confirms it and must not turn it back.
    stage->Tap(apply->GetMenuItem());
    host.frames(2, 1.0f / 30);
    EXPECT_EQ(caption(), "신청취소") << "at once";
    Deliver(2756, Body().b(true).i32(0).u32(0).i32(0).i32(1));
    EXPECT_EQ(caption(), "신청취소");
    Deliver(2737, Body().i32(12));
    EXPECT_EQ(Text(tab, CTabBattleFieldInfo::kLabelWaiting), "12명");
    stage->Settle();
    // While applied the same button cancels, so the second request differs from the first in its
    // last byte: 1 to apply, 0 to cancel.
    stage->Tap(apply->GetMenuItem());
    host.frames(2, 1.0f / 30);
    EXPECT_EQ(caption(), "전장신청");
    // The player has not applied, but the third value is not zero, and that makes the button offer
    // to enter again rather than to apply.
    Deliver(2756, Body().b(false).i32(0).u32(3).i32(0).i32(1)); // a running game to re-enter
    EXPECT_EQ(caption(), "재입장");
    Deliver(2761, Body().f64(5.0));
    EXPECT_FALSE(apply->IsEnabled()) << "the entry countdown disables it";

    // The first packet is sent by opening the lobby. The two requests after it are the two taps;
    // the messages delivered in between cause no request of their own.
    game.expectPacket(2737, {})
        .expectPacket(2745, {0x02, 0x00, 0x00, 0x00, 0x01})
        .expectPacket(2745, {0x02, 0x00, 0x00, 0x00, 0x00});
    EXPECT_TRUE(Settle(game));
    // TearDown does not clear this table, and an event left open at any time would carry over into
    // other tests.
    CPropWeekEvent::GetInstance()->Clear();
}

TEST_F(BattleFieldHud, TheWeeklyRankingPageListsTheRowsAsReceivedAndThePlayersRankChange) {
    game.setClientPlainCodes({2733, 2734});
    ConnectGame();
    // The page is kept outside the window, so it is set to 0 first. The request expected below
    // asks for page 0 and would otherwise depend on what ran before.
    Deliver(2747, Body().u8(0).u16(0).b(false).u16(0)); // the stored page: 0
    CRootLayer::GetInstance()->OpenUIFrame("CWndBattleField", 0, false, false);
    host.frame(1.0f / 30);
    CWndBattleField* lobby = CWndBattleField::GetInstance();
    ASSERT_NE(lobby, nullptr);
    auto* tab = dynamic_cast<CBaseControl*>(lobby->GetControlAt(CWndBattleField::kTabRanking));
    ASSERT_NE(tab, nullptr);
    stage->Settle();
    stage->Tap(tab);
    host.frames(2, 1.0f / 30);
    CTabBattleFieldRanking* page = CTabBattleFieldRanking::GetInstance();
    ASSERT_NE(page, nullptr) << "the ranking tab opens its page";
    // Before the server's answer about the player the page shows a dash, not 0, which would look
    // like a real result.
    EXPECT_EQ(Text(page, CTabBattleFieldRanking::kWins), "-");

    // 2747: list 0, page 3, fill, three rows (rank, previous rank, wins, losses, a tally, score, two
    // texts, id, level).
    Body body;
    body.u8(0).u16(3).b(true).u16(3);
    body.i32(1).i32(2).i32(10).i32(2).i32(0).i32(1250).str("").str("Top").u64(0x1).i32(30);
    body.i32(4).i32(4).i32(5).i32(5).i32(0).i32(300).str("").str("Mid").u64(0x2).i32(20);
    body.i32(0).i32(0).i32(0).i32(0).i32(0).i32(0).str("").str("New").u64(0x3).i32(10);
    Deliver(2747, body);
    auto* list = dynamic_cast<CListControl*>(page->GetControlAt(CTabBattleFieldRanking::kList));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetListItemCount(), 3);
    host.frame(1.0f / 30);
    // The score is grouped by thousands, and ranks 4 and 0 are written as text. Rank 0 is not
    // among the first three, so it gets text and no icon.
    for (const char* text : {"점수 : 1,250", "4위", "0위", "Top", "Lv. 20"}) EXPECT_TRUE(ShownText(text)) << text;
    EXPECT_FALSE(ShownText("1위")) << "the first three carry icons";
    for (int n = 0; n < list->GetListItemCount(); ++n) {
        auto* row = dynamic_cast<CPanelControl*>(list->GetItemAt(n));
        ASSERT_NE(row, nullptr);
        auto* back = dynamic_cast<plat::scene::Sprite*>(row->GetBackGround());
        ASSERT_NE(back, nullptr) << "row " << n << " stands on the bar picture";
        EXPECT_EQ(back->getContentSize(), plat::core::Size(608, 90));
    }

    // The change is the previous rank less the new one: 12 - 15 = -3 is a fall, 1202 - 2 = 1200 a
    // rise. A previous rank of 0 means the player took no part last week; it must not be used in
    // the sum, which would give -7.
    struct Case {
        int rank, previous;
        const char* change;
    } cases[] = {{15, 12, "-3 위"}, {2, 1202, "1,200 위"}, {7, 0, "전 주 미참여"}};
    for (const Case& c : cases) {
        Deliver(2748, Body().u8(0).i32(1234).i32(5).i32(0).i32(77).i32(c.rank).i32(c.previous));
        EXPECT_EQ(Text(page, CTabBattleFieldRanking::kChange), c.change);
        EXPECT_EQ(Text(page, CTabBattleFieldRanking::kRank), std::to_string(c.rank) + " 위");
    }
    // The wins and the score are the same in the three messages, so they can be read once after
    // the loop.
    EXPECT_EQ(Text(page, CTabBattleFieldRanking::kWins), "1,234 회");
    EXPECT_EQ(Text(page, CTabBattleFieldRanking::kScore), "77");

    game.expectPacket(2737, {}).expectPacket(2747, Body().u8(0).u32(0)).expectPacket(2748, {0x00});
    EXPECT_TRUE(Settle(game));
}

TEST_F(BattleFieldHud, TheShopsQuestionNamesTheGoodAndItsBuyButtonSendsOnePurchase) {
    game.setClientPlainCodes({2733, 2734});
    ConnectGame();
    ASSERT_TRUE(LoadItems());

    CRootLayer::GetInstance()->OpenUIFrame("CWndBattleFieldShopTrade", 0, false, false);
    CWndBattleFieldShopTrade* trade = CWndBattleFieldShopTrade::GetInstance();
    ASSERT_NE(trade, nullptr);
    // The arguments are the shop entry, the item, the price and the number of pieces, so the total
    // is 1500 times 1.
    trade->SetItem(4, umbtest::items::kPotion, 1500, 1);
    EXPECT_EQ(Text(trade, CWndBattleFieldShopTrade::kLabelQuestion), "Potion을(를) 구입하시겠습니까?");
    EXPECT_EQ(trade->GetTotal(), 1500);
    trade->SetItem(6, 99999, 700, 1); // no such item: the question stays, the ids are kept
    EXPECT_EQ(Text(trade, CWndBattleFieldShopTrade::kLabelQuestion), "Potion을(를) 구입하시겠습니까?");
    auto* buy = dynamic_cast<CButtonControl*>(trade->GetControlAt(CWndBattleFieldShopTrade::kBtnBuy));
    ASSERT_NE(buy, nullptr);
    stage->Settle();
    stage->Tap(buy->GetMenuItem());
    host.frames(2, 1.0f / 30);
    EXPECT_EQ(CWndBattleFieldShopTrade::GetInstance(), nullptr) << "closed after buying";
    // The purchase carries the entry and item of the last SetItem call, 6 and 99999, not those of
    // the first. The window closes with the tap, so it cannot send a second purchase.
    game.expectPacket(2750, Body().i32(0).i32(6).i32(99999));
    EXPECT_TRUE(Settle(game));
    CPropItem::GetInstance()->Clear();
}

TEST_F(BattleFieldHud, TheShopPageListsTheFilledGoodsInShopOrderAndItsRowsAndBagOpenTooltipsAndThePurchase) {
    game.setClientPlainCodes({2733, 2734});
    ConnectGame();
    ASSERT_TRUE(LoadItems());
    // Written out of order, with an empty entry (item 0) and gaps: entries 1 and 3 are the goods.
    m_dir.write("configure/propbattlefieldshop.dat",
                BuildBattleFieldShopFile(
                    {{3, umbtest::items::kSword, 25000}, {2, 0, 99}, {1, umbtest::items::kPotion, 1500}}, 5));
    CPropBattleFieldShop* goods = CPropBattleFieldShop::GetInstance();
    goods->SetFileName("configure/propbattlefieldshop.dat");
    ASSERT_TRUE(goods->Load());
    // The player's bag: a ring in its first slot.
    m_self.GetInventory()->SetPackSize(10);
    {
        // The ring lives in this block alone, yet its id is looked for in the grid much later, so
        // the test relies on the bag keeping an item of its own.
        CItem ring(umbtest::items::kRing);
        ring.SetId(0x9100);
        m_self.GetInventory()->SetItemAt(0, &ring);
    }

    CRootLayer::GetInstance()->OpenUIFrame("CWndBattleField", 0, false, false);
    host.frame(1.0f / 30);
    CWndBattleField* lobby = CWndBattleField::GetInstance();
    ASSERT_NE(lobby, nullptr);
    stage->Settle();
    // The goods and the bag must be in place before this tap, since the page fills its list and
    // its grid when it opens.
    stage->Tap(lobby->GetControlAt(CWndBattleField::kTabShop));
    host.frames(2, 1.0f / 30);
    CTabBattleFieldShop* shop = CTabBattleFieldShop::GetInstance();
    ASSERT_NE(shop, nullptr) << "the shop tab opens its page";
    auto* list = dynamic_cast<CListControl*>(shop->GetControlAt(CTabBattleFieldShop::kList));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetListItemCount(), 2) << "only the filled entries";
    struct Row {
        int shopId, itemIndex, price;
    };
    // The rows are ordered by shop entry, not by their place in the file, where entry 3 comes
    // first. Entry 2 has no item and entries 4 and 5 were never written, so none of them gets a
    // row.
    const Row rows[] = {{1, umbtest::items::kPotion, 1500}, {3, umbtest::items::kSword, 25000}};
    for (size_t i = 0; i < std::size(rows); ++i) {
        auto* row = dynamic_cast<CPanelBattleFieldShop*>(list->GetListItems()[i]);
        ASSERT_NE(row, nullptr) << i;
        EXPECT_EQ(row->GetShopId(), rows[i].shopId) << i;
        EXPECT_EQ(row->GetItemIndex(), rows[i].itemIndex) << i;
        EXPECT_EQ(row->GetPrice(), rows[i].price) << i;
        EXPECT_EQ(row->getContentSize(), plat::core::Size(282, 77));
        EXPECT_NE(row->GetBuyButton(), nullptr) << i;
    }
    host.frame(1.0f / 30);
    for (const char* text : {"Potion", "Sword", "1,500", "25,000", "구매"}) EXPECT_TRUE(ShownText(text)) << text;
    // The picture is taken where the host can render; elsewhere the test goes on without it, and
    // no later check depends on it.
    if (host.enableRendering()) {
        host.frame(1.0f / 30);
        EXPECT_TRUE(host.screenshot(::testing::TempDir() + "battlefield-shop.png"));
    }

    // The sword's row: its tooltip of kind 12.
    auto* sword = dynamic_cast<CPanelBattleFieldShop*>(list->GetListItems()[1]);
    stage->Settle();
    stage->Tap(sword->GetMenuItem());
    host.frames(2, 1.0f / 30);
    CWndItemTooltip* tooltip = CWndItemTooltip::GetInstance();
    ASSERT_NE(tooltip, nullptr) << "a row's touch opens the good's tooltip";
    EXPECT_EQ(tooltip->GetOpenKind(), 12);
    ASSERT_NE(tooltip->GetItem(), nullptr);
    EXPECT_EQ(tooltip->GetItem()->GetIndex(), umbtest::items::kSword);
    // The tooltip is closed before the next tap, so that the one found afterwards must have been
    // opened by that tap.
    CRootLayer::GetInstance()->DeleteFrame("CWndItemTooltip");
    host.frame(1.0f / 30);

    // The bag's ring: its tooltip of kind 11.
    CInventoryControl* grid = shop->GetGrid();
    ASSERT_NE(grid, nullptr);
    ASSERT_NE(grid->GetItem(0), nullptr) << "the bag's items are in the grid";
    EXPECT_EQ(grid->GetItem(0)->GetId(), 0x9100u);
    stage->Settle();
    stage->Tap(grid->GetItemIcon(0));
    host.frames(2, 1.0f / 30);
    tooltip = CWndItemTooltip::GetInstance();
    ASSERT_NE(tooltip, nullptr) << "a bag slot's touch opens its item's tooltip";
    EXPECT_EQ(tooltip->GetOpenKind(), 11);
    ASSERT_NE(tooltip->GetItem(), nullptr);
    EXPECT_EQ(tooltip->GetItem()->GetId(), 0x9100u);
    CRootLayer::GetInstance()->DeleteFrame("CWndItemTooltip");
    host.frame(1.0f / 30);

    // The potion's buy button: the question for one potion, then one purchase.
    auto* potion = dynamic_cast<CPanelBattleFieldShop*>(list->GetListItems()[0]);
    stage->Settle();
    stage->Tap(potion->GetBuyButton());
    host.frames(2, 1.0f / 30);
    CWndBattleFieldShopTrade* trade = CWndBattleFieldShopTrade::GetInstance();
    ASSERT_NE(trade, nullptr) << "the buy button opens the question";
    EXPECT_EQ(Text(trade, CWndBattleFieldShopTrade::kLabelQuestion), "Potion을(를) 구입하시겠습니까?");
    EXPECT_EQ(trade->GetTotal(), 1500);
    // The buy button lies on a row that reacts to touches itself. Its touch must not reach the row
    // as well, or the tooltip would open together with the question.
    EXPECT_EQ(CWndItemTooltip::GetInstance(), nullptr) << "no tooltip for the buy button";
    auto* buy = dynamic_cast<CButtonControl*>(trade->GetControlAt(CWndBattleFieldShopTrade::kBtnBuy));
    ASSERT_NE(buy, nullptr);
    stage->Settle();
    stage->Tap(buy->GetMenuItem());
    host.frames(2, 1.0f / 30);
    EXPECT_EQ(CWndBattleFieldShopTrade::GetInstance(), nullptr);

    // The sort button sorts the bag.
    auto* arrange = dynamic_cast<CButtonControl*>(shop->GetControlAt(CTabBattleFieldShop::kBtnArrange));
    ASSERT_NE(arrange, nullptr);
    stage->Settle();
    stage->Tap(arrange->GetMenuItem());
    host.frames(2, 1.0f / 30);

    // A good's tooltip open when the lobby closes goes with it: it shows the row's own item.
    stage->Settle();
    stage->Tap(sword->GetMenuItem());
    host.frames(2, 1.0f / 30);
    ASSERT_NE(CWndItemTooltip::GetInstance(), nullptr);
    CRootLayer::GetInstance()->DeleteFrame("CWndBattleField");
    host.frames(2, 1.0f / 30);
    EXPECT_EQ(CTabBattleFieldShop::GetInstance(), nullptr);
    EXPECT_EQ(CWndItemTooltip::GetInstance(), nullptr);

    // The first packet comes from opening the lobby, the second is the potion's purchase with its
    // shop entry 1, and the last is the sort button. Looking at tooltips sends nothing.
    game.expectPacket(2737, {})
        .expectPacket(2750, Body().i32(0).i32(1).i32(umbtest::items::kPotion))
        .expectPacket(346, {0x01});
    EXPECT_TRUE(Settle(game));
    CPropBattleFieldShop::GetInstance()->Clear();
    CPropItem::GetInstance()->Clear();
}

// The field menu opens the macro bar in the zones of a PvP mode, beside the chat box, on the zone's
// channel; a siege opens it only for its fighters and starts its chat anew.
TEST_F(BattleFieldHud, TheFieldMenuOpensTheMacroBarInEachPvpZoneOnItsChannelBesideTheChatBox) {
    // The variable is static so that the hook's lambda can return it without capturing anything.
    static plat::scene::Node* s_chat = nullptr;
    s_chat = plat::scene::Node::create();
    // The node has no parent, so this reference is what keeps it alive across frames until the
    // test releases it.
    s_chat->retain();
    s_chat->setPosition(200, 40);
    // The hook is shared by all menus, so the former one is kept and put back at the end.
    const CWndConvenientMenu::ChatBoxHook savedChat = CWndConvenientMenu::GetChatBoxHook();
    CWndConvenientMenu::SetChatBoxHook([] { return s_chat; });
    CWndConvenientMenu* menu = CWndConvenientMenu::create();
    ASSERT_NE(menu, nullptr);
    CRootLayer::GetInstance()->addChild(menu);

    struct Case {
        const char* zone;
        int zoneId, instanceType, siegeType;
        bool opened;
        int channel;
    };
    // The siege types 1 and 3 are the fighters and 2 an onlooker. The plain field has siege type 1
    // and still opens no bar, because the instance type is what makes a zone a siege.
    const Case cases[] = {
        {"battlefield", CBattleFieldManager::kZoneA, 8, 0, true, CChatMacroMgr::CHANNEL_BATTLEFIELD},
        {"siege, attacker", 700, 12, 1, true, CChatMacroMgr::CHANNEL_SIEGE},
        {"siege, defender", 700, 12, 3, true, CChatMacroMgr::CHANNEL_SIEGE},
        {"siege, onlooker", 700, 12, 2, false, CChatMacroMgr::CHANNEL_NONE},
        {"territory war", 701, 18, 0, true, CChatMacroMgr::CHANNEL_AGITWAR},
        {"field", 702, 0, 1, false, CChatMacroMgr::CHANNEL_NONE},
    };
    CZoneInstance instance(&m_zone);
    m_zone.SetZoneInstance(&instance);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        instance.m_nInstanceType = c.instanceType;
        CRootLayer::GetInstance()->DeleteFrame("CWndBattleFieldChatMacro");
        CChatMacroMgr::GetInstance()->SetType(CChatMacroMgr::CHANNEL_NONE);
        // One line is put into the siege chat before each case, so that emptying it can be seen.
        CChatGruop::GetInstance()->AddList(CHAT_SIEGE, CHAT_ITEM{});
        m_zone.SetZoneId(c.zoneId);
        m_zone.SetInstanceType(c.instanceType);
        m_self.SetSiegeType(c.siegeType);
        // The menu is reached through its registered listener, as when the player joins a zone,
        // and so it must exist before this loop.
        CRegistered<IQuickMenuListener>::Find()->OnJoinZone();
        CWndBattleFieldChatMacro* bar = CWndBattleFieldChatMacro::GetInstance();
        EXPECT_EQ(bar != nullptr, c.opened);
        EXPECT_EQ(CChatMacroMgr::GetInstance()->GetType(), c.channel);
        if (bar) { EXPECT_EQ(bar->getPosition(), plat::core::Vec2(305, 70)) << "the chat box's place + (105, 30)"; }
        // The chat is emptied by entering the siege, not by opening the bar: the onlooker gets no
        // bar and still starts with an empty chat.
        EXPECT_EQ(CChatGruop::GetInstance()->GetList(CHAT_SIEGE)->empty(), c.instanceType == 12)
            << "a siege empties the siege chat";
        CChatGruop::GetInstance()->ClearList(CHAT_SIEGE);
    }

    // The instance is local to this test while m_zone lives on into TearDown, so the link is cut
    // first.
    m_zone.SetZoneInstance(nullptr);
    menu->removeFromParentAndCleanup(true);
    CWndConvenientMenu::ClearInstance();
    // The former hook is put back before the node is released, so no one can be handed a node that
    // is already gone.
    CWndConvenientMenu::SetChatBoxHook(savedChat);
    s_chat->release();
    s_chat = nullptr;
}

TEST_F(BattleFieldHud, TheMacroBarsStarsCircleTheFoldedToggleAndHideWhileItIsOpen) {
    CRootLayer::GetInstance()->OpenUIFrame("CWndBattleFieldChatMacro", 0, false, false);
    host.frame(1.0f / 30);
    CWndBattleFieldChatMacro* bar = CWndBattleFieldChatMacro::GetInstance();
    ASSERT_NE(bar, nullptr);
    plat::scene::ParticleSystemQuad* stars = bar->GetParticle();
    ASSERT_NE(stars, nullptr);
    auto* toggle = dynamic_cast<CButtonControl*>(bar->GetControlAt(CWndBattleFieldChatMacro::kBtnToggle));
    ASSERT_NE(toggle, nullptr);
    // The stars are a child of the toggle, so their position is measured within the button and
    // they move with it.
    EXPECT_EQ(stars->getParent(), toggle);
    EXPECT_EQ(stars->getTotalParticles(), 120);
    EXPECT_TRUE(stars->isVisible());
    // A lap of 3 s round the toggle, inside 7 and 5 of its edges: a quarter lap on (the opening frame
    // and 43 more), the first corner.
    const plat::core::Size size = toggle->getContentSize();
    // The opening frame of 2/60 s and these 43/60 s make 0.75 s, a quarter of the lap.
    host.frames(43, 1.0f / 60);
    EXPECT_NEAR(stars->getPositionX(), size.width - 7, 1.0);
    EXPECT_NEAR(stars->getPositionY(), 5, 1.0);
    // The first tap unfolds the bar and the second folds it. The stars have to come back after the
    // second, so they are hidden and not removed.
    for (bool open : {true, false}) {
        stage->Settle();
        stage->Tap(toggle->GetMenuItem());
        host.frames(2, 1.0f / 30);
        EXPECT_EQ(bar->IsExpanded(), open);
        EXPECT_EQ(stars->isVisible(), !open) << "the stars show while the bar is folded";
        EXPECT_EQ(NodeVisible(bar, CWndBattleFieldChatMacro::kMacroButtons[0]), open);
    }
    EXPECT_EQ(bar->GetParticle(), stars) << "made once";
}
