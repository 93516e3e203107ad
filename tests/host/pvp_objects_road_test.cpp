// The battlefield tower, the arena's result and the bible war's objects on the host against the local
// servers: the game server announces a tower (class type 29) with the entry's objects; a side change turns its
// motion and plays one change effect, a capture at progress 0 brings up its bar; an arena result of 1
// closes the match screen and opens the win window; the game server then announces two bible towers and
// a regen tower, the war's state 2 puts the kept bible's buff on the player and state 1 takes it off;
// a bible carried off by another player takes the mark off the one who held it; the five-battle's party
// and matched game reach its matching state. Pictures of the tower
// with its bar and of the bible towers are taken.
#include "road_fixture.h"

#include <filesystem>
#include <fstream>

#include "controls/ProgressBar.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "features/PropBibleWar.h"
#include "pvp/BattleFieldTower.h"
#include "pvp/BibleWar.h"
#include "pvp/BibleWarObjects.h"
#include "pvp/FiveBattleMatchMgr.h"
#include "pvp/PanelProgressBar.h"
#include "pvp/WndBattleMatchScreens.h"
#include "pvp/WndBattleResult.h"
#include "render/AniSpritePack.h"
#include "support/FeatureTableWriter.h"
#include "support/RoadPackets.h"
#include "support/SampleMovers.h"
#include "support/SpriteFixtures.h"
#include "support/WorldRecords.h"
#include "ui/FrameLayer.h"
#include "ui/RootLayer.h"
#include "world/Buff.h"
#include "world/IdMgr.h"
#include "world/User2D.h"

namespace {

using umbtest::Body;
using umbtest::Bytes;

constexpr uint32_t kTowerId = 0x7801;
constexpr uint32_t kHomeTowerId = 0x7802, kAwayTowerId = 0x7803, kRegenId = 0x7804;
constexpr uint32_t kCarrierId = 0x7805;
constexpr uint64_t kCarrierUser = 0x6601;

// A control's surrounding record behind its class type: the trigger controller's part (category 7, no
// AI, attributes or trigger), then the object's own fields.
Bytes ControlAround(int classType, int x, int z, const Bytes& own) {
    Body body;
    body.u8(static_cast<unsigned>(classType))
        .u16(7)
        .u16(42)
        .i16(static_cast<short>(x))
        .i16(static_cast<short>(z))
        .str("o");
    body.u8(0).b(true).u8(0).b(false).b(false).b(true);
    return Body().raw(body).raw(own);
}

Bytes BibleRecord(int keep, uint64_t carrier, int x, int y) {
    return Body()
        .i32(5001)
        .u8(static_cast<unsigned>(keep))
        .u64(carrier)
        .i32(x)
        .i32(y)
        .b(false)
        .u8(carrier ? 2 : 0)
        .u64(0)
        .i32(0)
        .i32(0);
}

template <class T> T* Obj(uint32_t id) {
    return dynamic_cast<T*>(CIdMgr::GetInstance()->GetObj(id));
}

int EffectCount(plat::scene::Node* node) {
    int count = 0;
    for (plat::scene::Node* child : node->getChildren()) count += dynamic_cast<CAniSpritePack*>(child) != nullptr;
    return count;
}

} // namespace

