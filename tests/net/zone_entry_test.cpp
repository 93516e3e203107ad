// The zone-entry messages against a scripted game server: the zone environment loads the zone and
// reports it with its digest; a zone the client cannot load keeps it at the loading window.
#include "core/Registered.h"
#include "data/PropMover.h"
#include "guide/SequenceEventManager.h"
#include "login/WndLoading.h"
#include "messages/NetGameHooks.h"
#include "net_road_fixture.h"
#include "platform/core/log.h"
#include "platform/media/audio_engine.h"
#include "pvp/WndBattleResult.h"
#include "render/ModelManager2D.h"
#include "resource/SprPack.h"
#include "shell/SoundPlayer.h"
#include "support/LoginLayouts.h"
#include "support/RecordingSdk.h"
#include "support/SampleMovers.h"
#include "support/SpriteFixtures.h"
#include "support/WorldFileWriter.h"
#include "ui/RootLayer.h"
#include "ui/WndAlert.h"
#include "world/IdMgr.h"
#include "world/LoadManager.h"
#include "world/PlayerBot.h"
#include "world/User2D.h"
#include "world/World.h"
#include "world/Zone2D.h"

using namespace nettest;

namespace {

class ZoneEntryTest : public NetRoadTest {
protected:
    std::vector<umbtest::UiWindow> Layouts() const override { return umbtest::LoadingLayouts(); }

    void SetUp() override {
        NetRoadTest::SetUp();
        for (const auto& [name, bytes] : umbtest::WorldFiles(m_world)) m_dir.write(name, bytes);
        ASSERT_TRUE(CWorld::GetInstance()->LoadBinaryConfig(m_dir.file("configure/world.dat").c_str()));
        // The loading steps run the host's frames as fast as they go, so its stepped clock outruns the
        // server thread: with a ping time-out, a loaded machine would see the client close on the ping
        // (15 stepped seconds are 450 frames) before the server wrote. The connection keeps alive
        // without one here; the ping has its own tests.
        m_nKeepAliveTime = CConfig::GetInstance()->m_nKeepAliveTime;
        CConfig::GetInstance()->m_nKeepAliveTime = 0;
        ConnectGame();
    }
    void TearDown() override {
        CConfig::GetInstance()->m_nKeepAliveTime = m_nKeepAliveTime;
        CWorld::DestroyInstance();
        NetRoadTest::TearDown();
    }
    static Bytes Environment(const umbtest::ZoneEnvironmentSpec& spec) {
        const std::string body = umbtest::BuildZoneEnvironment(spec);
        return Bytes(body.begin(), body.end());
    }
    Bytes Digest(uint16_t zone) const {
        const auto digest = umbtest::ZoneDigest(m_world.zones.at(zone));
        return Bytes(digest.begin(), digest.end());
    }
    // Frames of the host (the loading steps) and of the connections until the condition holds.
    bool Frames(const std::function<bool()>& done) {
        return Until([&] {
            host.frame(1.0f / 30);
            return done();
        });
    }

    umbtest::SampleWorldData m_world = umbtest::SampleWorld();
    int m_nKeepAliveTime = 0;
};

} // namespace

