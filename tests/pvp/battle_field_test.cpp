// The battlefield: its tower as the factory makes it (its surrounding record on bytes written here by
// hand, its motion and one change effect at a time, its capture bar, the battlefield forgetting it when
// it goes), the battlefield messages (side changes, rankings, the end of a battle, phases, the join
// countdown, the chat macro lines) and the battlefield requests as the game server receives them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "controls/ProgressBar.h"
#include "core/Ar.h"
#include "data/PropItem.h"
#include "growth/deliver.h"
#include "net/net_road_fixture.h"
#include "platform/media/audio_engine.h"
#include "pvp/BattleFieldManager.h"
#include "pvp/BattleFieldTower.h"
#include "pvp/BattleFieldWindows.h"
#include "pvp/NetMsgBattleField.h"
#include "pvp/PanelProgressBar.h"
#include "pvp/WndBattleFieldNotice.h"
#include "render/AniSpritePack.h"
#include "social/ChatManager.h"
#include "support/SpriteFixtures.h"
#include "support/TableWriter.h"
#include "support/ZoneFixture.h"
#include "ui/FrameLayer.h"
#include "ui/RootLayer.h"
#include "world/Factory.h"
#include "world/IdMgr.h"
#include "world/User2D.h"
#include "world/World.h"
#include "world/Zone2D.h"

using namespace nettest;
using namespace umbtest;

namespace {

// A tower's surrounding record: the control's (no AI, no attributes, no trigger), the controller's
// active flag, then the side and the handling flag.
Bytes TowerAround(int side, bool handling) {
    Body body;
    // The six bytes after the name stand for the control and the controller, and the last of them
    // is the controller's active flag. The order must match what the tower's SerializeAround
    // reads, because the round-trip test compares these bytes with what the tower writes back.
    body.u16(7).u16(42).i16(100).i16(200).str("tower").u8(0).b(true).u8(0).b(false).b(false).b(true);
    return body.u8(side).b(handling);
}

// Undoes what MakeTower did. The id is taken out of the id manager first, while the tower can
// still be asked for it. After release the pointer may be dead, and an entry left behind would
// lead later id lookups to it.
struct TowerDeleter {
    void operator()(CBattleFieldTower* tower) const {
        CIdMgr::GetInstance()->RemoveKey(tower->GetId());
        tower->release();
    }
};
using TowerPtr = std::unique_ptr<CBattleFieldTower, TowerDeleter>;

// The world and the active object hold plain pointers to m_zone and m_self, which belong to the
// fixture. SetUp hands them out and TearDown takes them back before the members are destroyed.
class BattleFieldTest : public NetRoadTest {
protected:
    void SetUp() override {
        // The base comes first, because the files written below go into the directory it provides.
        NetRoadTest::SetUp();
        CNetMsgBattleField::GetInstance()->AddMessage();
        // Both sides' effect files get the same pack bytes, so an effect can load whichever side a
        // message names.
        const std::string pack = BuildSprPack(GridSprPack(3, 1, 64));
        m_dir.write("sprite/s_tower_red00.bin", pack);
        m_dir.write("sprite/s_tower_blue00.bin", pack);
        // The end-of-battle test puts this same id in Ann's row to mark her as the local player.
        m_self.SetUserId(0x5E1F);
        m_self.ApplyActiveObj();
        m_zone.SetZoneId(CBattleFieldManager::kZoneA);
        CWorld::GetInstance()->SetActZone(&m_zone);
        CChatManager::GetInstance()->ClearAllList();
    }
    void TearDown() override {
        // The base teardown runs last, after the singletons have let go of this fixture's zone and
        // player.
        CWorld::GetInstance()->SetActZone(nullptr);
        CObj2D::ClearActiveObj();
        CBattleFieldNoticeManager::DestroyInstance();
        NetRoadTest::TearDown();
    }
    // Builds a tower through the factory and registers it, so that messages can find it by id. A
    // failed cast records a failure and returns null, since ASSERT macros cannot be used in a
    // function that returns a value. The caller has to check the pointer.
    static TowerPtr MakeTower(unsigned id) {
        auto* tower = dynamic_cast<CBattleFieldTower*>(CFactory::CreateObj(CBattleFieldTower::kClassType));
        EXPECT_NE(tower, nullptr);
        if (!tower) return nullptr;
        // Add is given no id of its own, so the tower must carry it beforehand.
        tower->SetId(id);
        CIdMgr::GetInstance()->Add(tower);
        return TowerPtr(tower);
    }
    // Body of message 2738: 1 + 1 + 1 + 4 = 7 bytes, the count the test expects to be consumed.
    // The second byte is the same in each case, and no check depends on it.
    static Bytes Side(int side, bool handling, unsigned id) { return Body().u8(side).u8(9).b(handling).u32(id); }
    // Body of message 2760: 4 + 2 + 1 + 1 + 4 = 12 bytes. The progress is in seconds, and the side
    // picks the gauge image.
    static Bytes Progress(unsigned id, int progress, int side) {
        return Body().u32(id).u16(progress).b(true).b(false).i32(side);
    }

