// The arena ranking's body of 255 rows read into its row records (ReadBattleRankList, as the ranking
// window reads it before it builds its rows), beside a plain loop reading the same little-endian fields
// into plain records of the same fields. The row windows are left out of both.
// Goal: at most 1.5 times the plain loop.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/Ar.h"
#include "pvp/WndBattleRanking.h"
#include "support/ArenaPackets.h"

namespace {

constexpr int kRows = 255;

umbtest::Bytes RankingBody() {
    std::vector<umbtest::ArenaRankRow> rows;
    for (int n = 0; n < kRows; ++n) {
        umbtest::ArenaRankRow row;
        row.id = 0x7B00 + static_cast<uint64_t>(n), row.cls = 1 + n % 3, row.rank = n + 1, row.level = 40 + n % 20;
        row.score = 9000 - n, row.name = "Player" + std::to_string(n), row.tierGroup = 1 + n % 4, row.tierLevel = n % 5;
        rows.push_back(row);
    }
    return umbtest::BattleRankBody(0, rows);
}

void BM_ArenaRanking255(benchmark::State& state) {
    const umbtest::Bytes body = RankingBody();
    std::vector<BattleRankRow> rows;
    for (auto _ : state) {
        CAr ar(const_cast<uint8_t*>(body.data()), static_cast<unsigned>(body.size()), 1);
        int race = 0;
        benchmark::DoNotOptimize(ReadBattleRankList(ar, race, rows));
        benchmark::DoNotOptimize(rows.data());
    }
    if (rows.size() != kRows) state.SkipWithError("the ranking was not read whole");
}
BENCHMARK(BM_ArenaRanking255);

// The bound: the same bytes read by hand into plain records of the same fields.
struct PlainRankRow {
    uint64_t character = 0;
    int cls = 0, extra1 = 0, rank = 0, level = 0, score = 0, extra2 = 0;
    std::string name;
    int tierGroup = 0, tierLevel = 0;
};

void BM_PlainArenaRanking255(benchmark::State& state) {
    const umbtest::Bytes body = RankingBody();
    std::vector<PlainRankRow> rows;
    for (auto _ : state) {
        const uint8_t* at = body.data();
        auto i32 = [&at] {
            int32_t v = 0;
            std::memcpy(&v, at, 4);
            at += 4;
            return v;
        };
        const int race = *at++;
        rows.clear();
        rows.resize(*at++);
        for (PlainRankRow& row : rows) {
            std::memcpy(&row.character, at, 8);
            at += 8;
            row.cls = i32();
            row.extra1 = i32();
            row.rank = i32();
            row.level = i32();
            row.score = i32();
            row.extra2 = i32();
            const uint8_t length = *at++; // the names are short: one length byte
            row.name.assign(reinterpret_cast<const char*>(at), length);
            at += length;
            row.tierGroup = i32();
            row.tierLevel = i32();
        }
        benchmark::DoNotOptimize(race);
        benchmark::DoNotOptimize(rows.data());
    }
}
BENCHMARK(BM_PlainArenaRanking255);

} // namespace
