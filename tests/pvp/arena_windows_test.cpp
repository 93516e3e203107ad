// The arena's screens over their layouts, pressed as a player presses them: the PvP and ranking menus,
// the lobby with its record, tier line, entries and buttons (the requests as the game server receives
// them), the versus screen and the match HUD's count, banner, auto-hunting and clock, the win and lose
// windows with the result's values, the weekly reward table and the ranking frame, its list and its own
// entry read from hand-written ranking bodies.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "combat/CoolTime.h"
#include "controls/LabelControl.h"
#include "controls/ListControl.h"
#include "controls/ProgressBar.h"
#include "core/Registered.h"
#include "data/ContentsOpenMgr.h"
#include "data/LocalText.h"
#include "data/PropItem.h"
#include "data/PropManager.h"
#include "growth/deliver.h"
#include "login/WndLoading.h"
#include "maps/GameNoticeMng.h"
#include "maps/ValueControls.h"
#include "menus/WndConvenientMenu.h"
#include "net/net_road_fixture.h"
#include "platform/scene/menu_item.h"
#include "platform/scene/sprite.h"
#include "pvp/BattleMatchMgr.h"
#include "pvp/NetMsgBattleMatch.h"
#include "pvp/WndBattleMatch.h"
#include "pvp/WndBattleMatchScreens.h"
#include "pvp/WndBattleRanking.h"
#include "pvp/WndBattleResult.h"
#include "social/WndRanking.h"
#include "support/ArenaLayouts.h"
#include "support/ArenaPackets.h"
#include "support/LoginLayouts.h"
#include "support/NoticeHook.h"
#include "support/RankingLayouts.h"
#include "support/TableWriter.h"
#include "support/WindowProbe.h"
#include "ui/ButtonControl.h"
#include "ui/Label.h"
#include "ui/WndAlert.h"
#include "world/Attr.h"
#include "world/HudEvents.h"
#include "world/Mover2D.h"
#include "world/PlayerBot.h"
#include "world/Skill.h"
#include "world/User2D.h"
#include "world/World.h"
#include "world/Zone2D.h"

using namespace nettest;
using namespace umbtest;

namespace {

using umbtest::ButtonEnabled;
using umbtest::NodeVisible;
using umbtest::PictureWidth;

class ArenaWindowsTest : public NetRoadTest {
protected:
    void SetUp() override {
        NetRoadTest::SetUp();
        CNetMsgBattleMatch::GetInstance()->AddMessage();
        CGameNoticeMng::GetInstance()->Init();
        m_player.SetUserId(0x11);
        m_player.SetName("Ann");
        m_player.SetLevel(30);
        m_player.SetClass(1);
        m_player.SetRace(1);
        m_player.ApplyActiveObj();
        m_field.SetInstanceType(1);
        CWorld::GetInstance()->SetActZone(&m_field);
        LoadTable(20, 125, 5);
        ASSERT_TRUE(LoadClassRaces(m_dir)); // 1-3 race 1, 6-8 race 2
        m_notices.emplace([](const std::string& text, plat::core::Color3B, int, plat::core::Color3B, bool, float,
                             bool) { Notices().push_back(text); });
        Notices().clear();
    }
    void TearDown() override {
        m_notices.reset();
        std::vector<std::string> open;
        for (const auto& [name, window] : CRootLayer::GetInstance()->GetFrameMap()) open.push_back(name);
        for (const std::string& name : open) CRootLayer::GetInstance()->DeleteFrame(name.c_str());
        g_BattleMatchMgr.ResetState();
        g_BattleMatchMgr.Init();
        CPlayerBot::GetInstance()->SetAutoHunt(false);
        CWorld::GetInstance()->SetActZone(nullptr);
        CObj2D::ClearActiveObj();
        CContentsOpenMgr::DestroyInstance();
        CPropManager::DestroyInstance();
        NetRoadTest::TearDown();
    }
    std::vector<UiWindow> Layouts() const override {
        std::vector<UiWindow> windows = ArenaLayouts();
        for (const UiWindow& window : LoadingLayouts())
            if (window.id == CWndLoading::kFrameId) windows.push_back(window);
        for (const UiWindow& window : RankingLayouts()) windows.push_back(window);
        return windows;
    }
    std::map<std::string, std::string> StageFiles() const override { return ArenaImages(); }

    // The arena table: the tiers of the score and rank rows below.
    void LoadTable(int minLevel, int seconds, int daily) {
        m_dir.write("configure/propbattlematch.dat", BattleMatchFile(minLevel, seconds, daily,
                                                                     {{1, 1, 1, 11, "Champion"},
                                                                      {1, 2, 10, 12, "Master"},
                                                                      {2, 3000, 3000, 13, "Gold"},
                                                                      {2, 1000, 1000, 14, "Silver"},
                                                                      {2, 0, 0, 15, "Iron"}}));
        ASSERT_TRUE(g_BattleMatchMgr.LoadPropBattleMatch());
    }
    static Bytes WindowInfo(const ArenaRecord& record) {
        Body body;
        BattleUserInfoBody(body.i32(0), record).i32(0);
        return body;
    }
    // A press on a button of the window as the player makes it (on the button's picture).
    void Tap(CFrameLayer* window, int id) {
        auto* button = dynamic_cast<CButtonControl*>(window ? window->GetNodeAt(static_cast<unsigned>(id)) : nullptr);
        ASSERT_NE(button, nullptr) << "no button " << id;
        stage->Settle();
        stage->Tap(button->GetMenuItem());
        host.frames(2, 1.0f / 30);
    }
    static std::string Text(CFrameLayer* window, int id) {
        auto* label = dynamic_cast<CLabelControl*>(window->GetNodeAt(static_cast<unsigned>(id)));
        return label ? label->GetString() : "<none>";
    }
    static std::vector<std::string>& Notices() {
        static std::vector<std::string> notices;
        return notices;
    }
    // The sentinel that ends a check that nothing else went out.
    static void SendSentinel() { CNetMsgBattleMatch::GetInstance()->SendUpdateBattleAttrAchievement(); }
    static std::string BoxText() { return CWndAlert::GetInstance() ? CWndAlert::GetInstance()->GetText() : ""; }