    CUser2D m_self;
    CZone2D m_zone;
};

} // namespace

TEST_F(BattleFieldTest, TheFactoryMakesTheTowerAndTheBattlefieldForgetsItWhenItGoes) {
    TowerPtr first = MakeTower(0x701);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetClassType(), 29);
    EXPECT_EQ(g_BattleFieldManager.GetTower(), first.get());
    TowerPtr second = MakeTower(0x702);
    EXPECT_EQ(g_BattleFieldManager.GetTower(), second.get()) << "the newest tower";
    // The battlefield holds the second tower by now, so the first one's end must clear the pointer
    // only if it is its own.
    first.reset();
    EXPECT_EQ(g_BattleFieldManager.GetTower(), second.get()) << "another tower going leaves it";
    second.reset();
    EXPECT_EQ(g_BattleFieldManager.GetTower(), nullptr);
    // The zone-join data find no tower to turn, and nothing is touched.
    g_BattleFieldManager.SetZoneState(3, 12.5, 2);
    // Status 3 and side 2 are kept by the manager itself, so they can be read back although no
    // tower exists.
    EXPECT_EQ(g_BattleFieldManager.GetTowerSide(), 2);
    EXPECT_EQ(g_BattleFieldManager.GetStatus(), 3);
}

TEST_F(BattleFieldTest, TheAroundRecordEndsWithTheSideAndTheHandlingFlag) {
    TowerPtr tower = MakeTower(0x701);
    // The extra 0xAB stands in for the start of the next record. Reading one byte too many or too
    // few would make the check after SerializeAround see another value.
    BodyReader in(Body().raw(TowerAround(2, false)).u8(0xAB));
    tower->SerializeAround(in.ar);
    EXPECT_EQ(in.ar.GetByte(), 0xAB) << "the record ends where the next one starts";
    EXPECT_EQ(tower->m_nSide, 2);
    EXPECT_FALSE(tower->m_bHandling);
    // The two i16 values of the record become x and z, while the height stays 0.
    EXPECT_EQ(tower->GetPosition(), CVector3(100, 0, 200));
    // Written back, the record is the same from the control's frame on: the category, index, position
    // and string id (u16, u16, i16, i16, "tower") are not written.
    CAr out;
    // The same method reads or writes depending on the archive: the one over received bytes was
    // read, and this fresh one is filled.
    tower->SerializeAround(out);
    int length = 0;
    unsigned char* data = out.GetBuffer(&length);
    const Bytes whole = TowerAround(2, false);
    // Four two-byte numbers, then the string's length byte and the five letters of "tower": 14
    // bytes. The remaining 8 bytes of the 22-byte record are what the tower writes.
    constexpr size_t kControlHead = 2 + 2 + 2 + 2 + 1 + 5;
    EXPECT_EQ(Bytes(data, data + length), Bytes(whole.begin() + kControlHead, whole.end()));
}

