// The field bosses' live ranking of 1,000 entries beside plain code doing the same: the message read
// through the archive, sorted by contribution and searched for the player's own entry
// (CWndFieldbossContribution::ReadEntries and FindOwnEntry); beside a plain loop reading the same
// little-endian bytes into a vector, std::stable_sort and a linear search. The row windows are left out
// of both; their cost is reported beside them (the panel's UpdateData, rows included).
// Goal: at most 1.5 times the plain loop.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/Ar.h"
#include "dungeon/WndFieldBoss.h"
#include "platform/core/ref.h"
#include "platform/scene/node.h"
#include "support/BossAnswers.h"
#include "support/DungeonLayouts.h"
#include "support/UiBenchFolder.h"
#include "support/WindowStage.h"
#include "ui/FrameLayer.h"
#include "world/User2D.h"

namespace {

constexpr int kEntries = 1000;

// 1,000 entries of mixed contributions (many equal), the player's solo entry among them.
umbtest::Bytes RankingBody() {
    std::vector<umbtest::BossRankingEntry> entries;
    for (uint32_t n = 0; n < kEntries; ++n)
        entries.push_back({n % 3 == 0 ? 0 : n, (n * 7919u) % 500, static_cast<uint8_t>(1 + n % 2),
                           n == 777 ? "Aria" : "Player" + std::to_string(n)});
    return umbtest::FieldBossRankingBody(1000000, entries);
}

void BM_FieldBossRanking1000(benchmark::State& state) {
    umbtest::Bytes body = RankingBody();
    std::vector<stContributionInfo> entries;
    for (auto _ : state) {
        CAr ar(body.data(), static_cast<unsigned>(body.size()), 1);
        const unsigned total = ar.GetUnsigned();
        CWndFieldbossContribution::ReadEntries(ar, entries);
        const int own = CWndFieldbossContribution::FindOwnEntry(entries, 0, "Aria");
        benchmark::DoNotOptimize(total);
        benchmark::DoNotOptimize(own);
    }
    if (entries.size() != kEntries) state.SkipWithError("the ranking was not read whole");
}
BENCHMARK(BM_FieldBossRanking1000);

// The bound: the same bytes read by hand into plain records of the same fields, sorted and searched.
struct PlainEntry {
    int partyId = 0, contribution = 0, race = 0;
    std::string name;
};

void BM_PlainRanking1000(benchmark::State& state) {
    const umbtest::Bytes body = RankingBody();
    std::vector<PlainEntry> entries;
    for (auto _ : state) {
        const uint8_t* at = body.data();
        auto u32 = [&at] {
            uint32_t v = 0;
            std::memcpy(&v, at, 4);
            at += 4;
            return v;
        };
        const uint32_t total = u32();
        uint16_t count = 0;
        std::memcpy(&count, at, 2);
        at += 2;
        entries.resize(count);
        for (PlainEntry& entry : entries) {
            entry.partyId = static_cast<int>(u32());
            entry.contribution = u32();
            entry.race = *at++;
            const uint8_t length = *at++; // the names are short: one length byte
            entry.name.assign(reinterpret_cast<const char*>(at), length);
            at += length;
        }
        std::stable_sort(entries.begin(), entries.end(),
                         [](const PlainEntry& a, const PlainEntry& b) { return a.contribution > b.contribution; });
        const int party = 0;
        int own = -1;
        for (size_t j = 0; j < entries.size(); ++j)
            if ((entries[j].partyId == 0 && entries[j].name == "Aria") ||
                (entries[j].partyId != 0 && entries[j].partyId == party))
                own = static_cast<int>(j);
        benchmark::DoNotOptimize(total);
        benchmark::DoNotOptimize(own);
    }
}
BENCHMARK(BM_PlainRanking1000);

// Reported beside them: the panel's whole refresh, its 1,000 row windows built.
void BM_FieldBossRankingRows1000(benchmark::State& state) {
    umbtest::UiBenchFolder folder;
    for (const auto& [name, bytes] : umbtest::BuildWindowFiles(umbtest::FieldBossLayouts())) folder.Write(name, bytes);
    folder.Use();
    CUser2D player;
    player.SetName("Aria");
    player.ApplyActiveObj();
    plat::scene::Node* parent = plat::scene::Node::create();
    parent->retain();
    auto* panel = dynamic_cast<CWndFieldbossContribution*>(CFrameLayer::CreateByClassName("CWndFieldbossContribution"));
    if (!panel || !panel->InitializeFrame(parent, false, nullptr)) {
        state.SkipWithError("no ranking panel");
        parent->release();
        return;
    }
    umbtest::Bytes body = RankingBody();
    for (auto _ : state) {
        CAr ar(body.data(), static_cast<unsigned>(body.size()), 1);
        panel->UpdateData(ar);
        plat::core::PoolManager::drain();
    }
    panel->release();
    parent->release();
    CObj2D::ClearActiveObj();
    plat::core::PoolManager::drain();
}
BENCHMARK(BM_FieldBossRankingRows1000)->Unit(benchmark::kMillisecond);

} // namespace
