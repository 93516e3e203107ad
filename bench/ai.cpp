// The AI's and the buffs' costs, each beside its bound in the same run:
// - one frame of 200 movers with 10 buffs each, their buffs and their AI updated as the mover's update
//   does (half of them players' battle states holding a living target, half pets' idle states), beside
//   a plain loop over the same movers making the states' tests directly (goal: under 50 us and at
//   most 2 times), and, for scale, the same tests over flat structs;
// - the aggro list's once-a-second decay over 200 records, beside a plain loop over 200 flat records
//   (goal: under 1.5 us, at most 1.5 times the plain loop).
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "combat/AIPlayer.h"
#include "combat/Aggro.h"
#include "platform/core/clock.h"
#include "world/Action.h"
#include "world/AttrCtrl.h"
#include "world/IdMgr.h"
#include "world/Mover2D.h"
#include "world/User2D.h"

namespace {

constexpr int kMovers = 200;
constexpr int kBuffs = 10;
constexpr int kRecords = 200;
constexpr int kAggroLife = 180; // seconds a record is kept without a hit
static_assert(kAggroLife == CAggro::kLife);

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
            for (int b = 0; b < kBuffs; ++b)
                mover->GetBuff()->Add(30000 + b, 600.0f, static_cast<uint64_t>(b) + 1, 0, false, false);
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

// The bound: the same frame's work written plainly over plain structures. 200 objects of the mover's
// own size, each allocated on its own, with its 10 buffs in a vector and its AI's state allocated
// apart (as a mover's AI is); the targets the same way, in a hash map by id. Per mover: its buff list
// asked for its update (the buffs' own update does nothing per frame), then its AI: an active machine
// with a current state, the state's kind; a battle state with a target looks it up by id and tests it
// alive, a monster's invincibility, the action in progress (attack, skill, walk) and the attack timer
// against the clock; an idle state tests its timer against the clock.
struct PlainTarget {
    float hp = 100;
    int classType = OBJTYPE_MOVER;
    bool invincible = false, player = false;
};
// NOLINTNEXTLINE(cppcoreguidelines-pro-type-member-init): the rest pads it to a mover's size, never read
struct PlainTargetSized : PlainTarget {
    unsigned char rest[sizeof(CMover2D) - sizeof(PlainTarget)];
};
struct PlainState {
    bool active = true;
    bool battle = false;
    unsigned target = 0;
    double timerEnd = 0;
};
struct PlainAiMover {
    std::vector<std::pair<int, double>> buffs; // (item, end)
    std::unique_ptr<PlainState> ai;
    int primaryAction = 0; // none
};
// NOLINTNEXTLINE(cppcoreguidelines-pro-type-member-init): the rest pads it to a mover's size, never read
struct PlainAiMoverSized : PlainAiMover {
    unsigned char rest[sizeof(CMover2D) - sizeof(PlainAiMover)];
};

void BM_PlainStateLoop200(benchmark::State& state) {
    Frame& f = Movers();
    std::unordered_map<unsigned, PlainTarget*> ids;
    std::vector<std::unique_ptr<PlainTargetSized>> targets;
    std::vector<std::unique_ptr<PlainAiMoverSized>> movers;
    const double now = plat::core::Clock::steadySeconds();
    for (int i = 0; i < kMovers; ++i) {
        targets.push_back(std::make_unique<PlainTargetSized>());
        ids[static_cast<unsigned>(20000 + i)] = targets.back().get();
        auto mover = std::make_unique<PlainAiMoverSized>();
        for (int b = 0; b < kBuffs; ++b) mover->buffs.emplace_back(30000 + b, now + 600);
        mover->ai = std::make_unique<PlainState>();
        mover->ai->battle = i % 2 == 0;
        mover->ai->target = mover->ai->battle ? static_cast<unsigned>(20000 + i) : 0;
        mover->ai->timerEnd = now + 1000000;
        movers.push_back(std::move(mover));
    }
    benchmark::DoNotOptimize(f.movers.data());
    // The action codes a mover keeps, read once: an attack, a skill or a move keeps the battle state.
    constexpr int kAttack = CAction::TYPE_ATTACK, kSkill = CAction::TYPE_SKILL, kMove = CAction::TYPE_MOVE;
    for (auto _ : state) {
        for (const auto& mover : movers) {
            benchmark::DoNotOptimize(mover->buffs.size());
            PlainState* ai = mover->ai.get();
            if (!ai->active) continue;
            if (ai->battle) {
                if (ai->target == 0) continue;
                const auto found = ids.find(ai->target);
                PlainTarget* target = found == ids.end() ? nullptr : found->second;
                if (!target || target->hp <= 0 ||
                    (target->classType == OBJTYPE_MOVER && target->invincible && !target->player)) {
                    ai->target = 0;
                    continue;
                }
                const int action = mover->primaryAction;
                if (action == kAttack || action == kSkill || action == kMove) continue;
                benchmark::DoNotOptimize(plat::core::Clock::steadySeconds() >= ai->timerEnd);
            } else {
                benchmark::DoNotOptimize(plat::core::Clock::steadySeconds() >= ai->timerEnd);
            }
        }
        benchmark::ClobberMemory();
    }
    int held = 0;
    for (const auto& mover : movers) held += mover->ai->target != 0;
    if (held != kMovers / 2) state.SkipWithError("a battle state lost its target");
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
        for (double& end : m.buffEnd) end = plat::core::Clock::steadySeconds() + 600;
        m.timerEnd = plat::core::Clock::steadySeconds() + 1000;
        m.battle = i % 2 == 0;
        m.target = static_cast<unsigned>(20000 + i);
        hp[m.target] = 100;
    }
    for (auto _ : state) {
        // One reading of the clock for the whole frame.
        const double now = plat::core::Clock::steadySeconds();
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
    // The decays so far: the records live across the benchmark's runs, and so does their count, so that
    // their life is given back every 100 decays whatever the runs' lengths.
    long decays = 0;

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
    static Aggro fixture;
    CAggro* aggro = CAggro::GetInstance();
    fixture.me->ApplyActiveObj();
    for (auto _ : state) {
        aggro->OnUpdate(1.0f);
        // Every 100 seconds the fight goes on: the records have their full life again.
        if (++fixture.decays % 100 == 0)
            for (const auto& [id, record] : aggro->GetMap()) record->nLife = CAggro::kLife;
    }
    if (aggro->GetMap().size() != static_cast<size_t>(kRecords)) state.SkipWithError("records were forgotten");
}

// The bound: the same decay written plainly over the same structure: 200 records, each allocated on its
// own, in a hash map by id, walked once a second, each losing one second and leaving when it has none
// left.
void BM_PlainAggroLoop200(benchmark::State& state) {
    struct Record {
        int life, points;
    };
    std::unordered_map<unsigned long, Record*> records(10);
    for (int i = 0; i < kRecords; ++i) records[static_cast<unsigned long>(100 + i)] = new Record{kAggroLife, 10 + i};
    long decays = 0;
    for (auto _ : state) {
        for (auto it = records.begin(); it != records.end();) {
            if (--it->second->life <= 0) {
                delete it->second;
                it = records.erase(it);
            } else {
                ++it;
            }
        }
        if (++decays % 100 == 0)
            for (const auto& [id, record] : records) record->life = kAggroLife;
        benchmark::ClobberMemory();
    }
    if (records.size() != static_cast<size_t>(kRecords)) state.SkipWithError("records were forgotten");
    for (const auto& [id, record] : records) delete record;
}

BENCHMARK(BM_MoverBuffsAndAi200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainStateLoop200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainMoverLoop200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AggroUpdate200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainAggroLoop200)->Unit(benchmark::kMicrosecond);

} // namespace