TEST_F(BattleFieldTest, SideChangesTurnTheMotionAndPlayOneEffectAtATime) {
    TowerPtr tower = MakeTower(0x701);
    // The player was given no id, so it is registered under 0, which the last case uses to name an
    // object that is not a tower.
    CIdMgr::GetInstance()->Add(&m_self);
    // The rows build on each other: motion is the value expected after the message, so the last
    // two rows still expect the 2 that the second row set.
    struct Case {
        int side;
        bool handling;
        unsigned id;
        int motion;
    } cases[] = {
        {0, false, 0x701, 0}, // side 0: motion 0, the red effect
        {2, true, 0x701, 2},  // at once again: only the motion
        {1, true, 0x999, 2},  // an id naming nothing
        {1, true, 0, 2},      // the player, not a tower
    };
    CAniSpritePack* effect = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        // All 7 bytes are consumed even if the id names nothing or something other than a tower.
        EXPECT_EQ(Consumed(2738, Side(c.side, c.handling, c.id)), 7u);
        EXPECT_EQ(tower->GetMotion(), c.motion);
        // Only the first row stores the effect. Later rows compare against that pointer, so a
        // second effect started over the first would be noticed.
        if (!effect) effect = tower->GetChangeEffect();
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(tower->GetChangeEffect(), effect) << "the first effect plays on";
        EXPECT_EQ(effect->getParent(), tower.get());
        EXPECT_EQ(effect->getLocalZOrder(), 100);
    }
    EXPECT_TRUE(tower->m_bHandling);
    EXPECT_NE(effect->GetSpritePack(), nullptr);
    // m_self dies with the fixture while the id manager lives on, so the entry has to go here.
    CIdMgr::GetInstance()->RemoveKey(m_self.GetId());

    // 2739 reads its flag only for a tower.
    EXPECT_EQ(Consumed(2739, Body().b(false)), 0u);
    // This body carries no id. The tower is the object the message is delivered to, and the flag
    // clears the handling state the loop left set.
    Deliver(2739, Body().b(false), tower.get());
    EXPECT_FALSE(tower->m_bHandling);
}

// A hit on the tower sounds the first hit sound of the attacker's item or skill record; a record
// without one, or an index without a record, sounds nothing.
TEST_F(BattleFieldTest, AHitOnTheTowerSoundsTheRecordsHitSound) {
    CConfig::GetInstance()->m_nLanguage = 0; // the sheet's first text column
    // Record 501 names two sounds, so playing the second or both would fail the check. Record 502
    // leaves its sounds unset, and 999 is in no record.
    ItemRecord loud;
    loud.prop.index = 501;
    loud.sound1 = 30;
    loud.sound2 = 31;
    ItemRecord quiet;
    quiet.prop.index = 502;
    m_dir.write("configure/propitem.dat",
                BuildItemFile({{0, 30, "tower_hit.wav"}, {0, 31, "second.wav"}}, {loud, quiet}));
    CPropItem* items = CPropItem::GetInstance();
    items->SetFileName("configure/propitem.dat");
    ASSERT_TRUE(items->Load());
    TowerPtr tower = MakeTower(0x702);
    const struct {
        int index;
        std::vector<std::string> sounded;
    } hits[] = {{501, {"tower_hit.wav"}}, {502, {}}, {999, {}}};
    for (const auto& hit : hits) {
        SCOPED_TRACE(hit.index);
        // The log is emptied for each hit, otherwise the silent cases would still see the sound of
        // the first.
        plat::media::AudioEngine::clearCallLog();
        tower->PlayHitSound(hit.index, true);
        std::vector<std::string> sounded;
        // Only the file name is compared. If there is no slash, rfind gives npos, and adding 1
        // wraps to 0, which keeps the whole string.
        for (const auto& played : plat::media::AudioEngine::played())
            sounded.push_back(played.file.substr(played.file.rfind('/') + 1));
        EXPECT_EQ(sounded, hit.sounded);
    }
    // The item table is a singleton, so it is dropped to keep these records out of later tests.
    CPropItem::DestroyInstance();
}

