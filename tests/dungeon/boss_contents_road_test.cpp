// The punitive force and the field bosses against the game server's answers on 127.0.0.1: the lobby's
// badge and glows from the progress, a claim the server answers with a new progress, an entry it answers
// with the start, the clear result; the boss list's alive mask, the live ranking, the result alarm and the
// clear result the server sends for the alarm's boss. Every step succeeds on what the server received and
// answered; the lists are photographed.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "controls/LabelControl.h"
#include "core/ResourcePath.h"
#include "dungeon/DungeonResultPopups.h"
#include "dungeon/NetMsgFieldBoss.h"
#include "dungeon/NetMsgPunitiveForce.h"
#include "dungeon/PunitiveForce.h"
#include "dungeon/WndFieldBoss.h"
#include "dungeon/WndPunitiveForce.h"
#include "features/PropFieldBoss.h"
#include "features/PropPunitiveForce.h"
#include "net/NetGameBase.h"
#include "platform/core/clock.h"
#include "platform/host/host.h"
#include "support/BossAnswers.h"
#include "support/DungeonLayouts.h"
#include "support/FeatureTableWriter.h"
#include "support/FieldWindowLayouts.h"
#include "support/GameConnection.h"
#include "support/ListRows.h"
#include "support/MailLayouts.h"
#include "support/RoadPackets.h"
#include "support/ScriptedServer.h"
#include "support/TempDir.h"
#include "support/WindowStage.h"
#include "ui/Badge.h"
#include "ui/BaseControl.h"
#include "ui/Event.h"
#include "ui/RootLayer.h"
#include "world/User2D.h"
#include "world/UserAddInfo.h"
#include "world/Wallet.h"

using namespace umbtest;

