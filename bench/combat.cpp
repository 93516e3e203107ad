// Combat's costs, each beside its bound in the same run:
// - one zone packet (264) of 255 hit decisions (773), each addressed to one of 255 monsters attacking
//   the player (target found, attack recorded, result queued on its slot), beside a plain decode of the
//   same bytes into flat structs (goal: at most 2 times);
// - the local player's attack rule (IsAttackable) asked of 500 movers of an ordinary zone (monsters,
//   NPCs, other players), beside a plain loop over 500 flat structs testing the same fields
//   (goal: under 20 us).
#include <benchmark/benchmark.h>

#include <vector>

#include "core/Ar.h"
#include "net/NetGame.h"
#include "net/NetGameBase.h"
#include "net/NetMsgHandler.h"
#include "support/WorldRecords.h"

#include "mover_fixture.h"

namespace {

constexpr int kHits = 255;
constexpr int kMovers = 500;
constexpr uint16_t kMonster = 10, kNpc = 20, kPlayerIndex = 1;
constexpr unsigned kPlayerId = 1;

struct Fixture {
    umbtest::TempDir dir;
    CZone2D zone;
    CUser2D player;
    std::vector<CMover2D*> movers;
    umbtest::Bytes packet;

    Fixture() {
        benchmovers::LoadMoverTables(dir,
                                     {benchmovers::Record(kPlayerIndex, 0, 1), benchmovers::Record(kMonster, 7, 1),
                                      benchmovers::Record(kNpc, 0, 0)},
                                     32);
        benchmovers::LoadActiveZone(zone, umbtest::ZoneFileSpec());
        AddNetMsgHandler(CNetGameBase::GetInstance());
        g_NetGame.AddMessage();

        CIdMgr* ids = CIdMgr::GetInstance();
        benchmovers::SetUpPlayer(player, zone, kPlayerIndex, kPlayerId);
        // Every third mover a player of the other race, every fifth of the rest an NPC, else monsters.
        for (int i = 0; i < kMovers; ++i) {
            CMover2D* mover = nullptr;
            if (i % 3 == 2) {
                auto* user = new CUser2D;
                user->SetCategory(6, kPlayerIndex, 10, 0);
                user->InitProp(true);
                user->SetRace(2);
                user->SetLevel(20);
                mover = user;
            } else {
                const bool npc = i % 5 == 4;
                mover = new CMover2D(CVector3(100, 0, 100), OBJTYPE_MOVER, 5, npc ? kNpc : kMonster,
                                     npc ? CONTENT_PEACEFUL : CONTENT_MONSTER, "mover");
            }
            mover->SetId(static_cast<unsigned>(100 + i));
            mover->SetZone(&zone);
            mover->GetAttr()->SetCurValue(ATTR_HP, 100);
            ids->Add(mover);
            movers.push_back(mover);
        }
        // 255 hits: monster i strikes the player on slot i % 6 with a knockback point.
        std::vector<umbtest::ZoneRecord> records;
        for (int i = 0; i < kHits; ++i) {
            umbtest::Body body;
            body.u8(static_cast<unsigned>(i % 6)).u32(kPlayerId).u16(0).u8(2).u16(static_cast<unsigned>(i)).u16(40);
            records.push_back({773, false, static_cast<uint32_t>(100 + (i / 2) * 3), body});
        }
        packet = umbtest::ZonePacketBody(records);
    }
};

Fixture& Combat() {
    static Fixture* fixture = new Fixture;
    return *fixture;
}

void BM_ZonePacket255Hits(benchmark::State& state) {
    Fixture& f = Combat();
    for (auto _ : state) {
        CAr ar(f.packet.data(), static_cast<unsigned>(f.packet.size()), 1);
        g_NetGame.OnZonePacket(ar, nullptr);
    }
    if (f.movers[0]->GetDamage(0).size() != 1) state.SkipWithError("the hits were not queued");
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(f.packet.size()));
}

// The bound: the same records read field by field into flat structs.
struct FlatHit {
    uint32_t attacker, target;
    uint16_t code, skill, x, z;
    uint8_t slot, flags;
};

void BM_PlainHitDecode255(benchmark::State& state) {
    Fixture& f = Combat();
    std::vector<FlatHit> out(kHits);
    for (auto _ : state) {
        CAr ar(f.packet.data(), static_cast<unsigned>(f.packet.size()), 1);
        const unsigned count = ar.GetWord();
        for (unsigned n = 0; n < count; ++n) {
            const unsigned start = ar.GetOffset();
            const unsigned length = ar.GetWord();
            FlatHit& h = out[n % kHits];
            h.code = ar.GetWord();
            h.attacker = ar.GetUnsigned();
            h.slot = ar.GetByte();
            h.target = ar.GetUnsigned();
            h.skill = ar.GetWord();
            h.flags = ar.GetByte();
            if (h.flags & 2) h.x = ar.GetWord(), h.z = ar.GetWord();
            ar.SetOffset(start + length);
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(f.packet.size()));
}

void BM_IsAttackable500(benchmark::State& state) {
    Fixture& f = Combat();
    int attackable = 0;
    for (auto _ : state) {
        attackable = 0;
        for (CMover2D* mover : f.movers) attackable += mover->IsAttackable() ? 1 : 0;
        benchmark::DoNotOptimize(attackable);
    }
    state.counters["attackable"] = attackable;
}

// The bound: the same decision's fields in flat structs (alive, kind, race, handling), no lookups.
struct FlatRule {
    bool live, player, peaceful;
    int race, kind, handling;
};

void BM_PlainRuleLoop500(benchmark::State& state) {
    Fixture& f = Combat();
    std::vector<FlatRule> flat;
    for (CMover2D* m : f.movers)
        flat.push_back({m->IsLive(), m->IsPlayer(), m->IsPeaceful(), m->GetRace(), m->IsPeaceful() ? 0 : 1, 1});
    for (auto _ : state) {
        int attackable = 0;
        for (const FlatRule& r : flat)
            attackable += r.live && r.handling == 1 && !(r.peaceful && r.kind != 1) && (!r.player || r.race != 1);
        benchmark::DoNotOptimize(attackable);
    }
}

BENCHMARK(BM_ZonePacket255Hits)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainHitDecode255)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IsAttackable500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainRuleLoop500)->Unit(benchmark::kMicrosecond);

} // namespace