TEST_F(BattleFieldTest, TheCaptureBarComesOnceAndGoesWithProgressZeroOrWhenFull) {
    TowerPtr tower = MakeTower(0x701);
    // The player needs a zone before a bar is made; the end of this test shows that without one
    // nothing appears.
    m_self.SetZone(&m_zone);
    // Zero seconds has two meanings: with no bar shown it makes one, and with a bar shown it takes
    // it away, as the third message does.
    EXPECT_EQ(Consumed(2760, Progress(0x701, 0, 2)), 12u);
    CPanelProgressBar* bar = tower->GetProgressBar();
    ASSERT_NE(bar, nullptr) << "0 s without a bar makes one started at 0";
    ASSERT_NE(bar->GetGauge(), nullptr);
    EXPECT_EQ(bar->GetGauge()->GetGaugeImage(), CPanelProgressBar::SideImage(2));
    EXPECT_EQ(bar->GetSeconds(), 0.0f);
    EXPECT_EQ(bar->getParent(), tower.get());
    EXPECT_EQ(bar->getPosition(), plat::core::Vec2(-70, 90));
    // Both values differ from the shown bar's, so the unchanged image of side 2 proves that the
    // message did not restyle it.
    Deliver(2760, Progress(0x701, 40, 1));
    EXPECT_EQ(tower->GetProgressBar(), bar) << "a shown bar is left alone";
    EXPECT_EQ(bar->GetGauge()->GetGaugeImage(), CPanelProgressBar::SideImage(2));
    Deliver(2760, Progress(0x701, 0, 1));
    EXPECT_EQ(tower->GetProgressBar(), nullptr);
    // Only pointer values are compared, as the bar may already be destroyed and must not be
    // dereferenced.
    EXPECT_EQ(std::count(tower->getChildren().begin(), tower->getChildren().end(), bar), 0);

    Deliver(2760, Progress(0x701, 30, 1));
    ASSERT_NE(tower->GetProgressBar(), nullptr);
    EXPECT_EQ(tower->GetProgressBar()->GetSeconds(), 30.0f);
    // Calls the bar's completion step directly instead of waiting 30 seconds. The tower has to
    // drop its own pointer too, or GetProgressBar would return a bar that is gone.
    tower->GetProgressBar()->OnCompleteProgress();
    EXPECT_EQ(tower->GetProgressBar(), nullptr) << "the tower takes a full bar away";

    // No tower of that id, a player in no zone, or no player: no bar.
    Deliver(2760, Progress(0x702, 30, 1));
    m_self.SetZone(nullptr);
    Deliver(2760, Progress(0x701, 30, 1));
    CObj2D::ClearActiveObj();
    Deliver(2760, Progress(0x701, 30, 1));
    EXPECT_EQ(tower->GetProgressBar(), nullptr);
}

TEST_F(BattleFieldTest, RankingPagesFillTheirListOnlyWhenAsked) {
    // Builds a ranking page: list, page number, fill flag, row count, then the rows. In a row the
    // second string is the name, and the closing 50 is the level checked below.
    auto page = [](int list, int number, bool fill, const std::vector<std::string>& names) -> Bytes {
        Body body;
        body.u8(list).u16(number).b(fill).u16(static_cast<unsigned>(names.size()));
        for (const std::string& name : names)
            body.i32(1).i32(0).i32(3).i32(4).i32(5).i32(600).str("x").str(name).u64(0x10).i32(50);
        return body;
    };
    auto names = [](const std::vector<BattleFieldUser>& rows) {
        std::vector<std::string> out;
        for (const BattleFieldUser& row : rows) out.push_back(row.m_strName);
        return out;
    };
    CNetMsgBattleField* net = CNetMsgBattleField::GetInstance();
    Bytes first = page(0, 3, true, {"Ann", "Bob"});
    EXPECT_EQ(Consumed(2747, first), first.size());
    EXPECT_EQ(names(g_BattleFieldManager.m_vecRanking), (std::vector<std::string>{"Ann", "Bob"}));
    EXPECT_EQ(g_BattleFieldManager.m_vecRanking[0].m_nLevel, 50);
    EXPECT_EQ(net->GetRankPage(), 3);
    // The page number and the rows are handled apart: page 4 is taken over although Cid's row is
    // read and thrown away.
    Bytes dropped = page(0, 4, false, {"Cid"});
    EXPECT_EQ(Consumed(2747, dropped), dropped.size());
    EXPECT_EQ(names(g_BattleFieldManager.m_vecRanking), (std::vector<std::string>{"Ann", "Bob"}))
        << "fill false keeps the earlier rows";
    EXPECT_EQ(net->GetRankPage(), 4);
    // List 1 has its own rows and its own page number, so it leaves those of list 0 alone.
    Deliver(2747, page(1, 2, true, {"Dan"}));
    EXPECT_EQ(names(g_BattleFieldManager.m_vecRankingSub), (std::vector<std::string>{"Dan"}));
    EXPECT_EQ(net->GetRankPageSub(), 2);
    Bytes other = page(5, 9, true, {"Eve"});
    EXPECT_EQ(Consumed(2747, other), other.size()) << "another list only consumes its rows";
    // Page 9 of the unknown list must not replace the 4 that list 0 left.
    EXPECT_EQ(net->GetRankPage(), 4);
    // A count past the bytes left is refused whole.
    Body claimed;
    // It claims 60000 rows and carries none, with the fill flag set. Ann and Bob staying shows
    // that the count is checked before the old rows are cleared.
    claimed.u8(0).u16(1).b(true).u16(60000);
    Deliver(2747, claimed);
    EXPECT_EQ(g_BattleFieldManager.m_vecRanking.size(), 2u);
}