    CUser2D m_player;
    CZone2D m_field;

private:
    std::optional<ScopedNoticeHook> m_notices;
};

CWndBattleMatch* OpenLobby() {
    OPEN_UIFRAME("CWndBattleMatch", 0, true, true);
    return CWndBattleMatch::GetInstance();
}

} // namespace

// The tier tables the arena reads: the first row that takes a rank and score (rank rows only above the
// top score row's low), else the last; the score missing to the next score row from the last row up.
TEST_F(ArenaWindowsTest, TheTierAndTheNextTiersScoreFollowTheTable) {
    const struct { int rank, score, icon; } tiers[] = {{1, 3500, 11}, {50, 3500, 13}, {5, 2500, 14}, {1, -5, 15}};
    for (const auto& c : tiers) {
        SCOPED_TRACE(c.rank * 100000 + c.score);
        int icon = 0;
        std::string name;
        g_BattleMatchMgr.GetRankInfo(c.rank, c.score, icon, name);
        EXPECT_EQ(icon, c.icon);
    }
    for (const auto& [score, left] : {std::pair{500, 500}, std::pair{2000, 1000}, std::pair{4000, 1000}})
        EXPECT_EQ(g_BattleMatchMgr.GetNextRemainScore(score), left) << score;
    m_dir.write("configure/propbattlematch.dat",
                BattleMatchFile(1, 1, 1, {{2, 0, 0, 1, "a"}, {2, 0, 1000, 2, "b"}, {2, 0, 3000, 3, "c"}}));
    ASSERT_TRUE(g_BattleMatchMgr.LoadPropBattleMatch());
    EXPECT_EQ(g_BattleMatchMgr.GetNextRemainScore(500), 2500)
        << "rows in ascending order: the last row above the score";
}