namespace {

// The four raids use 2000 to 2003. 2000 is 0x07D0, which appears as D0 07 00 00 at the front of
// the requests checked below.
constexpr int kZone0 = 2000;

// Gives "(none)" for a null window, a missing control or one that is not a label, so a wrong id
// fails the comparison instead of crashing and cannot pass for a label that is blank.
std::string LabelOf(CFrameLayer* window, int id) {
    auto* label = window ? dynamic_cast<CLabelControl*>(window->GetControlAt(static_cast<unsigned>(id))) : nullptr;
    return label ? label->GetString() : std::string("(none)");
}

class BossContentsRoad : public ::testing::Test {
protected:
    void SetUp() override {
        // The stepped clock is chosen before the host launches, so the launch and every later
        // frame run on it.
        plat::core::Clock::useStepped();
        ASSERT_TRUE(m_host.launch(nullptr, {m_dir.path(), "", ""}));
        std::vector<UiWindow> layouts = PunitiveForceLayouts();
        for (const auto& more : {FieldBossLayouts(), SpecialDungeonLayouts()})
            layouts.insert(layouts.end(), more.begin(), more.end());
        std::map<std::string, std::string> files = MailImages();
        // A name found in both image sets ends up with the field boss bytes, because this loop
        // runs second.
        for (auto& [name, bytes] : FieldBossImages()) files[name] = std::move(bytes);
        files[std::string("interface/") + kPromoParticle] = kPromoParticleText;
        m_stage = std::make_unique<WindowStage>(m_host, m_dir.path(), layouts, files);
        SetResourcePath(m_dir.path().c_str());

        std::vector<PropPunitiveForce> raids(4);
        for (int n = 0; n < 4; ++n) {
            // The level bands are 10 to 29, 30 to 49, 50 to 69 and 70 to 89, without gaps or
            // overlaps. The player's level 20 falls in the first, the zone that the lobby test
            // claims and enters.
            raids[n].recordNumber = n, raids[n].minLevel = 10 + 20 * n, raids[n].maxLevel = 29 + 20 * n;
            raids[n].zoneId = kZone0 + n, raids[n].clearRewardCount = 1, raids[n].rewardItems[0] = 5431;
            // The first number of each reward is the clears it asks for: 1, 3 and 10. With the
            // five clears of the first zone, rewards 0 and 1 are reached and 2 is not.
            raids[n].clearRewards[0] = {1, 5431, 1}, raids[n].clearRewards[1] = {3, 5431, 2};
            raids[n].clearRewards[2] = {10, 5431, 3};
        }
        m_dir.write("configure/proppunitiveforce.dat", BuildPunitiveForceFile(raids));
        CPropPunitiveForce::GetInstance()->SetFileName("configure/proppunitiveforce.dat");
        ASSERT_TRUE(CPropPunitiveForce::GetInstance()->Load());
        FieldBossFile bosses;
        for (int id = 0; id < 4; ++id) {
            PropFieldBoss boss;
            boss.id = id, boss.monsterId = 100 + id, boss.firstSpawnHour = 2 * id, boss.spawnInterval = 4;
            boss.moveCost = 100, boss.rewardItem = 5431, boss.zoneId = 1, boss.image = "boss.png";
            bosses.bosses.push_back(boss);
        }
        bosses.bands = {{1, 1, 10, 5}, {2, 10, 4, 2}};
        m_dir.write("configure/propfieldboss.dat", BuildFieldBossFile(bosses));
        CPropFieldBoss::GetInstance()->SetFileName("configure/propfieldboss.dat");
        ASSERT_TRUE(CPropFieldBoss::GetInstance()->Load());

        // The fiftieth ranking entry and one member of the clear result carry this same name.
        m_user.SetName("Aria");
        m_user.SetRace(1);
        m_user.SetLevel(20);
        m_user.ApplyActiveObj();
        CWallet::GetInstance()->SetGold(1000);
        // Both message classes are added before the connection is made, so no answer can arrive
        // ahead of them.
        CNetMsgPunitiveForce::GetInstance()->AddMessage();
        CNetMsgFieldBoss::GetInstance()->AddMessage();

        BossAnswers::Setup setup;
        setup.punitiveZones = {kZone0, kZone0 + 1, kZone0 + 2, kZone0 + 3};
        // Each pair is a zone's clears and its claimed flags, so the first zone starts with five
        // clears and nothing claimed.
        setup.progress = {{5, 0}, {1, 0}, {0, 0}, {0, 0}};
        // One bit for each boss, lowest first: 0x5 is binary 0101, so bosses 0 and 2 are alive.
        setup.aliveMask = 0x5;
        setup.resultBoss = 2;
        // The totals add up to 1000, so the contribution of 300 is the 30.00% that the result
        // window shows.
        setup.result.rank = 2, setup.result.contribution = 300, setup.result.totals[0] = 500;
        setup.result.totals[1] = 300, setup.result.totals[2] = 200;
        // Two members share rank 2 and the next one has rank 4, which gives the list an equal rank
        // to blank.
        setup.result.members = {
            {1, "Eve", 6, 400, false}, {2, "Aria", 1, 300, true}, {2, "Bea", 2, 200, true}, {4, "Cid", 3, 100, false}};
        m_answers.Reset(setup);
        // The answers are reset and attached before the client connects, so the first request
        // already finds them in place.
        m_answers.Serve(m_game);
        ASSERT_TRUE(ConnectGameTo(m_game));
        m_game.serveUntilClosed(); // what the server sends unasked goes out while it serves
        ASSERT_TRUE(m_host.enableRendering());
        // The pictures go to the test framework's temporary directory, apart from the one the
        // fixture owns.
        m_shots = ::testing::TempDir() + "boss-contents";
        std::filesystem::create_directories(m_shots);
    }
    // The windows go first, while the tables, the punitive force state and the active user they
    // may read still exist. The connection is closed next, before that state is destroyed.
    void TearDown() override {
        for (const char* name : {"CWndMainPunitiveforceDungeon", "CWndFieldBoss", "CWndFieldbossContribution",
                                 "CWndFieldbossClearResult", "CWndMainDungeonResultPopup"})
            CRootLayer::GetInstance()->DeleteFrame(name);
        CNetGameBase::GetInstance()->Disconnect(false);
        CUserAddInfo::DestroyInstance();
        // The active object is a member of this fixture and dies with it, so it must not stay
        // registered.
        CObj2D::ClearActiveObj();
        CPunitiveForce::DestroyInstance();
        CPropPunitiveForce::GetInstance()->Clear();
        CPropFieldBoss::GetInstance()->Clear();
        // The index is static and outlives the windows. Left at 2, it would end the alarm wait of
        // a later run before any alarm had come.
        CWndFieldbossClearResult::SetFieldBossIndex(0);
    }
    bool Until(const std::function<bool()>& done) { return FramesUntilAnswered(m_host, done); }
    // Calls the window's handler directly with an event built from the control's node, so no
    // touch, position or visibility is involved. The window must not be null.
    static void Press(CFrameLayer* window, int id) {
        CEvent event(id, window->GetNodeAt(static_cast<unsigned>(id)), 0);
        window->OnControlEventHandler(&event);
    }
    // A result of -1 means that the lobby is closed, the tab is not such a control or it has no
    // badge, which keeps these apart from a badge counting 0.
    static int Badge(int tab) {
        CWndMainPunitiveforceDungeon* lobby = CWndMainPunitiveforceDungeon::GetInstance();
        auto* control = lobby ? dynamic_cast<CBaseControl*>(lobby->GetControlAt(static_cast<unsigned>(tab))) : nullptr;
        return control && control->GetBadge() ? control->GetBadge()->GetCount() : -1;
    }
    // Counts since the connection was made, so a comparison with 1 also notices a request sent
    // twice by then.
    size_t ReceivedOf(uint16_t code) {
        size_t n = 0;
        for (const NetPacket& packet : m_game.received()) n += packet.code == code;
        return n;
    }
    // A request without a body and a code that never came both give empty bytes; ReceivedOf tells
    // them apart.
    Bytes LastOf(uint16_t code) {
        Bytes last;
        for (const NetPacket& packet : m_game.received())
            if (packet.code == code) last = packet.body;
        return last;
    }

