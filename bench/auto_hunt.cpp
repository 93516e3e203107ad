// Auto-hunting's cost, beside its bound in the same run:
// - one target search of the auto-hunt step (CAIAutoHunt::FindHuntingTarget) with 200 monsters in range
//   on the zone's grid, none of them reachable: the player stands in a walled pocket, so each candidate's
//   path test (a search budget of 100) runs to its limit; every candidate is then skipped for 5 s (reset
//   before each step) (goal: under 4 ms);
// - the bound: 200 plain binary-heap A* searches with the same budget over a plain copy of the same
//   cells, from each monster toward the player.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "combat/AIAutoHunt.h"
#include "world/Collision.h"

#include "mover_fixture.h"
#include "path_bound.h"

namespace {

constexpr int kMonsters = 200;
constexpr int kBudget = 100;
constexpr uint16_t kMonster = 10, kPlayerIndex = 1;
constexpr int kTiles = 40; // a field of 40 x 40 tiles of 24 units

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
        benchmovers::LoadMoverTables(
            dir, {benchmovers::Record(kPlayerIndex, 0, 1), benchmovers::Record(kMonster, 7, 1)}, 32);
        // The pocket: a closed ring of wall tiles from tile 10 to tile 30 around the middle.
        std::vector<std::pair<int, int>> wall;
        for (int i = 10; i <= 30; ++i) {
            wall.emplace_back(i, 10), wall.emplace_back(i, 30);
            wall.emplace_back(10, i), wall.emplace_back(30, i);
        }
        umbtest::ZoneFileSpec spec;
        spec.width = spec.height = 24 * kTiles;
        spec.blocked = umbtest::TileBits(kTiles, kTiles, wall);
        benchmovers::LoadActiveZone(zone, spec);

        CIdMgr* ids = CIdMgr::GetInstance();
        benchmovers::SetUpPlayer(player, zone, kPlayerIndex, 1);
        player.SetPosition(CVector3(480, 0, 480));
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
    const benchpath::PlainGrid grid(*f.zone.GetCollision());
    std::vector<benchpath::PlainPoint> monsters;
    for (CMover2D* monster : f.monsters) monsters.push_back({monster->GetPosition().x, monster->GetPosition().z});
    const benchpath::PlainPoint player{f.player.GetPosition().x, f.player.GetPosition().z};
    int failed = 0;
    for (auto _ : state) {
        failed = 0;
        for (const benchpath::PlainPoint& monster : monsters)
            failed += benchpath::PlainAStar(grid, monster, player, kBudget) < 0 ? 1 : 0;
        benchmark::DoNotOptimize(failed);
    }
    state.counters["failed"] = failed;
}

BENCHMARK(BM_AutoHuntStep200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainBoundedAStar200)->Unit(benchmark::kMicrosecond);

} // namespace