TEST_F(ZoneEntryTest, FirstJoinLoadsReportsTheDigestAndTheJoinCompletes) {
    umbtest::ZoneEnvironmentSpec env;
    env.startupBlock = true;
    for (uint16_t i = 1; i <= 25; ++i) env.models.emplace_back(1, i);
    env.navZone = "npc_elder", env.navNode = 7, env.navX = 140, env.navZ = 160, env.navZones = 2;
    CIdMgr::GetInstance();
    CPlayerBot::GetInstance()->ClearNavNode();
    game.sendPacket(324, Environment(env));
    ASSERT_TRUE(Frames([] { return CWndLoading::GetInstance() != nullptr; })) << [] {
        std::string all;
        for (const auto& e : plat::core::Log::entries()) all += e.text + "\n";
        return all;
    }();
    // The navigation node goes to auto-play.
    const CPlayerBot::NavNode node = CPlayerBot::GetInstance()->GetNavNode();
    EXPECT_EQ(node.strName, "npc_elder");
    EXPECT_EQ(node.nId, 7u);
    EXPECT_EQ(node.fX, 140.0f);
    EXPECT_EQ(node.fZ, 160.0f);
    EXPECT_EQ(node.nZoneCount, 2);
    ASSERT_TRUE(Frames([] { return CLoadManager::GetInstance()->GetLoadStatus() == 2; }));
    EXPECT_GE(CLoadManager::GetInstance()->GetCount(), 25);
    const Bytes digest = Digest(1);
    ASSERT_TRUE(Frames([&] {
        for (const umbtest::NetPacket& packet : game.received())
            if (packet.code == 325) return packet.body == digest;
        return false;
    })) << "the load report carries the zone's digest";
    // Sequence events left from before do not outlive the join.
    CSequenceEventManager* sequence = CSequenceEventManager::GetInstance();
    sequence->Push(new CSequenceEvent);
    sequence->Push(new CSequenceEvent);
    sequence->SetWaiting(true);
    // The quests hear of the entry.
    struct RecordingQuests final : INetGameQuests {
        void OnJoinZone() override { ++joins; }
        void OnOwnRecord(CUser2D*) override {}
        int joins = 0;
    } quests;
    INetGameQuests* questsBefore = CRegistered<INetGameQuests>::Find();
    CRegistered<INetGameQuests>::Set(&quests);
    game.sendPacket(265, Body().u16(0)).sendPacket(593, Body().u8(3).u8(2).u16(1).u16(2));
    ASSERT_TRUE(Frames([] { return CWndLoading::GetInstance() == nullptr; }));
    CRegistered<INetGameQuests>::Set(questsBefore);
    EXPECT_EQ(quests.joins, 1);
    ASSERT_TRUE(Frames([] { return g_NetGame.GetChannel() == 3; }));
    CZone2D* zone = CWorld::GetInstance()->GetActZone();
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(zone->GetZoneId(), 1);
    EXPECT_EQ(zone->GetLgGridSize(), CSizeI(130, 60));
    EXPECT_EQ(sequence->GetLength(), 0u);
    EXPECT_FALSE(sequence->IsWaiting());
}

TEST_F(ZoneEntryTest, AZoneTheWorldDoesNotHaveWaitsAtTheLoadingWindowWithAMessage) {
    for (uint16_t unknown : {99, 7}) { // no record; a record without its zone file
        SCOPED_TRACE(unknown);
        umbtest::ZoneEnvironmentSpec env;
        env.zone = unknown;
        game.sendPacket(324, Environment(env));
        ASSERT_TRUE(Frames([] { return CRootLayer::GetInstance()->FindFrame("CWndAlert") != nullptr; }));
        EXPECT_NE(CWndLoading::GetInstance(), nullptr);
        EXPECT_EQ(CWorld::GetInstance()->GetActZone(), nullptr);
        EXPECT_TRUE(g_NetGame.IsZoneLoadFailed());
        game.sendPacket(265, Body().u16(0));
        for (int i = 0; i < 10; ++i) Frames([] { return true; });
        EXPECT_NE(CWndLoading::GetInstance(), nullptr) << "the join does not complete on no zone";
        ClearAlert();
    }
    EXPECT_TRUE(Settle(game));
    for (const umbtest::NetPacket& packet : game.received()) EXPECT_NE(packet.code, 325) << "no load report";
}

// A game connection that closes while the zone loads: the finished load sends no report, and the client
// says so instead of saying the digest went out.
TEST_F(ZoneEntryTest, ALoadThatEndsOnAClosedConnectionSaysItsReportWasNotSent) {
    CIdMgr::GetInstance();
    game.sendPacket(324, Environment(umbtest::ZoneEnvironmentSpec{}));
    ASSERT_TRUE(Frames([] { return CWndLoading::GetInstance() != nullptr; }));
    const size_t logged = plat::core::Log::written();
    CNetGameBase::GetInstance()->Disconnect(false);
    const auto said = [logged](const std::string& text) {
        size_t number = 0;
        for (const plat::core::LogEntry& entry : plat::core::Log::entriesSince(logged, &number))
            if (entry.text.find(text) != std::string::npos) return true;
        return false;
    };
    ASSERT_TRUE(Frames([&] { return said("game: zone 1 loaded"); }));
    EXPECT_TRUE(said("game: zone 1 loaded, but the game connection is closed: no load report sent"));
    EXPECT_FALSE(said("digest sent"));
    for (const umbtest::NetPacket& packet : game.received()) EXPECT_NE(packet.code, 325) << "no load report";
}

