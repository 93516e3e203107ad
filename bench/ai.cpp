// The AI's and the buffs' costs, each beside its bound in the same run:
// - one frame of 200 movers with 10 buffs each, their buffs and their AI updated as the mover's update
//   does (half of them players' battle states holding a living target, half pets' idle states), beside
//   a plain loop over the same movers making the states' tests directly (goal: under 0.2 ms and at
//   most 3 times), and, for scale, the same tests over flat structs;
// - the aggro list's once-a-second decay over 200 records, beside a plain loop over 200 flat records
//   (goal: under 20 us).
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <vector>

#include "combat/AIPlayer.h"
#include "combat/Aggro.h"
#include "world/AttrCtrl.h"
#include "core/Timer.h"
#include "world/IdMgr.h"
#include "world/Mover2D.h"
#include "world/User2D.h"

namespace {

constexpr int kMovers = 200;
constexpr int kBuffs = 10;
constexpr int kRecords = 200;

struct Frame {
    std::vector<CMover2D*> movers;
    std::vector<CMover2D*> targets;

    Frame() {
        CIdMgr* ids = CIdMgr::GetInstance();
        for (int i = 0; i < kMovers; ++i) {
            auto* target = new CMover2D;
            target->SetId(static_cast<unsigned>(20000 + i));
            target->GetAttr()->SetCurValue(CAttrCtrl::kHP, 100);
            ids->Add(target);
            targets.push_back(target);

            auto* mover = new CMover2D;
            mover->SetId(static_cast<unsigned>(10000 + i));
            mover->GetAttr()->SetCurValue(CAttrCtrl::kHP, 100);
            mover->GetAttr()->SetCurValue(ATTR_ATTACK_DELAY, 1000000); // the attack waits all run long
            for (int b = 0; b < kBuffs; ++b) mover->GetBuff()->Add(30000 + b, 600.0f, static_cast<uint64_t>(b + 1), 0, false, false);
            const bool player = i % 2 == 0;
            mover->SetAIInterface(player ? CAIPlayer::kKind : CAIPet::kKind);
            if (player) {
                AIMSG start;
                start.dwMessage = kAIMsgAttackBegin;
                start.pObj1 = target;
                mover->SendAIMessageWithAIMSG(&start);
            }
            movers.push_back(mover);
        }
    }
};

Frame& Movers() {
    static Frame* frame = new Frame;
    return *frame;
}

void BM_MoverBuffsAndAi200(benchmark::State& state) {
    Frame& f = Movers();
    for (auto _ : state) {
        for (CMover2D* mover : f.movers) {
            mover->GetBuff()->Update();
            mover->UpdateAI();
        }
        benchmark::ClobberMemory();
    }
    int held = 0;
    for (CMover2D* mover : f.movers)
        if (auto* ai = dynamic_cast<CAIPlayer*>(mover->GetAIBAse())) held += ai->GetBattleState().GetTargetId() != 0;
    if (held != kMovers / 2) state.SkipWithError("a battle state lost its target");
    state.counters["movers"] = kMovers;
}

// The bound: a plain loop over the same movers, their buffs and their AIs' states, making the states'
// tests directly, without the message machine: for a battle state the target's lookup by id, its life
// and invincibility, the character's action and walk, the attack timer; for an idle state its timer.
void BM_PlainStateLoop200(benchmark::State& state) {
    Frame& f = Movers();
    CIdMgr* ids = CIdMgr::GetInstance();
    for (auto _ : state) {
        for (CMover2D* mover : f.movers) {
            benchmark::DoNotOptimize(mover->GetBuff()->Getlength());
            CAIBase* ai = mover->GetAIBAse();
            if (auto* player = dynamic_cast<CAIPlayer*>(ai)) {
                CFSMBattlePlayer& battle = player->GetBattleState();
                CCtrl2D* target = ids->GetObj(battle.GetTargetId());
                bool go = target && !target->IsDeath() && !target->IsInvincible();
                go = go && !mover->GetCommand()->IsPrimaryAction(1) && !mover->GetCommand()->IsPrimaryAction(4) &&
                     mover->IsStop();
                benchmark::DoNotOptimize(go && battle.GetAttackTimer().IsTimeOut());
            } else if (auto* pet = static_cast<CAIPet*>(ai)) {
                benchmark::DoNotOptimize(pet->GetIdleState().GetIdleTimer().IsTimeOut());
            }
        }
        benchmark::ClobberMemory();
    }
}

// For scale (no goal): the same tests over flat structs in one vector, one clock reading a frame.
struct FlatMover {
    double buffEnd[kBuffs];
    double timerEnd;
    unsigned target;
    bool battle;
};

void BM_PlainMoverLoop200(benchmark::State& state) {
    std::vector<FlatMover> movers(kMovers);
    std::map<unsigned long, int> hp;
    for (int i = 0; i < kMovers; ++i) {
        FlatMover& m = movers[static_cast<size_t>(i)];
        for (double& end : m.buffEnd) end = CTimer<double>::GetTime() + 600;
        m.timerEnd = CTimer<double>::GetTime() + 1000;
        m.battle = i % 2 == 0;
        m.target = static_cast<unsigned>(20000 + i);
        hp[m.target] = 100;
    }
    for (auto _ : state) {
        // One reading of the clock for the whole frame.
        const double now = CTimer<double>::GetTime();
        for (FlatMover& m : movers) {
            benchmark::DoNotOptimize(m.buffEnd);
            if (m.battle) {
                auto found = hp.find(m.target);
                if (found == hp.end() || found->second == 0) m.target = 0;
            }
            if (now >= m.timerEnd) m.timerEnd = now + 5;
        }
        benchmark::ClobberMemory();
    }
}

struct Aggro {
    std::unique_ptr<CUser2D> me;
    std::vector<std::unique_ptr<CUser2D>> rivals;