    // Members are destroyed from the last to the first, so the server, the user and the stage go
    // before the host, and the directory goes after everything that uses it.
    TempDir m_dir;
    plat::host::Host m_host;
    std::unique_ptr<WindowStage> m_stage;
    CUser2D m_user;
    ScriptedServer m_game;
    BossAnswers m_answers;
    std::string m_shots;
};

TEST_F(BossContentsRoad, ThePunitiveForceLobbyClaimsEntersAndShowsTheClear) {
    ASSERT_NE(OPEN_UIFRAME("CWndMainPunitiveforceDungeon", 0, true, true), nullptr);
    m_game.push({{3124, PunitiveProgressBody({{5, 0}, {1, 0}, {0, 0}, {0, 0}})}, {3125, Body().b(true)}});
    // Waits for the effect of the second packet; as packets arrive in order, the progress sent
    // before it has been handled too.
    ASSERT_TRUE(Until([] { return CPunitiveForce::GetInstance()->IsEnterStatus(); }));
    // The badge reads 1 although two rewards glow in this zone, so it is not the number of rewards
    // open to claim.
    EXPECT_EQ(Badge(1686), 1);
    EXPECT_EQ(Badge(1690), 1) << "one clear reaches the first reward";
    CWndMainPunitiveforceDungeonInfo* page = CWndMainPunitiveforceDungeonInfo::GetInstance();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->IsGlowing(0) && page->IsGlowing(1) && !page->IsGlowing(2));
    m_stage->Settle();
    EXPECT_TRUE(m_host.screenshot(m_shots + "/lobby.png"));

    // A claim of reward 1: the server takes it and sends the progress with its flag.
    Press(page, 1353);
    ASSERT_TRUE(Until([] { return CPunitiveForce::GetInstance()->IsReward(0, 1); }));
    // The zone id in four bytes, lowest first, then the index of the reward in one byte.
    EXPECT_EQ(LastOf(3122), (Bytes{0xD0, 0x07, 0, 0, 0x01}));
    EXPECT_FALSE(page->IsGlowing(1));
    EXPECT_TRUE(page->IsGlowing(0));

    // Entering: the server starts the run.
    Press(page, 1043);
    ASSERT_TRUE(Until([this] { return ReceivedOf(3120) == 1; }));
    EXPECT_EQ(LastOf(3120), (Bytes{0xD0, 0x07, 0, 0}));