TEST_F(ArenaWindowsTest, TheLobbyAsksForTheRecordAndShowsItWithTheEntriesLeftAndTheNextTier) {
    ConnectGame();
    CWndBattleMatch* lobby = OpenLobby();
    ASSERT_NE(lobby, nullptr);
    game.expectPacket(2610, {});
    ASSERT_TRUE(Settle(game));
    for (int id :
         {CWndBattleMatch::kName, CWndBattleMatch::kRank, CWndBattleMatch::kEntries, CWndBattleMatch::kTierName})
        EXPECT_FALSE(NodeVisible(lobby, id)) << id << " waits for the record";
    EXPECT_FALSE(ButtonEnabled(lobby, CWndBattleMatch::kClaim));
    EXPECT_TRUE(ButtonEnabled(lobby, CWndBattleMatch::kEnter)) << "level 30 of 20";

    const struct {
        int score, used, rank;
        bool reward;
        const char* entries;
        bool nextLine;
        int tierWidth;
    } cases[] = {
        {4999, 7, 5, false, "0/5", true, 22}, // more used than the limit: none left; rank 5 above the top score: 12
        {5000, 2, 1, true, "3/5", false, 21}, // from 5000 the next-tier line goes; rank 1: 11
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.score);
        ArenaRecord record;
        record.user = 0x11, record.cls = 7, record.rank = c.rank, record.level = 42, record.score = c.score;
        record.count = 9, record.used = c.used, record.wins = 12, record.losses = 3, record.weekReward = c.reward;
        record.name = "Ann";
        EXPECT_EQ(Consumed(2610, WindowInfo(record)), WindowInfo(record).size());
        EXPECT_EQ(Text(lobby, CWndBattleMatch::kName), "Lv.42 Ann");
        EXPECT_EQ(Text(lobby, CWndBattleMatch::kRank), LocalText("%d위", c.rank));
        EXPECT_EQ(Text(lobby, CWndBattleMatch::kScore), std::to_string(c.score));
        EXPECT_EQ(Text(lobby, CWndBattleMatch::kWinLose), LocalText("%d승 %d패", 12, 3));
        EXPECT_EQ(Text(lobby, CWndBattleMatch::kTimes), LocalText("%d회", 9));
        EXPECT_EQ(Text(lobby, CWndBattleMatch::kEntries), c.entries);
        EXPECT_TRUE(NodeVisible(lobby, CWndBattleMatch::kEntries));
        for (int id : {CWndBattleMatch::kNextLeft, CWndBattleMatch::kNextScore, CWndBattleMatch::kNextRight})
            EXPECT_EQ(NodeVisible(lobby, id), c.nextLine) << id;
        if (c.nextLine) { EXPECT_EQ(Text(lobby, CWndBattleMatch::kNextScore), std::to_string(5000 - c.score)); }
        EXPECT_EQ(ButtonEnabled(lobby, CWndBattleMatch::kClaim), c.reward);
        EXPECT_EQ(PictureWidth(lobby, CWndBattleMatch::kClassIcon), 27) << "the dark eye's icon";
        EXPECT_EQ(PictureWidth(lobby, CWndBattleMatch::kTierIcon), c.tierWidth);
    }
    EXPECT_EQ(Text(lobby, CWndBattleMatch::kTierName), "Champion");

    // The entries left are worked out wide from whatever the table holds and shown within 0 .. INT_MAX.
    const struct {
        int daily, used;
        const char* entries;
    } limits[] = {
        {INT_MIN, 1, "0/-2147483648"},
        {INT_MIN, 0, "0/-2147483648"},
        {INT_MAX, 0, "2147483647/2147483647"},
    };
    for (const auto& c : limits) {
        SCOPED_TRACE(c.daily);
        LoadTable(20, 125, c.daily);
        ArenaRecord record;
        record.user = 0x11, record.level = 42, record.used = c.used, record.weekReward = true, record.name = "Ann";
        EXPECT_EQ(Consumed(2610, WindowInfo(record)), WindowInfo(record).size());
        EXPECT_EQ(Text(lobby, CWndBattleMatch::kEntries), c.entries);
        EXPECT_EQ(g_BattleMatchMgr.GetRemainCount(), c.daily == INT_MAX ? INT_MAX : 0);
    }

    // The claim goes out once and the button is off; the ranking asks for kind 0.
    Tap(lobby, CWndBattleMatch::kClaim);
    EXPECT_FALSE(ButtonEnabled(lobby, CWndBattleMatch::kClaim));
    Tap(lobby, CWndBattleMatch::kRanking);
    game.expectPacket(2616, {}).expectPacket(2618, {0x00});
    EXPECT_TRUE(Settle(game));

    // The reward table opens over the lobby and goes with it; the lobby's end leaves both badges checked.
    Tap(lobby, CWndBattleMatch::kRewardTable);
    ASSERT_NE(CWndBattleRankingReward::GetInstance(), nullptr);
    CRootLayer::GetInstance()->DeleteFrame("CWndBattleMatch");
    EXPECT_EQ(CWndBattleRankingReward::GetInstance(), nullptr);
    CGameNoticeMng* notices = CGameNoticeMng::GetInstance();
    EXPECT_EQ(notices->GetGameNoticeType(CBattleMatchMgr::kArenaNotice), GAME_NOTICE_CHECKED);
    EXPECT_EQ(notices->GetGameNoticeType(CBattleMatchMgr::kWeekRewardNotice), GAME_NOTICE_CHECKED);
}

TEST_F(ArenaWindowsTest, EnteringNeedsTheLevelNoPartyAndAYesInAPhasingZone) {
    // The minimum level exactly: on; one below: off.
    for (const auto& [level, on] : {std::pair{20, true}, std::pair{19, false}}) {
        m_player.SetLevel(level);
        CWndBattleMatch* lobby = OpenLobby();
        ASSERT_NE(lobby, nullptr);
        EXPECT_EQ(ButtonEnabled(lobby, CWndBattleMatch::kEnter), on) << level;
        CRootLayer::GetInstance()->DeleteFrame("CWndBattleMatch");
    }
    m_player.SetLevel(30);
    ConnectGame();

    // In a party: the notice, nothing sent.
    CWndBattleMatch* lobby = OpenLobby();
    m_player.SetPartyId(7);
    Tap(lobby, CWndBattleMatch::kEnter);
    ASSERT_EQ(Notices().size(), 1u);
    EXPECT_EQ(Notices()[0], LocalText("파티 중이라 입장할 수 없습니다."));
    m_player.SetPartyId(0);

    // In a phasing zone: the question; a No leaves the lobby, and the lobby's end takes an open question.
    m_field.SetPhasingStatus(true);
    Tap(lobby, CWndBattleMatch::kEnter);
    ASSERT_NE(CWndAlert::GetInstance(), nullptr);
    Press(CWndAlert::ALERT_NO);
    host.frames(2, 1.0f / 30);
    EXPECT_EQ(CWndAlert::GetInstance(), nullptr);
    EXPECT_NE(CWndBattleMatch::GetInstance(), nullptr);
    Tap(lobby, CWndBattleMatch::kEnter);
    ASSERT_NE(CWndAlert::GetInstance(), nullptr);
    CRootLayer::GetInstance()->DeleteFrame("CWndBattleMatch");
    EXPECT_EQ(CWndAlert::GetInstance(), nullptr) << "no question outlives the lobby";

    // A Yes: the start goes out, the lobby and the PvP menu close.
    OPEN_UIFRAME("CWndMainPvpWindow", 0, true, true);
    ASSERT_NE(CWndMainPvpWindow::GetInstance(), nullptr);
    Tap(CWndMainPvpWindow::GetInstance(), CWndMainPvpWindow::kArena);
    lobby = CWndBattleMatch::GetInstance();
    ASSERT_NE(lobby, nullptr) << "the lobby opens over the PvP menu";
    Tap(lobby, CWndBattleMatch::kEnter);
    Press(CWndAlert::ALERT_YES);
    host.frames(3, 1.0f / 30);
    EXPECT_EQ(CWndBattleMatch::GetInstance(), nullptr);
    EXPECT_EQ(CWndMainPvpWindow::GetInstance(), nullptr);
    EXPECT_EQ(CWndAlert::GetInstance(), nullptr);

    // Outside a phasing zone the start goes out at once.
    m_field.SetPhasingStatus(false);
    lobby = OpenLobby();
    Tap(lobby, CWndBattleMatch::kEnter);
    host.frames(2, 1.0f / 30);
    EXPECT_EQ(CWndBattleMatch::GetInstance(), nullptr);
    SendSentinel();
    // The lobbies before the connection asked nothing; then one lobby, the lobby over the menu and its
    // start, the last lobby and its start.
    game.expectPacket(2610, {}).expectPacket(2610, {}).expectPacket(2611, {});
    game.expectPacket(2610, {}).expectPacket(2611, {}).expectPacket(2615, {});
    EXPECT_TRUE(Settle(game));
}