TEST_F(BattleFieldTest, TheEndOfABattleGivesTheResultWindowThePlayersRewards) {
    // The same battle is sent twice. With id 0x5E1F the player matches Ann's row and gets 70 and
    // 80; 0x1234 matches no row, so both rewards must be 0 and not what the first pass showed.
    struct Case {
        unsigned long long self;
        int reward1, reward2;
    } cases[] = {{0x5E1F, 70, 80}, {0x1234, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.self);
        m_self.SetUserId(c.self);
        Body body;
        // Two rows follow, and the 1 is the result the window reports.
        body.u16(2).u8(1);
        // The first byte of a row is its side: 1 puts Ann in the red list, 2 puts Bob in the blue
        // one. The last two numbers are the rewards.
        body.u8(1).i32(0).i32(2).i32(3).i32(4).i32(900).str("a").str("Ann").u64(0x5E1F).i32(70).i32(80);
        body.u8(2).i32(0).i32(5).i32(6).i32(7).i32(100).str("b").str("Bob").u64(0x77).i32(10).i32(20);
        EXPECT_EQ(Consumed(2743, body), Bytes(body).size());
        auto* window = CWndBattleFieldResult::GetInstance();
        ASSERT_NE(window, nullptr);
        ASSERT_EQ(window->GetRedList().size(), 1u);
        ASSERT_EQ(window->GetBlueList().size(), 1u);
        EXPECT_EQ(window->GetBlueList()[0].m_strName, "Bob");
        EXPECT_EQ(window->GetBlueList()[0].m_nSide, 2);
        EXPECT_EQ(window->GetResult(), 1);
        EXPECT_EQ(window->GetReward1(), c.reward1);
        EXPECT_EQ(window->GetReward2(), c.reward2);
    }
    CRootLayer::GetInstance()->DeleteFrame("CWndBattleFieldResult");
    CObj2D::ClearActiveObj();
    EXPECT_EQ(Consumed(2743, Body().u16(0).u8(1)), 0u) << "without a player nothing is read";
}