// A zone environment over the zone the player stands in: the player stops walking and its equipment
// layers are emptied before it is placed where the server says; the zone change frees what the zone
// before used and this one does not name (an unheld pack, the previous zone's sound).
TEST_F(ZoneEntryTest, AnotherEnvironmentStopsThePlayerClearsItsPartsAndUnloadsWhatWasLeft) {
    m_dir.write("configure/propmover.dat", umbtest::SampleMoverTable());
    CPropMover::GetInstance()->SetFileName("configure/propmover.dat");
    ASSERT_TRUE(CPropMover::GetInstance()->Load());
    CPropMover::GetInstance()->GetPropMover(umbtest::kSamplePlayerFemale)->partsModel = true;
    CIdMgr::GetInstance();
    game.sendPacket(324, Environment(umbtest::ZoneEnvironmentSpec{}));
    ASSERT_TRUE(Frames([] { return CLoadManager::GetInstance()->GetLoadStatus() == 2; }));
    CZone2D* zone = CWorld::GetInstance()->GetActZone();
    ASSERT_NE(zone, nullptr);

    auto* player = new CUser2D;
    player->SetCategory(5, umbtest::kSamplePlayerFemale, 10, 0);
    player->InitProp(true);
    player->ApplyInit();
    player->InitPosition(CVector3(200, 0, 200));
    player->ApplyActiveObj();
    ASSERT_TRUE(zone->AddObj(player));
    ASSERT_NE(player->GetPartsMap(), nullptr);
    player->GetPartsMap()->m_anRowItem[0] = 7;
    ASSERT_TRUE(player->GetCommand()->CmdMoveByAngle(90.0f));
    ASSERT_TRUE(player->GetCommand()->IsPrimaryAction(CAction::TYPE_MOVE_ANGLE));

    // What the zone before left: a pack nothing holds and a sound it queued and preloaded.
    m_dir.write("sprite/stale.bin", umbtest::BuildSprPack(umbtest::GridSprPack(1, 1, 16)));
    const auto staleSerial = [] {
        CSprPack* pack = CModelManager2D::GetInstance()->LoadSprPackWithFileName("stale.bin", false, true);
        return pack ? pack->serial() : 0;
    };
    const uint64_t stale = staleSerial();
    ASSERT_NE(stale, 0u);
    const std::string sound = m_dir.path() + "/sound/stale.mp3";
    plat::media::AudioEngine::setFileDuration(sound, 1.0f);
    CSoundPlayer::GetInstance()->AddSoundFile(9001, "stale.mp3", false);
    CLoadManager::GetInstance()->AddSoundId(9001);
    CSoundPlayer::GetInstance()->PreloadSound(9001);
    ASSERT_TRUE(plat::media::AudioEngine::isPreloaded(sound));

    umbtest::ZoneEnvironmentSpec again;
    again.firstJoin = false;
    again.x = 150, again.z = 160;
    game.sendPacket(324, Environment(again));
    // The entry is over when the server has its second load report.
    ASSERT_TRUE(Frames([&] {
        int reports = 0;
        for (const umbtest::NetPacket& packet : game.received()) reports += packet.code == 325;
        return reports == 2;
    }));
    EXPECT_EQ(player->GetPosition(), CVector3(150, 0, 160));
    EXPECT_FALSE(player->GetCommand()->IsAction(CAction::TYPE_MOVE_ANGLE)) << "the walk is over";
    EXPECT_EQ(player->GetPartsMap()->m_anRowItem[0], 0) << "the equipment layers are made again";
    EXPECT_EQ(player->GetZone(), zone);
    EXPECT_FALSE(plat::media::AudioEngine::isPreloaded(sound)) << "the previous zone's sound";
    EXPECT_NE(staleSerial(), stale) << "the unheld pack was let go";
}

// An arena win window left open (its second button leaves without closing it) goes with the next zone;
// a lose window stays.
TEST_F(ZoneEntryTest, TheNextZoneClosesAnOpenArenaWinWindowButNotALoseWindow) {
    game.sendPacket(324, Environment(umbtest::ZoneEnvironmentSpec{}));
    ASSERT_TRUE(Frames([] { return CLoadManager::GetInstance()->GetLoadStatus() == 2; }));
    CRootLayer* root = CRootLayer::GetInstance();
    ASSERT_NE(root->OpenUIFrame("CWndBattleResultWin", 0, false, false), nullptr);
    ASSERT_NE(root->OpenUIFrame("CWndBattleResultLose", 0, false, false), nullptr);
    umbtest::ZoneEnvironmentSpec again;
    again.firstJoin = false;
    game.sendPacket(324, Environment(again));
    ASSERT_TRUE(Frames([&] {
        int reports = 0;
        for (const umbtest::NetPacket& packet : game.received()) reports += packet.code == 325;
        return reports == 2;
    }));
    EXPECT_EQ(CWndBattleResultWin::GetInstance(), nullptr);
    EXPECT_NE(CWndBattleResultLose::GetInstance(), nullptr);
    root->DeleteFrame("CWndBattleResultLose");
}