TEST_F(ArenaWindowsTest, ThePvpMenuKeepsTwoButtonsOffAndTheArenaBehindItsContent) {
    std::vector<ContentsOpenRecord> contents(1);
    contents[0].index = CBattleMatchMgr::kArenaContent, contents[0].available = false;
    m_dir.write("configure/propcontentsopen.dat", BuildContentsOpenFile(contents));
    CContentsOpenMgr::GetInstance()->SetFileName("configure/propcontentsopen.dat");
    ASSERT_TRUE(CContentsOpenMgr::GetInstance()->Load());

    CFrameLayer* menu = OPEN_UIFRAME("CWndMainPvpWindow", 0, true, true);
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(ButtonEnabled(menu, CWndMainPvpWindow::kOff1));
    EXPECT_FALSE(ButtonEnabled(menu, CWndMainPvpWindow::kOff2));
    auto* arenaButton = dynamic_cast<CButtonControl*>(menu->GetNodeAt(CWndMainPvpWindow::kArena));
    ASSERT_NE(arenaButton, nullptr);
    EXPECT_TRUE(arenaButton->IsEnabled()) << "it stays pressable";
    auto* normal = dynamic_cast<plat::scene::Sprite*>(arenaButton->GetMenuItem()->getNormalImage());
    ASSERT_NE(normal, nullptr);
    EXPECT_GT(normal->getTextureRect().origin.x, 0) << "the disabled cell stands in for the normal one";
    for (int id : {int(CWndMainPvpWindow::kArena), int(CWndMainPvpWindow::kFiveBattle)}) {
        Tap(menu, id);
        EXPECT_EQ(BoxText(), LocalText("추후 공개될 컨텐츠 입니다.")) << "the unlock condition";
        ClearAlert();
    }
    EXPECT_EQ(CWndBattleMatch::GetInstance(), nullptr);

    // Open: the arena lobby as the menu's sub-window.
    CContentsOpenMgr::DestroyInstance();
    Tap(menu, CWndMainPvpWindow::kArena);
    ASSERT_NE(CWndBattleMatch::GetInstance(), nullptr);
    EXPECT_EQ(CWndBattleMatch::GetInstance()->getParent(), menu);
}

TEST_F(ArenaWindowsTest, TheRankingMenuOpensTheOverallAndTheOwnRacesRanking) {
    ConnectGame();
    m_player.SetRace(2);
    CFrameLayer* select = OPEN_UIFRAME("CWndMainRankingSelect", 0, true, true);
    ASSERT_NE(select, nullptr);
    Tap(select, CWndMainRankingSelect::kRace1);
    EXPECT_EQ(BoxText(), LocalText("상대 종족 정보는 볼 수 없습니다."));
    EXPECT_EQ(CWndRanking::GetInstance(), nullptr);
    ClearAlert();
    Tap(select, CWndMainRankingSelect::kRace2);
    ASSERT_NE(CWndRanking::GetInstance(), nullptr);
    EXPECT_EQ(CWndRanking::GetInstance()->GetCurRace(), 2);
    CRootLayer::GetInstance()->DeleteFrame("CWndRanking");
    Tap(select, CWndMainRankingSelect::kAll);
    ASSERT_NE(CWndRanking::GetInstance(), nullptr);
    EXPECT_EQ(CWndRanking::GetInstance()->GetCurRace(), 0);
}