TEST_F(BattleFieldTest, PhasesDriveTheGuidedNoticeAndTheJoinCountdownOpensItsPopup) {
    // The rows run in order on one notice. Phase 1 activates it and opens step 1; phases 2 and 10
    // only make it inactive, leaving step and window as they were; phase 5 makes it active again.
    struct Case {
        int status;
        bool active;
        int step;
        bool noticeOpen;
    } cases[] = {{1, true, 1, true}, {2, false, 1, true}, {10, false, 1, true}, {5, true, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        // The body is 1 + 8 + 1 = 10 bytes. The time 42.5 has an exact binary form, so it can be
        // compared for equality.
        EXPECT_EQ(Consumed(2758, Body().u8(c.status).f64(42.5).b(false)), 10u);
        EXPECT_EQ(g_BattleFieldManager.GetStatus(), c.status);
        EXPECT_EQ(g_BattleFieldManager.GetTime(), 42.5);
        CBattleFieldNoticeManager* notice = CBattleFieldNoticeManager::GetInstance();
        EXPECT_EQ(notice->IsActiveBattleField(), c.active);
        EXPECT_EQ(notice->GetStep(), c.step);
        EXPECT_EQ(CWndBattleFieldNotice::GetInstance() != nullptr, c.noticeOpen);
    }
    CBattleFieldNoticeManager* notice = CBattleFieldNoticeManager::GetInstance();
    // From step 1 the notice goes to 2, then to 0, which closes the window and ends the active
    // state.
    notice->NextStep();
    EXPECT_EQ(notice->GetStep(), 2);
    notice->NextStep();
    EXPECT_EQ(notice->GetStep(), 0) << "the end of the notice";
    EXPECT_EQ(CWndBattleFieldNotice::GetInstance(), nullptr);
    EXPECT_FALSE(notice->IsActiveBattleField());
    notice->NextStep();
    EXPECT_EQ(notice->GetStep(), 1) << "one more starts over with the first arrow";
    // The forced move advances an active notice once a run.
    notice->SetctiveBattleField(true);
    // The notice stands at step 1 and was just made active again, as reaching the end had switched
    // that off. The first call moves it to 2, and the second must change nothing.
    notice->OnForcedMove();
    notice->OnForcedMove();
    EXPECT_EQ(notice->GetStep(), 2);

    // The fraction is cut off, not rounded: 9.9 shows as 9.
    Deliver(2761, Body().f64(9.9));
    ASSERT_NE(CWndBattleFieldGameJoinPopUp::GetInstance(), nullptr);
    EXPECT_EQ(CWndBattleFieldGameJoinPopUp::GetInstance()->GetJoinCountDown(), 9);
    // The shown seconds stay between 0 and 86400, one day. The limit has to be applied before the
    // conversion to int, because converting 1e30 or NaN is undefined in C++. NaN fails every
    // ordering comparison, so it needs to end up at 0 as well.
    struct Countdown {
        double seconds;
        int shown;
    } countdowns[] = {{3.0, 3}, {-5.0, 0}, {1e30, 86400}, {std::nan(""), 0}};
    for (const Countdown& c : countdowns) {
        SCOPED_TRACE(c.seconds);
        Deliver(2761, Body().f64(c.seconds));
        EXPECT_EQ(CWndBattleFieldGameJoinPopUp::GetInstance()->GetJoinCountDown(), c.shown);
    }
    // The root layer is shared between tests, so windows opened here are removed by name.
    CRootLayer::GetInstance()->DeleteFrame("CWndBattleFieldGameJoinPopUp");
    CRootLayer::GetInstance()->DeleteFrame("CWndBattleFieldNotice");
}

TEST_F(BattleFieldTest, JoinInfoRevivalsAndChatLinesByTheSpeakersSide) {
    // The u32 is the number of re-entries, 2, and the last value gives one revival.
    Deliver(2756, Body().b(true).i32(0).u32(2).i32(0).i32(1));
    EXPECT_TRUE(g_BattleFieldManager.IsApply());
    EXPECT_EQ(g_BattleFieldManager.GetReEnter(), 2u);
    EXPECT_TRUE(g_BattleFieldManager.LostRevivalCount());
    // At 0 the call returns false and leaves the count there instead of going negative.
    EXPECT_FALSE(g_BattleFieldManager.LostRevivalCount()) << "none left";
    EXPECT_EQ(g_BattleFieldManager.GetRevivalCount(), 0);

    // The team flag chooses the prefix and the side chooses the colour. Side 0 is coloured like
    // side 1; only side 2 gets the blue tone.
    struct Case {
        bool team{};
        int side{};
        const char* line{};
        plat::core::Color3B colour;
    } cases[] = {{true, 2, "[팀]Ann : go", {160, 160, 255}},
                 {false, 1, "[전체]Ann : go", {255, 130, 130}},
                 {false, 0, "[전체]Ann : go", {255, 130, 130}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        // Starting from an empty list, the last line can only come from this message.
        CChatManager::GetInstance()->ClearAllList();
        Body body;
        body.str("Ann").str("go").b(c.team).b(false).u8(c.side).u32(0x55);
        EXPECT_EQ(Consumed(2734, body), Bytes(body).size());
        const ChatList* list = CChatManager::GetInstance()->GetChatList(CHAT_COMMAND);
        ASSERT_TRUE(list && !list->empty());
        EXPECT_EQ(list->back().strText, c.line);
        EXPECT_EQ(list->back().colour, c.colour);
    }
    // Dropped bodies are read whole.
    EXPECT_EQ(Consumed(2752, Body().u8(2).u8(1).u8(2).u16(3).u16(4)), 7u);
    // The expected counts are the sums of the field sizes: 1 + 4 = 5 here, 1 + 8 = 9 for the next,
    // and 1 + 6 * 4 = 25 for the last.
    EXPECT_EQ(Consumed(2757, Body().u8(1).u32(2)), 5u);
    EXPECT_EQ(Consumed(2759, Body().u8(1).u64(2)), 9u);
    EXPECT_EQ(Consumed(2751, {}), 0u);
    EXPECT_EQ(Consumed(2748, Body().u8(0).i32(1).i32(2).i32(3).i32(4).i32(5).i32(6)), 25u);
}

TEST_F(BattleFieldTest, BattlefieldRequestsReachTheServer) {
    game.setClientPlainCodes({2733, 2734}); // the chat macros go out plain
    ConnectGame();
    CNetMsgBattleField* net = CNetMsgBattleField::GetInstance();
    // An empty page 7 is received first, because the ranking request takes its page from the last
    // one received. It arrives as u16 but goes out as u32.
    Deliver(2747, Body().u8(0).u16(7).b(true).u16(0));
    net->SendBattleFieldWaitCountUpdate();
    net->SendBattleFieldInfo();
    net->SendBattleFieldRequest(2, true);
    net->SendBattleFieldRanking();
    net->SendBattleFieldMyRanking(0);
    net->SendBattleFieldExit();
    net->SendBattleFieldShopBuy(3, 5001);
    net->SendBattleFieldTopInfo();
    net->SendBattleFieldChatMacro(2, "hi");
    // The expectations follow the order of the calls above. The shop purchase goes out with a
    // leading 0 before the two arguments.
    game.expectPacket(2737, {})
        .expectPacket(2742, {})
        .expectPacket(2745, Body().i32(2).b(true))
        .expectPacket(2747, Body().u8(0).u32(7))
        .expectPacket(2748, {0x00})
        .expectPacket(2749, {})
        .expectPacket(2750, Body().i32(0).i32(3).i32(5001))
        .expectPacket(2752, {})
        .expectPacket(2734, Body().u8(2).str("hi"));
    EXPECT_TRUE(Settle(game));
}

TEST_F(BattleFieldTest, TheFirstForcedMoveInABattlefieldAdvancesTheNoticeOnce) {
    CZone2D field;
    ASSERT_TRUE(LoadPlainZone(field));
    // A zone id that does not count as a battlefield, so the first move places the player but
    // leaves the notice at step 1.
    field.SetZoneId(1300);
    CWorld::GetInstance()->SetActZone(&field);
    m_self.SetZone(&field);
    CBattleFieldNoticeManager* notice = CBattleFieldNoticeManager::GetInstance();
    notice->SetctiveBattleField(true);
    notice->BeginStep();
    Deliver(279, Body().u16(50).u16(60), &m_self);
    EXPECT_EQ(m_self.GetPosition(), CVector3(50, 0, 60));
    EXPECT_EQ(notice->GetStep(), 1) << "outside the battlefield zones";
    EXPECT_FALSE(notice->IsMoveStepDone());
    // The same zone object becomes a battlefield just by its id, so nothing has to be reloaded.
    field.SetZoneId(CBattleFieldManager::kZoneB);
    // The three moves must count as one. If each advanced the notice, the second would take it
    // from step 2 to 0 and close it.
    for (int move = 0; move < 3; ++move) Deliver(279, Body().u16(70).u16(80), &m_self);
    EXPECT_EQ(notice->GetStep(), 2) << "once a run, however often the player is moved";
    EXPECT_TRUE(notice->IsMoveStepDone());
    // The zone is local to this test and is destroyed before TearDown runs, so the player and the
    // world must stop pointing at it here.
    m_self.SetZone(nullptr);
    CWorld::GetInstance()->SetActZone(&m_zone);
    CRootLayer::GetInstance()->DeleteFrame("CWndBattleFieldNotice");
}