// The join completes with the zone's music, looped; the destroyed sanctuary is hunted through on its
// own (the server hears the hunt's options, 953), a battle match is not, and the meadow is not.
TEST_F(ZoneEntryTest, TheJoinPlaysTheZonesMusicAndTheSanctuaryHuntsItselfThrough) {
    m_world.zones[1].phasing[0].music = "meadow.mp3";
    for (const auto& [name, bytes] : umbtest::WorldFiles(m_world)) m_dir.write(name, bytes);
    ASSERT_TRUE(CWorld::GetInstance()->LoadBinaryConfig(m_dir.file("configure/world.dat").c_str()));
    plat::media::AudioEngine::setFileDuration(m_dir.path() + "/music/meadow.mp3", 60.0f);
    CIdMgr::GetInstance();
    CPlayerBot* bot = CPlayerBot::GetInstance();
    bot->ClearNavNode();
    auto count = [this](uint16_t code) {
        int n = 0;
        for (const umbtest::NetPacket& packet : game.received()) n += packet.code == code;
        return n;
    };
    struct Entry {
        const char* label;
        uint16_t zone;
        bool hunts;
    };
    const Entry entries[] = {
        {"the meadow", 1, false},
        {"the destroyed sanctuary", umbtest::kSampleSanctuaryZone, true},
        {"a battle match", umbtest::kSampleArenaZone, false},
    };
    int reports = 0;
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.label);
        umbtest::ZoneEnvironmentSpec env;
        env.firstJoin = reports == 0;
        env.zone = e.zone;
        const int options = count(953);
        game.sendPacket(324, Environment(env));
        ++reports;
        ASSERT_TRUE(Frames([&] { return count(325) == reports; }));
        game.sendPacket(265, Body().u16(0));
        ASSERT_TRUE(Frames([] { return CWndLoading::GetInstance() == nullptr; }));
        if (e.hunts) {
            ASSERT_TRUE(Frames([&] { return count(953) > options; })) << "the hunt's options";
        }
        EXPECT_EQ(bot->IsAutoHunting(), e.hunts);
        if (e.zone == 1) {
            EXPECT_EQ(CSoundPlayer::GetInstance()->GetCurrentMusic(), "meadow.mp3");
            const int music = CSoundPlayer::GetInstance()->GetMusicAudioId();
            ASSERT_GE(music, 0);
            EXPECT_TRUE(plat::media::AudioEngine::isLoop(music));
        }
    }
    CSoundPlayer::GetInstance()->Reset();
}

// The publisher's home page is asked for at the first entry only; a new start (the Corvatine touch to
// start sets the flag again) asks once more at the entry it leads to.
TEST_F(ZoneEntryTest, TheHomePageIsAskedForOnceAfterEachStart) {
    umbtest::ScopedRecordingSdk sdk;
    CIdMgr::GetInstance();
    CPlayerBot::GetInstance()->ClearNavNode();
    // The joins handled so far.
    const auto Entered = [] {
        size_t n = 0;
        for (const plat::core::LogEntry& entry : plat::core::Log::entries())
            n += entry.text.rfind("game: entered zone", 0) == 0;
        return n;
    };
    auto asked = [&] { return std::count(sdk.get()->calls.begin(), sdk.get()->calls.end(), "native OnHomepage"); };
    int reports = 0;
    auto enter = [&](bool first) {
        umbtest::ZoneEnvironmentSpec env;
        env.firstJoin = first;
        game.sendPacket(324, Environment(env));
        ++reports;
        const auto reported = [&] {
            int n = 0;
            for (const umbtest::NetPacket& packet : game.received()) n += packet.code == 325;
            return n == reports;
        };
        ASSERT_TRUE(Frames(reported));
        const size_t entered = Entered();
        game.sendPacket(265, Body().u16(0));
        ASSERT_TRUE(Frames([&] { return Entered() > entered; }));
    };
    ASSERT_TRUE(sdk.get()->m_bOpenHomepage) << "set from the start";
    enter(true);
    EXPECT_EQ(asked(), 1);
    EXPECT_FALSE(sdk.get()->m_bOpenHomepage);
    enter(false);
    EXPECT_EQ(asked(), 1) << "a later entry asks nothing";
    sdk.get()->m_bOpenHomepage = true;
    enter(false);
    EXPECT_EQ(asked(), 2);
}