TEST_F(ArenaWindowsTest, TheVersusScreenShowsBothFightersAndFollowsTheMatchInfo) {
    CZone2D arena;
    arena.SetInstanceType(6);
    CWorld::GetInstance()->SetActZone(&arena);
    CFrameLayer* loading = OPEN_UIFRAME("CWndLoading", 0, true, true);
    ASSERT_NE(loading, nullptr);
    auto* screen = dynamic_cast<CWndBattleMatchLoading*>(static_cast<CWndLoading*>(loading)->GetBattleLoading());
    ASSERT_NE(screen, nullptr) << "an arena zone's load gets the versus screen";
    EXPECT_EQ(screen->getLocalZOrder(), 100);
    EXPECT_FALSE(NodeVisible(screen, CWndBattleMatchLoading::kHiddenLabel));
    EXPECT_FALSE(NodeVisible(screen, CWndBattleMatchLoading::kHiddenButton));

    Body info;
    ArenaRecord own;
    own.user = 0x11, own.cls = 1, own.rank = 4, own.level = 40, own.score = 2100, own.name = "Ann";
    ArenaRecord other;
    other.user = 0x22, other.cls = 8, other.rank = 9, other.level = 41, other.score = 1900, other.name = "Bob";
    BattleUserInfoBody(info, own).i32(77).b(false);
    BattleUserInfoBody(info, other);
    EXPECT_EQ(Consumed(2608, info), Bytes(info).size());
    EXPECT_EQ(Text(screen, CWndBattleMatchLoading::kOwnName), "Lv.40 Ann");
    EXPECT_EQ(Text(screen, CWndBattleMatchLoading::kOwnRank), LocalText("%d위", 4));
    EXPECT_EQ(Text(screen, CWndBattleMatchLoading::kOwnScore), "2100");
    EXPECT_EQ(Text(screen, CWndBattleMatchLoading::kOtherName), "Lv.41 Bob");
    EXPECT_EQ(Text(screen, CWndBattleMatchLoading::kOtherRank), LocalText("%d위", 9));
    EXPECT_EQ(Text(screen, CWndBattleMatchLoading::kOtherScore), "1900");
    EXPECT_EQ(PictureWidth(screen, CWndBattleMatchLoading::kOwnIcon), 21);
    EXPECT_EQ(PictureWidth(screen, CWndBattleMatchLoading::kOtherIcon), 28);

    // A short match info changes nothing on the screen.
    Body cut;
    other.name = "Cid";
    BattleUserInfoBody(cut, own).i32(77).b(false).u64(0x33);
    Consumed(2608, cut);
    EXPECT_EQ(Text(screen, CWndBattleMatchLoading::kOtherName), "Lv.41 Bob");
    CRootLayer::GetInstance()->DeleteFrame("CWndLoading");
    CWorld::GetInstance()->SetActZone(&m_field);
}

// The field menu's entry into an arena zone: the chat window goes, the match HUD opens at (0, 0), the
// cool times of the active skills from the third on end (the normal attack's and the special skill's
// run on) and the player fights.
TEST_F(ArenaWindowsTest, EnteringTheArenaZoneOpensTheHudAndEndsTheCoolTimesFromTheThirdActiveSkill) {
    // Four active skills of one level each; their records' cool-time groups 41 to 44.
    std::vector<ItemRecord> records(4);
    for (int n = 0; n < 4; ++n) {
        records[static_cast<size_t>(n)].prop.index = 9001 + n;
        records[static_cast<size_t>(n)].prop.itemKind2 = static_cast<short>(41 + n);
    }
    m_dir.write("configure/propitem.dat", BuildItemFile({}, records));
    CPropItem::GetInstance()->SetFileName("configure/propitem.dat");
    ASSERT_TRUE(CPropItem::GetInstance()->Load());
    for (int n = 0; n < 4; ++n) m_player.GetSkill()->AddActiveSkill(9001 + n, 1);
    m_player.GetAttr()->SetCurValue(ATTR_MAX_HP, 100);
    m_player.GetAttr()->SetCurValue(ATTR_HP, 100);
    CCoolTime* cool = CCoolTime::GetInstance();
    for (int group = 41; group <= 45; ++group) cool->SetTimer(group, 30);

    CWndConvenientMenu* menu = CWndConvenientMenu::create();
    ASSERT_NE(menu, nullptr);
    CRootLayer::GetInstance()->addChild(menu);
    ASSERT_NE(CRootLayer::GetInstance()->OpenUIFrame("CWndChat", 0, false, false), nullptr);
    CZone2D arena;
    arena.SetZoneId(90);
    arena.SetInstanceType(6);
    CZoneInstance instance(&arena);
    instance.m_nInstanceType = 6;
    arena.SetZoneInstance(&instance);
    CWorld::GetInstance()->SetActZone(&arena);
    CRegistered<IQuickMenuListener>::Find()->OnJoinZone();

    CWndBattleMatchStart* hud = CWndBattleMatchStart::GetInstance();
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->getPosition(), plat::core::Vec2(0, 0));
    EXPECT_EQ(CRootLayer::GetInstance()->FindFrame("CWndChat"), nullptr) << "the chat window goes";
    struct Case {
        int group;
        bool cooling;
    };
    for (const Case& c : {Case{41, true}, Case{42, true}, Case{43, false}, Case{44, false}, Case{45, true}})
        EXPECT_EQ(!cool->IsTimeOut(c.group), c.cooling) << "group " << c.group;
    EXPECT_TRUE(m_player.IsCombatMode());

    menu->removeFromParentAndCleanup(true);
    CWndConvenientMenu::ClearInstance();
    cool->ClearAllTimer();
    m_player.GetSkill()->Clear();
    CPropItem::GetInstance()->Clear();
    CWorld::GetInstance()->SetActZone(&m_field);
}