TEST(PvpObjectsRoad, TheTowerTheArenaResultAndTheBibleWarsObjects) {
    // The game server announces the tower with the entry's objects, beside the entry point.
    roadtest::Road road("scripts/roads/guild.play", [](umbtest::Scenario& scenario) {
        umbtest::FieldSetup::Object tower;
        tower.id = kTowerId, tower.classType = 29;
        tower.x = static_cast<int16_t>(scenario.enter.x + 60), tower.z = static_cast<int16_t>(scenario.enter.z);
        tower.own = {0x00, 0x01}; // side 0, handled
        scenario.field.objects.push_back(tower);
    });
    const std::string shots = ::testing::TempDir() + "pvp-objects";
    std::filesystem::create_directories(shots);
    road.AfterEnd([&](plat::host::Host& host) {
        const bool drawn = host.enableRendering();
        umbtest::LocalServers& servers = *road.servers;
        // The effects' packs and the bible table, as the game's data would hold them.
        umbtest::SprPackSpec looping = umbtest::GridSprPack(4, 1, 64);
        looping.sections[0].playMode = 1;
        looping.image = umbtest::SheetPng(64, 64);
        const std::string pack = umbtest::BuildSprPack(looping);
        for (const char* name :
             {"s_tower_red00.bin", "s_tower_blue00.bin", "s_bw_regen_tower_occupy.bin", "s_bw_s_regen_tower_occupy.bin",
              "s_bw_v_regen_tower_occupy.bin", "s_bw_nomal_lokel_mark_01.bin", "s_bw_nomal_lokel_activation.bin",
              "s_bw_nomal_lokel_activation01.bin"}) {
            const std::string path = MakePathWithDir(PrefixPath::sprite, name);
            std::filesystem::create_directories(std::filesystem::path(path).parent_path());
            std::ofstream(path, std::ios::binary) << pack;
        }
        umbtest::BibleWarFile bibles;
        PropBibleSetting setting;
        setting.id = 1;
        setting.bibleId = 5001;
        bibles.settings.push_back(setting);
        const std::string table = MakePath("configure/propbiblewar.dat");
        std::ofstream(table, std::ios::binary) << umbtest::BuildBibleWarFile(bibles);
        CPropBibleWar::GetInstance()->SetFileName("configure/propbiblewar.dat");
        ASSERT_TRUE(CPropBibleWar::GetInstance()->Load());

        CUser2D* player = CUser2D::GetActiveUser();
        ASSERT_NE(player, nullptr);
        const int x = static_cast<int>(player->GetPosition().x), z = static_cast<int>(player->GetPosition().z);

        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return Obj<CBattleFieldTower>(kTowerId) != nullptr; }));
        // Side 1 takes it, then side 2 at once: the motion follows, one effect plays.
        servers.PushGame({{2738, Body().u8(1).u8(0).b(true).u32(kTowerId)}});
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return Obj<CBattleFieldTower>(kTowerId)->GetMotion() == 1; }));
        CBattleFieldTower* tower = Obj<CBattleFieldTower>(kTowerId);
        EXPECT_EQ(EffectCount(tower), 1);
        ASSERT_NE(tower->GetChangeEffect(), nullptr);
        // A capture of 30 s brings up the bar.
        servers.PushGame({{2760, Body().u32(kTowerId).u16(30).b(true).b(false).i32(2)}});
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return tower->GetProgressBar() != nullptr; }));
        ASSERT_NE(tower->GetProgressBar()->GetGauge(), nullptr);
        EXPECT_EQ(tower->GetProgressBar()->GetGauge()->GetGaugeImage(), CPanelProgressBar::SideImage(2));
        servers.PushGame({{2738, Body().u8(2).u8(0).b(true).u32(kTowerId)}});
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return tower->GetMotion() == 2; }));
        EXPECT_EQ(EffectCount(tower), 1) << "the first effect still plays";
        roadtest::Frames(host, 5);
        if (drawn) {
            roadtest::HudHidden hud;
            host.frame(1.0f / 30);
            EXPECT_TRUE(host.screenshot(shots + "/tower-bar.png"));
        }

        // The arena: the match screen is open when the result comes.
        ASSERT_NE(OPEN_UIFRAME("CWndBattleMatchStart", 0, true, true), nullptr);
        Body result;
        result.i16(1);
        for (int r = 1; r <= 7; ++r) result.i32(r);
        servers.PushGame({{2612, result}});
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return CWndBattleResultWin::GetInstance() != nullptr; }));
        EXPECT_EQ(CWndBattleMatchStart::GetInstance(), nullptr);
        EXPECT_EQ(CWndBattleResultWin::GetInstance()->GetValues()[6], 7);
        CRootLayer::GetInstance()->DeleteFrame("CWndBattleResultWin");

        // The bible war: the game info keeps bible 5001 at home for the player's race.
        const int race = player->GetRace() == 2 ? 2 : 1;
        Body info;
        info.u8(0).u8(2).i32(600).i32(30).b(false).u8(1).raw(BibleRecord(race, 0, 0, 0)).u8(1).i32(1).u8(race);
        for (int n = 0; n < 6; ++n) info.i32(0);
        info.i32(0).i32(0).u8(0).u8(0).u8(0).u8(0);
        servers.PushGame({{3204, Body().u8(0).b(true).raw(info)}});
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return CBibleWar::GetInstance()->GetCurrentGroup() == 0; }));
        servers.PushGame(
            {{264, umbtest::ZonePacketBody({
                       {771, false, kHomeTowerId, ControlAround(33, x - 60, z, Body().u8(race).i32(5001).b(true))},
                       {771, false, kAwayTowerId, ControlAround(33, x - 120, z, Body().u8(3 - race).i32(5001).b(true))},
                       {771, false, kRegenId, ControlAround(32, x, z + 60, Body().i32(1).i32(race).b(true))},
                   })}});
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return Obj<CBibleRegenTower>(kRegenId) != nullptr; }));
        CBibleTower* home = Obj<CBibleTower>(kHomeTowerId);
        CBibleTower* away = Obj<CBibleTower>(kAwayTowerId);
        ASSERT_TRUE(home && away);
        ASSERT_NE(home->GetEffect(1), nullptr);
        EXPECT_TRUE(home->GetEffect(1)->isVisible()) << "its bible rests at home";
        EXPECT_FALSE(away->GetEffect(1)->isVisible());
        EXPECT_TRUE(Obj<CBibleRegenTower>(kRegenId)->GetEffect(race)->isVisible());
        roadtest::Frames(host, 5);
        if (drawn) {
            roadtest::HudHidden hud;
            host.frame(1.0f / 30);
            EXPECT_TRUE(host.screenshot(shots + "/bible-towers.png"));
        }

        // The war's state 2 with the keep list puts the bible's buff on; state 1 takes it off.
        servers.PushGame({{3206, Body().u8(0).u8(2).u8(1).i32(5001).u8(race)}});
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return player->GetBuff()->Find(5001, 0) != nullptr; }));
        servers.PushGame({{3206, Body().u8(0).u8(1).u8(1).i32(5001).u8(race)}});
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return player->GetBuff()->Find(5001, 0) == nullptr; }));
        EXPECT_FALSE(CBibleWar::GetInstance()->IsBibleBuffOn());

        // Another player carries the bible, then a third takes it: the first loses its mark.
        umbtest::UserAroundRecord carrier;
        carrier.category = 5, carrier.index = umbtest::kSamplePlayerMale, carrier.partsModel = false;
        carrier.attr.hp = 310, carrier.attr.maxHp = 310;
        carrier.x = static_cast<int16_t>(x + 40), carrier.z = static_cast<int16_t>(z + 40);
        carrier.name = "Carrier";
        carrier.userId = kCarrierUser;
        servers.PushGame(
            {{264, umbtest::ZonePacketBody({{771, false, kCarrierId, umbtest::UserAroundBody(carrier)}})}});
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return CIdMgr::GetInstance()->GetMover(kCarrierId) != nullptr; }));
        servers.PushGame({{3208, BibleRecord(race, kCarrierUser, 10, 20)}});
        ASSERT_TRUE(roadtest::FramesUntil(host, [] {
            const BibleWarBibleInfo* bible = CBibleWar::GetInstance()->GetCurrentBibleInfo(0);
            return bible && bible->m_idCarrier == kCarrierUser;
        }));
        auto* held = static_cast<CMover2D*>(CIdMgr::GetInstance()->GetMover(kCarrierId));
        held->UpdateBibleEff(CBibleWar::GetInstance()->GetCurrentBibleInfo(0)); // the mark a bible-war zone gives
        ASSERT_NE(held->GetBibleEffect(), nullptr);
        EXPECT_FALSE(home->GetEffect(1)->isVisible()) << "carried off: the tower goes dark";
        servers.PushGame({{3208, BibleRecord(race, kCarrierUser + 1, 10, 20)}});
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return held->GetBibleEffect() == nullptr; }));

        // The five-battle: a party made, joined with two members, then the matched game.
        auto member = [](Body& body, uint64_t id, const std::string& name) -> Body& {
            return body.u64(id).u16(1).str(name).u8(2).u16(3).u32(4);
        };
        servers.PushGame({{3251, Body().u8(1).str("Owls")}});
        Body join;
        join.u8(1).str("Owls").u8(2);
        member(join, 0x11, "Ann");
        member(join, 0x22, "Bob");
        servers.PushGame({{3255, join}});
        Body ready;
        ready.u8(1).u8(2).u8(1);
        member(ready, 0x33, "Cid");
        servers.PushGame({{3256, ready}});
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return !g_FiveBattleMatchMgr.GetAllUserMatchInfo().empty(); }));
        EXPECT_TRUE(g_FiveBattleMatchMgr.IsBattleLoading());
        EXPECT_EQ(g_FiveBattleMatchMgr.GetText(), "Owls");
        EXPECT_TRUE(g_FiveBattleMatchMgr.GetSameRaceMatchInfo().empty()) << "the matched game ends the party";
        EXPECT_EQ(g_FiveBattleMatchMgr.GetMatchingState(), 3);
    });
    ASSERT_TRUE(road.Walk());
}
