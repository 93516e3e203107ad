// The battlefield's live top six over 500 players, as each 2742 answer refreshes it: the players sorted
// by score (equal scores in the order received) and the six rows' 30 labels and name colours written
// (CWndBattleFieldRanking::SetRankWithSort); beside a plain std::stable_sort of the same records and
// the same 30 labels and colours set directly.
// Goal: at most 1.5 times the plain code.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/ref.h"
#include "platform/scene/node.h"
#include "pvp/WndBattleFieldRanking.h"
#include "support/UiBenchFolder.h"
#include "support/WindowStage.h"
#include "ui/controls/LabelControl.h"

namespace {

constexpr int kPlayers = 500;

std::vector<BattleFieldUser> Players() {
    std::vector<BattleFieldUser> players(kPlayers);
    for (int n = 0; n < kPlayers; ++n) {
        BattleFieldUser& p = players[static_cast<size_t>(n)];
        p.m_strName = "Player" + std::to_string(n);
        p.m_nScore = (n * 7919) % 97; // many equal scores
        p.m_nSide = 1 + n % 2;
        p.m_nState = n % 5 == 0 ? 0 : 1;
        p.m_nTally1 = n, p.m_nTally3 = n * 3, p.m_nTally4 = n * 4;
    }
    return players;
}

// The live ranking window of a layout with its 30 labels, made as the field menu makes it.
struct RankingStage {
    umbtest::UiBenchFolder folder;
    plat::scene::Node* parent = nullptr;
    CWndBattleFieldRanking* panel = nullptr;

    RankingStage() {
        umbtest::UiWindow ranking;
        ranking.id = 1095, ranking.width = 300, ranking.height = 200;
        for (int row = 0; row < CWndBattleFieldRanking::kRows; ++row)
            for (int k = 0; k < 5; ++k)
                ranking.controls.push_back(umbtest::Control(static_cast<int16_t>(CWndBattleFieldRanking::kLabels[row][k]), 4,
                                                            static_cast<int16_t>(10 + 55 * k),
                                                            static_cast<int16_t>(10 + 30 * row), 50, 20, "", ""));
        for (const auto& [name, bytes] : umbtest::BuildWindowFiles({ranking})) folder.Write(name, bytes);
        folder.Use();
        parent = plat::scene::Node::create();
        parent->retain();
        panel = dynamic_cast<CWndBattleFieldRanking*>(CFrameLayer::CreateByClassName("CWndBattleFieldRanking"));
        if (panel && !panel->InitializeFrame(parent, false, nullptr)) panel = nullptr;
    }
    ~RankingStage() {
        if (panel) panel->release();
        parent->release();
        plat::core::PoolManager::drain();
    }
};

void BM_BattleFieldRankWithSort500(benchmark::State& state) {
    RankingStage stage;
    if (!stage.panel) return state.SkipWithError("no ranking window");
    const std::vector<BattleFieldUser> received = Players();
    std::vector<BattleFieldUser> players;
    for (auto _ : state) {
        players = received;
        stage.panel->SetRankWithSort(players);
        benchmark::DoNotOptimize(players.data());
    }
    if (stage.panel->GetRow(0).pName->GetString() != players[0].m_strName) state.SkipWithError("the rows were not set");
}
BENCHMARK(BM_BattleFieldRankWithSort500);

// The bound: the same copy, a plain stable sort and the same labels and colours set directly.
void BM_PlainRankSort500(benchmark::State& state) {
    RankingStage stage;
    if (!stage.panel) return state.SkipWithError("no ranking window");
    CLabelControl* labels[CWndBattleFieldRanking::kRows][5];
    for (int row = 0; row < CWndBattleFieldRanking::kRows; ++row)
        for (int k = 0; k < 5; ++k)
            labels[row][k] = dynamic_cast<CLabelControl*>(
                stage.panel->GetControlAt(static_cast<unsigned>(CWndBattleFieldRanking::kLabels[row][k])));
    const std::vector<BattleFieldUser> received = Players();
    std::vector<BattleFieldUser> players;
    for (auto _ : state) {
        players = received;
        std::stable_sort(players.begin(), players.end(),
                         [](const BattleFieldUser& a, const BattleFieldUser& b) { return a.m_nScore > b.m_nScore; });
        for (int row = 0; row < CWndBattleFieldRanking::kRows; ++row) {
            const BattleFieldUser& p = players[static_cast<size_t>(row)];
            labels[row][0]->SetString(std::to_string(row + 1));
            labels[row][1]->SetString(p.m_strName);
            labels[row][2]->SetString(std::to_string(p.m_nTally1));
            labels[row][3]->SetString(std::to_string(p.m_nTally4));
            labels[row][4]->SetString(std::to_string(p.m_nTally3));
            labels[row][1]->SetColor(p.m_nState == 1 ? (p.m_nSide == 2 ? plat::core::Color3B(0, 0, 255)
                                                                       : plat::core::Color3B(255, 0, 0))
                                                     : plat::core::Color3B(150, 150, 150));
        }
        benchmark::DoNotOptimize(players.data());
    }
}
BENCHMARK(BM_PlainRankSort500);

} // namespace
