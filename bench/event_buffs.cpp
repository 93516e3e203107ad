// The value of a kind under the event buffs, as the enhance and crafting windows ask for every cost they
// show: `BM_GetInGameEventValue` is GetInGameEventValue over 255 buffs (a list's most), a third of them
// of the asked kind, with the player's level and race and the server-corrected clock looked up as the
// game does. `BM_PlainEventValueLoop` makes the same lookups (a plain player record, the clock less the
// server's offset), the same kind, time, level and race tests and the same float sum over the same buffs
// in a plain vector.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "core/Ar.h"
#include "core/ServerClock.h"
#include "event/EventBuffMgr.h"
#include "platform/core/clock.h"
#include "support/EventPackets.h"
#include "world/User.h"
#include "world/User2D.h"

namespace {

constexpr int kBuffs = 255, kKind = 6;

std::vector<umbtest::EventBuffRecord> Records() {
    std::vector<umbtest::EventBuffRecord> list;
    for (int n = 0; n < kBuffs; ++n) {
        umbtest::EventBuffRecord buff{.id = static_cast<unsigned>(n + 1),
                                      .kind = static_cast<unsigned>(kKind + n % 3),
                                      .rate = 1.0f + static_cast<float>(n % 7) / 100.0f,
                                      .start = n % 5 == 0 ? 4000000000LL : 0,
                                      .end = 4000000000LL,
                                      .race = static_cast<unsigned>(n % 4 == 0 ? 2 : 0)};
        buff.values[0] = static_cast<float>(n % 40);
        buff.values[1] = n % 2 ? 0.0f : 90.0f;
        list.push_back(buff);
    }
    return list;
}

struct Player {
    Player() {
        user.SetLevel(30);
        user.SetRace(1);
        user.ApplyActiveObj();
    }
    ~Player() { CObj2D::ClearActiveObj(); }
    CUser2D user;
};

void BM_GetInGameEventValue(benchmark::State& state) {
    Player player;
    umbtest::BodyReader list(umbtest::EventBuffList(Records()));
    CEventBuffMgr* buffs = CEventBuffMgr::GetInstance();
    buffs->EventBuffAdd(list.ar);
    int value = 1000;
    for (auto _ : state) {
        benchmark::DoNotOptimize(buffs->GetInGameEventValue(kKind, value));
        benchmark::ClobberMemory();
    }
    CEventBuffMgr::DestroyInstance();
}
BENCHMARK(BM_GetInGameEventValue);

struct PlainBuff {
    int kind;
    float rate, low, high, second, secondHigh;
    int race;
    long long start, end;
};

std::vector<PlainBuff> PlainBuffs() {
    std::vector<PlainBuff> buffs;
    for (const umbtest::EventBuffRecord& r : Records())
        buffs.push_back({static_cast<int>(r.kind), r.rate, r.values[0], r.values[1], r.values[3], r.values[4],
                         static_cast<int>(r.race), r.start, r.end});
    return buffs;
}

// The player as the bound keeps it: a record of its own, reached through a pointer.
struct PlainPlayer {
    int level, race;
};

// The value under the buffs: the player's level and race and the server-corrected clock looked up, then
// per buff of the kind the time, level and race tests and the rates summed.
int PlainValue(const std::vector<PlainBuff>& buffs, const PlainPlayer* player, double clockOffset, int kind,
               int value) {
    if (!player) return value;
    const int level = player->level, race = player->race;
    const long long now =
        static_cast<long long>(static_cast<double>(plat::core::Clock::wallMicros()) / 1e6 - clockOffset);
    bool any = false;
    float sum = 0.0f;
    for (const PlainBuff& b : buffs) {
        if (b.kind != kind || now < b.start || now >= b.end) continue;
        if (b.kind != 20 && b.second == 0.0f && b.secondHigh == 0.0f) {
            if (level < static_cast<int>(b.low)) continue;
            const int high = static_cast<int>(b.high);
            if (high != 0 && level > high) continue;
        }
        if (b.race != 0 && b.race != race) continue;
        any = true;
        sum += b.rate - 1.0f;
    }
    return any ? static_cast<int>(static_cast<float>(value) * (sum + 1.0f)) : value;
}

void BM_PlainEventValueLoop(benchmark::State& state) {
    Player player;
    const std::vector<PlainBuff> buffs = PlainBuffs();
    // The two paths must agree before either is timed.
    umbtest::BodyReader list(umbtest::EventBuffList(Records()));
    CEventBuffMgr::GetInstance()->EventBuffAdd(list.ar);
    const int expected = CEventBuffMgr::GetInstance()->GetInGameEventValue(kKind, 1000);
    CEventBuffMgr::DestroyInstance();
    const auto plainPlayer = std::make_unique<PlainPlayer>(PlainPlayer{30, 1});
    const double offset = static_cast<double>(plat::core::Clock::wallMicros()) / 1e6 - client_t();
    if (PlainValue(buffs, plainPlayer.get(), offset, kKind, 1000) != expected || expected == 1000) {
        state.SkipWithError("the plain loop and the manager disagree");
        return;
    }
    int value = 1000;
    for (auto _ : state) {
        benchmark::DoNotOptimize(PlainValue(buffs, plainPlayer.get(), offset, kKind, value));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlainEventValueLoop);

} // namespace