    // The clear opens the result popup with the zone's reward.
    m_game.push({{3123, Body().i32(kZone0).i32(1200).i32(3400).i32(5431).i32(2)}});
    ASSERT_TRUE(Until([] { return CWndMainDungeonResultPopup::GetInstance() != nullptr; }));
    // The id 1043 was the enter button on the lobby page; ids belong to their window, and here the
    // same number leaves.
    Press(CWndMainDungeonResultPopup::GetInstance(), 1043);
    ASSERT_TRUE(Until([this] { return ReceivedOf(3121) == 1; })) << "its leave button asks to leave";
}

TEST_F(BossContentsRoad, TheFieldBossListRankingAlarmAndClearResult) {
    ASSERT_NE(OPEN_UIFRAME("CWndFieldBoss", 0, true, true), nullptr);
    // A row's live value is negative until the alive mask has arrived, so rows alone are not
    // enough to wait for.
    ASSERT_TRUE(Until([] {
        CWndFieldBoss* window = CWndFieldBoss::GetInstance();
        return window && !window->GetRows().empty() && window->GetRows()[0]->GetShownLive() >= 0;
    }));
    EXPECT_EQ(LastOf(2155), Bytes{});
    const int alive[4] = {1, 0, 1, 0};
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(CWndFieldBoss::GetInstance()->GetRows()[i]->GetShownLive(), alive[i]) << i;
    m_stage->Settle();
    EXPECT_TRUE(m_host.screenshot(m_shots + "/boss-list.png"));
    Press(CWndFieldBoss::GetInstance(), 1056);
    ASSERT_TRUE(Until([this] { return ReceivedOf(290) == 1; }));
    EXPECT_EQ(LastOf(290), (Bytes{0x06, 0x01, 0x01, 0x00})) << "the row selected on opening";

    // The live ranking of 50: the player's entry at rank 50 in the own block.
    std::vector<BossRankingEntry> entries;
    // Entries 0 to 48 carry ranks 1 to 49 and fall from 1000 by one each. The last, the player's,
    // carries rank 0 and a contribution of 1000 - 49 = 951.
    for (uint32_t n = 0; n < 50; ++n)
        entries.push_back({n < 49 ? n + 1 : 0, 1000 - n, 1, n < 49 ? "P" + std::to_string(n) : "Aria"});
    m_game.push({{2156, FieldBossRankingBody(100000, entries)}});
    ASSERT_TRUE(Until([] { return CWndFieldbossContribution::GetInstance() != nullptr; }));
    CWndFieldbossContribution* panel = CWndFieldbossContribution::GetInstance();
    EXPECT_EQ(ListRows<CWndFieldbossContributionList>(panel).size(), 50u);
    // The entry itself says rank 0, so the 50 shown comes from its place in the list.
    EXPECT_EQ(LabelOf(panel, 1382), "50");
    // 951 of 100000 is 0.951%, which one decimal rounds up to 1.0%.
    EXPECT_EQ(LabelOf(panel, 1404), "1.0%") << "951 of 100,000";

    // The alarm, then its result: party ranks under an equal rank are blank.
    m_game.push({{2159, Body().u16(2).u16(30)}});
    ASSERT_TRUE(Until([] { return CWndFieldbossClearResult::GetFieldBossIndex() == 2; }));
    // The alarm only stores the boss index; the result window opens after this request is
    // answered, and the request carries the stored index 2 in two bytes.
    CNetMsgFieldBoss::GetInstance()->SendFieldBossResult();
    ASSERT_TRUE(Until([] { return CWndFieldbossClearResult::GetInstance() != nullptr; }));
    EXPECT_EQ(LastOf(2157), (Bytes{0x02, 0x00}));
    CWndFieldbossClearResult* result = CWndFieldbossClearResult::GetInstance();
    EXPECT_EQ(LabelOf(result, 1404), "30.00%");
    const auto rows = ListRows<CWndFieldbossClearResultList>(result);
    ASSERT_EQ(rows.size(), 4u);
    // The third row has the same rank as the second, so its label is empty rather than a second 2,
    // and the fourth keeps its own number 4.
    const char* ranks[] = {"1", "2", "", "4"};
    for (size_t j = 0; j < 4; ++j) EXPECT_EQ(LabelOf(rows[j], 1371), ranks[j]) << j;
    m_stage->Settle(); // past the opening animation
    EXPECT_TRUE(m_host.screenshot(m_shots + "/boss-result.png"));
}

} // namespace