TEST_F(ArenaWindowsTest, TheMatchHudCountsFourToOneThenFightsAndRunsTheClock) {
    ArenaRecord own;
    own.cls = 1, own.level = 40, own.name = "Ann";
    ArenaRecord other;
    other.cls = 7, other.level = 41, other.name = "Bob";
    BattleUserInfo mine, theirs;
    Body ownBody, otherBody;
    BattleUserInfoBody(ownBody, own);
    BattleUserInfoBody(otherBody, other);
    BodyReader inOwn(ownBody), inOther(otherBody);
    mine.Read(inOwn.ar);
    theirs.Read(inOther.ar);
    g_BattleMatchMgr.SetMyBattleMatchInfo(mine);
    g_BattleMatchMgr.SetOtherBattleMatchInfo(theirs);

    CFrameLayer* opened = OPEN_UIFRAME("CWndBattleMatchStart", 0, true, true);
    auto* hud = dynamic_cast<CWndBattleMatchStart*>(opened);
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(Text(hud, CWndBattleMatchStart::kClock), "02:05") << "125 s before the count";
    EXPECT_EQ(Text(hud, CWndBattleMatchStart::kOwnName), "Lv.40 Ann");
    EXPECT_EQ(Text(hud, CWndBattleMatchStart::kOtherName), "Lv.41 Bob");
    EXPECT_FALSE(NodeVisible(hud, CWndBattleMatchStart::kSpareGauge));
    EXPECT_FALSE(NodeVisible(hud, CWndBattleMatchStart::kCountPlace));

    // In an arena zone a change of a mover's points moves the gauges: the selected opponent's here.
    auto gaugeText = [hud](int id) {
        auto* gauge = dynamic_cast<CProgressBar*>(hud->GetNodeAt(static_cast<unsigned>(id)));
        return gauge && gauge->GetLabel() ? gauge->GetLabel()->getString() : std::string("<none>");
    };
    CZone2D arena;
    arena.SetInstanceType(6);
    CMover2D rival;
    rival.GetAttr()->SetCurValue(ATTR_MAX_HP, 200);
    rival.GetAttr()->SetCurValue(ATTR_HP, 200);
    CZone2D::SetSelectObj(&rival);
    rival.GetAttr()->SetCurValue(ATTR_HP, 120);
    EXPECT_EQ(gaugeText(CWndBattleMatchStart::kOtherGauge), "120 / 200");
    arena.SetInstanceType(1);
    rival.GetAttr()->SetCurValue(ATTR_HP, 90);
    EXPECT_EQ(gaugeText(CWndBattleMatchStart::kOtherGauge), "120 / 200") << "outside an arena zone the HUD is not told";
    arena.SetInstanceType(6);
    rival.GetAttr()->SetCurValue(ATTR_HP, 0);
    EXPECT_EQ(gaugeText(CWndBattleMatchStart::kOtherGauge), "120 / 200") << "a dead opponent's gauge stays";
    CZone2D::SetSelectObj(nullptr);

    // The counts seen a second apart: an empty second, then 4, 3, 2, 1; never 0.
    std::vector<int> seen;
    bool zeroShown = false;
    for (int frame = 0; frame < 30 * 7 && hud->GetPhase() != CWndBattleMatchStart::kRunning; ++frame) {
        host.frame(1.0f / 30);
        plat::scene::Sprite* count = hud->GetCountSprite();
        ASSERT_NE(count, nullptr);
        if (count->isVisible() && (seen.empty() || seen.back() != hud->GetCount())) seen.push_back(hud->GetCount());
        zeroShown = zeroShown || (count->isVisible() && hud->GetCount() == 0);
        if (hud->GetPhase() < CWndBattleMatchStart::kRunning) {
            EXPECT_FALSE(CPlayerBot::GetInstance()->IsAutoHunting()) << "not before the banner's pause";
        }
        if (hud->GetPhase() < CWndBattleMatchStart::kRunning) {
            EXPECT_EQ(Text(hud, CWndBattleMatchStart::kClock), "02:05");
        }
    }
    EXPECT_EQ(seen, (std::vector<int>{4, 3, 2, 1}));
    EXPECT_FALSE(zeroShown);
    ASSERT_EQ(hud->GetPhase(), CWndBattleMatchStart::kRunning);
    EXPECT_TRUE(CPlayerBot::GetInstance()->IsAutoHunting());
    plat::scene::Node* blocker = hud->GetFrameTouchBtn();
    if (blocker) { EXPECT_FALSE(blocker->isVisible()); }

    // The clock runs down and on past 0.
    host.frames(30 * 5, 1.0f / 30);
    EXPECT_EQ(Text(hud, CWndBattleMatchStart::kClock), "02:00");
    host.frames(30 * 126, 1.0f / 30);
    EXPECT_LT(hud->GetRemainTime(), 0.0f);
}

