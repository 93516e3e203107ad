// Auto-hunting's cost, beside its bound in the same run:
// - one target search of the auto-hunt step (CAIAutoHunt::FindHuntingTarget) with 200 monsters in range
//   on the zone's grid, none of them reachable: the player stands in a walled pocket, so each candidate's
//   path test (a search budget of 100) runs to its limit; every candidate is then skipped for 5 s (reset
//   before each step) (goal: under 4 ms);
// - the bound: 200 plain binary-heap A* searches with the same budget over the same cells, from each
//   monster toward the player.
#include <benchmark/benchmark.h>

#include <cmath>
#include <tuple>
#include <vector>

#include "combat/AIAutoHunt.h"
#include "data/PropMover.h"
#include "render/ModelManager2D.h"
#include "resource/ResourcePath.h"
#include "support/SpriteDatWriter.h"
#include "support/TableWriter.h"
#include "support/TempDir.h"
#include "support/WorldFileWriter.h"
#include "world/Collision.h"
#include "world/IdMgr.h"
#include "world/User2D.h"
#include "world/World.h"
#include "world/Zone2D.h"

#include "path_bound.h"

namespace {

constexpr int kMonsters = 200;
constexpr int kBudget = 100;
constexpr uint16_t kMonster = 10, kPlayerIndex = 1;
constexpr int kTiles = 40; // a field of 40 x 40 tiles of 24 units

umbtest::MoverRecord Record(int index, unsigned char race, unsigned char kind) {
    umbtest::MoverRecord record;
    record.prop.index = index;
    record.prop.race = race;
    record.prop.moverKind = kind;
    record.prop.handlingType = 1;
    record.prop.attrValue8 = 100;
    return record;
}

// A monster the player may pick: the bench loads no sprite packs, which picking asks for; everything
// else of the search (attack rule, hunt-skip timer, grid, path tests) is the mover's own.
class PickableMonster : public CMover2D {
public:
    using CMover2D::CMover2D;
    bool IsPickable() override { return true; }
};

struct Fixture {
    umbtest::TempDir dir;
    CZone2D zone;
    CUser2D player;
    std::vector<CMover2D*> monsters;

    Fixture() {
        SetResourcePath(dir.path().c_str());
        dir.write("configure/propmover.dat",
                  umbtest::BuildMoverFile({}, {Record(kPlayerIndex, 0, 1), Record(kMonster, 7, 1)}, 32));
        CPropMover::GetInstance()->SetFileName("configure/propmover.dat");
        CPropMover::GetInstance()->Load();
        // The movers' model catalogue (monsters and players), as the zone's objects have it.
        umbtest::SpriteDatSpec catalogue;
        catalogue.typeSlots = 7;
        for (auto [index, name] : {std::tuple{5, "mon"}, std::tuple{6, "pc"}}) {
            umbtest::SpriteDatType type;
            type.nameId = catalogue.Text(name);
            type.index = static_cast<uint16_t>(index);
            type.objType = 5;
            catalogue.types.push_back(type);
        }
        dir.write("configure/sprite.dat", umbtest::BuildSpriteDat(catalogue));
        CModelManager2D::GetInstance()->SetFileName("configure/sprite.dat");
        CModelManager2D::GetInstance()->Load();
        // The pocket: a closed ring of wall tiles from tile 10 to tile 30 around the middle.
        std::vector<std::pair<int, int>> wall;
        for (int i = 10; i <= 30; ++i) {
            wall.emplace_back(i, 10), wall.emplace_back(i, 30);
            wall.emplace_back(10, i), wall.emplace_back(30, i);
        }
        umbtest::ZoneFileSpec spec;
        spec.width = spec.height = 24 * kTiles;
        spec.blocked = umbtest::TileBits(kTiles, kTiles, wall);
        const std::string bytes = umbtest::BuildZoneFile(spec);
        zone.LoadZoneBytes(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned>(bytes.size()),
                           "base");
        zone.Build();
        zone.m_dwAttr = 0;
        CWorld::GetInstance()->SetActZone(&zone);

        CIdMgr* ids = CIdMgr::GetInstance();
        player.SetCategory(6, kPlayerIndex, 10, 0);
        player.InitProp(true);
        player.SetId(1);
        player.SetRace(1);
        player.SetLevel(20);
        player.GetAttr()->SetCurValue(ATTR_HP, 1000);
        player.ApplyActiveObj();
        player.SetZone(&zone);
        player.SetPosition(CVector3(480, 0, 480));
        ids->Add(&player);
        // The monsters on a ring outside the wall, within the search's 640 around the player.
        for (int i = 0; i < kMonsters; ++i) {
            const double angle = 6.283185307179586 * i / kMonsters;
            const CVector3 at(static_cast<float>(480 + 400 * std::cos(angle)), 0,
                              static_cast<float>(480 + 400 * std::sin(angle)));
            CMover2D* mover = new PickableMonster(at, OBJTYPE_MOVER, 5, kMonster, CONTENT_MONSTER, "mover");
            mover->SetId(static_cast<unsigned>(100 + i));
            mover->GetAttr()->SetCurValue(ATTR_HP, 100);
            zone.AddObj(mover);
            ids->Add(mover);
            monsters.push_back(mover);
        }
    }
};

Fixture& Hunt() {
    static Fixture* fixture = new Fixture;
    return *fixture;
}

void BM_AutoHuntStep200(benchmark::State& state) {
    Fixture& f = Hunt();
    CAIAutoHunt* hunt = CAIAutoHunt::GetInstance();
    int skipped = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (CMover2D* monster : f.monsters) monster->SetHuntTimer(0);
        state.ResumeTiming();
        hunt->FindHuntingTarget();
    }
    for (CMover2D* monster : f.monsters) skipped += monster->IsHuntable(true) ? 0 : 1;
    if (skipped != kMonsters) state.SkipWithError("every candidate should have been ranked and skipped");
    state.counters["skipped"] = skipped;
    if (hunt->GetHuntState() != 0) state.SkipWithError("no target may be found");
}

void BM_PlainBoundedAStar200(benchmark::State& state) {
    Fixture& f = Hunt();
    const CCollision& map = *f.zone.GetCollision();
    int failed = 0;
    for (auto _ : state) {
        failed = 0;
        for (CMover2D* monster : f.monsters)
            failed += benchpath::PlainAStar(map, monster->GetPosition(), f.player.GetPosition(), kBudget) < 0 ? 1 : 0;
        benchmark::DoNotOptimize(failed);
    }
    state.counters["failed"] = failed;
}

BENCHMARK(BM_AutoHuntStep200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainBoundedAStar200)->Unit(benchmark::kMicrosecond);

} // namespace