    Aggro() {
        me = std::make_unique<CUser2D>();
        me->SetId(1);
        me->ApplyActiveObj();
        for (int i = 0; i < kRecords; ++i) {
            rivals.push_back(std::make_unique<CUser2D>());
            rivals.back()->SetId(static_cast<unsigned>(100 + i));
            CAggro::GetInstance()->Add(rivals.back().get(), 10 + i);
        }
    }
};

void BM_AggroUpdate200(benchmark::State& state) {
    static Aggro* fixture = new Aggro;
    CAggro* aggro = CAggro::GetInstance();
    fixture->me->ApplyActiveObj();
    int n = 0;
    for (auto _ : state) {
        aggro->OnUpdate(1.0f);
        // Every 100 seconds the fight goes on: the records have their full life again.
        if (++n == 100) {
            n = 0;
            for (const auto& [id, record] : aggro->GetMap()) record->nLife = CAggro::kLife;
        }
    }
    if (aggro->GetMap().size() != static_cast<size_t>(kRecords)) state.SkipWithError("records were forgotten");
}

// The bound: the same decay over 200 flat records in a vector.
void BM_PlainAggroLoop200(benchmark::State& state) {
    struct Flat {
        unsigned long id;
        int life, points;
    };
    std::vector<Flat> records;
    for (int i = 0; i < kRecords; ++i) records.push_back({static_cast<unsigned long>(100 + i), CAggro::kLife, 10 + i});
    int n = 0;
    for (auto _ : state) {
        for (Flat& r : records) --r.life;
        if (++n == 100) {
            n = 0;
            for (Flat& r : records) r.life = CAggro::kLife;
        }
        benchmark::ClobberMemory();
    }
}

BENCHMARK(BM_MoverBuffsAndAi200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainStateLoop200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainMoverLoop200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AggroUpdate200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainAggroLoop200)->Unit(benchmark::kMicrosecond);

} // namespace