// The win window shows the values as received, the lose window the score and the change's size with
// separators; below 5000 the next tier's score, from 5000 the eighth value.
TEST_F(ArenaWindowsTest, TheResultWindowsShowTheResultsValues) {
    ConnectGame();
    const struct {
        int result, score, change;
        const char* window;
        const char* scoreShown;
        const char* changeShown;
        bool top;
    } cases[] = {
        {1, 4999, 12, "CWndBattleResultWin", "4999", "12", false},
        {1, 12345, -35, "CWndBattleResultWin", "12345", "-35", true},
        {2, 4999, -35, "CWndBattleResultLose", "4,999", "35", false},
        {2, 12345, -35, "CWndBattleResultLose", "12,345", "35", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.window) + " " + std::to_string(c.score));
        Body body;
        body.i16(c.result).i32(c.score).i32(c.change).i32(1500).i32(2500).i32(6).i32(77).i32(888);
        EXPECT_EQ(Consumed(2612, body), Bytes(body).size());
        auto* window = dynamic_cast<CWndBattleResultBase*>(CRootLayer::GetInstance()->FindFrame(c.window));
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(Text(window, CWndBattleResultBase::kScore), c.scoreShown);
        EXPECT_EQ(Text(window, CWndBattleResultBase::kChange), c.changeShown);
        EXPECT_EQ(Text(window, CWndBattleResultBase::kWinFigure), c.result == 1 ? "77" : "") << "the win's figure";
        EXPECT_EQ(Text(window, CWndBattleResultBase::kGold), "1,500");
        EXPECT_EQ(Text(window, CWndBattleResultBase::kSecond), "2,500");
        const int right = c.result == 1 ? 1374 : 1382;
        for (int id : {int(CWndBattleResultBase::kTopLeft), int(CWndBattleResultBase::kTopFigure), right})
            EXPECT_EQ(NodeVisible(window, id), c.top) << id;
        for (int id : {CWndBattleResultBase::kNextNode, CWndBattleResultBase::kNextScore})
            EXPECT_EQ(NodeVisible(window, id), !c.top) << id;
        if (c.top)
            EXPECT_EQ(Text(window, CWndBattleResultBase::kTopFigure), "888");
        else
            EXPECT_EQ(Text(window, CWndBattleResultBase::kNextScore), "1");
        // The lose window's second button does nothing; the win window's acknowledges and stays.
        if (c.result == 2) Tap(window, CWndBattleResultBase::kSecondButton);
        Tap(window, CWndBattleResultBase::kLeave);
        host.frames(2, 1.0f / 30);
        EXPECT_EQ(CRootLayer::GetInstance()->FindFrame(c.window), nullptr);
    }
    // The win window's second button acknowledges once; its main button closes it without a second one.
    Body win;
    win.i16(1).i32(100).i32(5).i32(0).i32(0).i32(0).i32(0).i32(0);
    Consumed(2612, win);
    CFrameLayer* window = CWndBattleResultWin::GetInstance();
    ASSERT_NE(window, nullptr);
    Tap(window, CWndBattleResultBase::kSecondButton);
    EXPECT_NE(CWndBattleResultWin::GetInstance(), nullptr);
    Tap(window, CWndBattleResultBase::kLeave);
    host.frames(2, 1.0f / 30);
    EXPECT_EQ(CWndBattleResultWin::GetInstance(), nullptr);
    SendSentinel();
    game.expectPacket(2612, {}).expectPacket(2612, {}).expectPacket(2612, {}).expectPacket(2612, {});
    game.expectPacket(2612, {}).expectPacket(2615, {});
    EXPECT_TRUE(Settle(game));
}

TEST_F(ArenaWindowsTest, TheRewardTableClaimsOnlyWhileHeldAndClosesEitherWay) {
    ConnectGame();
    for (bool held : {false, true}) {
        SCOPED_TRACE(held);
        g_BattleMatchMgr.GetMyBattleMatchInfo()->m_bWeekReward = held;
        CFrameLayer* table = OPEN_UIFRAME("CWndBattleRankingReward", 0, true, true);
        ASSERT_NE(table, nullptr);
        host.frames(20, 1.0f / 30);
        EXPECT_EQ(table->getPosition(), plat::core::Vec2(640 - 350, 360 - 250)) << "centred";
        Tap(table, CWndBattleRankingReward::kClaim);
        host.frames(2, 1.0f / 30);
        EXPECT_EQ(CWndBattleRankingReward::GetInstance(), nullptr);
    }
    SendSentinel();
    game.expectPacket(2616, {}).expectPacket(2615, {});
    EXPECT_TRUE(Settle(game));
}

TEST_F(ArenaWindowsTest, TheRankingListsItsRowsAndTheOwnEntryByTheListsRace) {
    ConnectGame();
    ArenaRecord own;
    own.user = 0x11, own.cls = 1, own.rank = 0, own.level = 30, own.score = 777, own.name = "Ann";
    Consumed(2610, WindowInfo(own));
    std::vector<ArenaRankRow> rows;
    for (int n = 1; n <= 4; ++n) {
        ArenaRankRow row;
        row.id = 0x100 + static_cast<uint64_t>(n), row.cls = n == 4 ? 6 : n, row.rank = n, row.level = 50 + n;
        row.score = 5000 - n, row.name = "P" + std::to_string(n);
        rows.push_back(row);
    }
    Consumed(2618, BattleRankBody(0, rows));
    auto* info = CWndBattle03RankingInfo::GetInstance();
    ASSERT_NE(CWndBattle03Ranking::GetInstance(), nullptr) << "the answer opens the ranking";
    ASSERT_NE(info, nullptr);
    auto* list = dynamic_cast<CListControl*>(info->GetNodeAt(CWndBattle03RankingInfo::kList));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetListItemCount(), 4);
    using Row = CWndBattle03RankingList;
    // The own entry: rank 0 shows as 0 with no mark.
    EXPECT_TRUE(NodeVisible(info, Row::kRank));
    EXPECT_EQ(Text(info, Row::kRank), "0");
    EXPECT_EQ(Text(info, Row::kLevel), LocalText("LV.%d", 30));
    EXPECT_EQ(Text(info, Row::kName), "Ann");
    EXPECT_EQ(Text(info, Row::kScore), "777");
    EXPECT_FALSE(NodeVisible(info, CWndBattle03RankingInfo::kOtherRace));
    for (int id : {Row::kFirst, Row::kSecond, Row::kThird}) EXPECT_FALSE(NodeVisible(info, id));
    EXPECT_TRUE(NodeVisible(info, Row::kClass1));
    EXPECT_FALSE(NodeVisible(info, Row::kClass6));

    // The rows: marks for 1-3, the number from 4; the class mark of each row's class.
    const struct {
        int mark;
        bool number;
        int classMark;
    } expected[] = {{Row::kFirst, false, Row::kClass1},
                    {Row::kSecond, false, Row::kClass2},
                    {Row::kThird, false, Row::kClass3},
                    {0, true, Row::kClass6}};
    for (int n = 0; n < 4; ++n) {
        SCOPED_TRACE(n);
        auto* row = dynamic_cast<Row*>(list->FindFrameLayerAt(n));
        ASSERT_NE(row, nullptr);
        for (int id : {Row::kFirst, Row::kSecond, Row::kThird})
            EXPECT_EQ(NodeVisible(row, id), id == expected[n].mark) << id;
        EXPECT_EQ(NodeVisible(row, Row::kRank), expected[n].number);
        if (expected[n].number) { EXPECT_EQ(Text(row, Row::kRank), "4"); }
        EXPECT_EQ(Text(row, Row::kName), "P" + std::to_string(n + 1));
        EXPECT_EQ(Text(row, Row::kScore), std::to_string(4999 - n));
        for (int id : {Row::kClass1, Row::kClass2, Row::kClass3, Row::kClass6, Row::kClass7, Row::kClass8})
            EXPECT_EQ(NodeVisible(row, id), id == expected[n].classMark) << id;
    }
    // A row of the own race asks for the character; one of the other race is refused.
    dynamic_cast<Row*>(list->FindFrameLayerAt(1))->OnButtonClickFunc(Row::kClass2);
    dynamic_cast<Row*>(list->FindFrameLayerAt(3))->OnButtonClickFunc(Row::kClass6);
    EXPECT_EQ(BoxText(), LocalText("상대 종족 정보는 볼 수 없습니다."));
    ClearAlert();

    // Another race's list: the other-race line instead of the own entry; the list race 1 shows it again.
    Consumed(2618, BattleRankBody(2, {}));
    EXPECT_EQ(list->GetListItemCount(), 0);
    EXPECT_TRUE(NodeVisible(info, CWndBattle03RankingInfo::kOtherRace));
    EXPECT_FALSE(NodeVisible(info, Row::kName));
    Consumed(2618, BattleRankBody(1, {}));
    EXPECT_FALSE(NodeVisible(info, CWndBattle03RankingInfo::kOtherRace));
    EXPECT_TRUE(NodeVisible(info, Row::kName));

    // A row count past the bytes: nothing listed. The smallest body: race and count 0.
    Consumed(2618, Body().u8(0).u8(200).raw(BattleRankBody(0, rows)));
    EXPECT_EQ(list->GetListItemCount(), 0);
    EXPECT_EQ(Consumed(2618, Body().u8(0).u8(0)), 2u);

    // The tabs: another kind asks for it, the kind shown asks nothing.
    CFrameLayer* frame = CWndBattle03Ranking::GetInstance();
    frame->OnButtonClickFunc(CWndBattle03Ranking::kTab0);
    frame->OnButtonClickFunc(CWndBattle03Ranking::kTab1);
    frame->OnButtonClickFunc(CWndBattle03Ranking::kTab1);
    frame->OnButtonClickFunc(CWndBattle03Ranking::kTab0);
    frame->OnButtonClickFunc(CWndBattle03Ranking::kTab2);
    game.expectPacket(1120, Body().u64(0x102))
        .expectPacket(2618, {0x01})
        .expectPacket(2618, {0x00})
        .expectPacket(2618, {0x02});
    EXPECT_TRUE(Settle(game));
}

// A window info or a result cut short is dropped: the lobby keeps what it shows, no result window opens.
TEST_F(ArenaWindowsTest, AShortWindowInfoOrResultChangesNoScreen) {
    CWndBattleMatch* lobby = OpenLobby();
    ASSERT_NE(lobby, nullptr);
    ArenaRecord record;
    record.user = 0x11, record.score = 1200, record.name = "Ann";
    Consumed(2610, WindowInfo(record));
    ASSERT_EQ(Text(lobby, CWndBattleMatch::kScore), "1200");
    record.score = 3300;
    const Bytes info = WindowInfo(record);
    Body result;
    result.i16(1).i32(5012).i32(12).i32(300).i32(400).i32(0).i32(7).i32(8);
    const Bytes whole = result;
    const struct {
        uint16_t code;
        Bytes body;
    } cuts[] = {{2610, Bytes(info.begin(), info.end() - 5)},
                {2612, Bytes(whole.begin(), whole.end() - 1)},
                {2612, Bytes{0x01}}};
    for (const auto& cut : cuts) {
        SCOPED_TRACE(cut.code);
        umbtest::Deliver(cut.code, cut.body);
        EXPECT_EQ(Text(lobby, CWndBattleMatch::kScore), "1200");
        EXPECT_EQ(CWndBattleResultWin::GetInstance(), nullptr);
    }
}
