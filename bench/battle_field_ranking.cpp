// The battlefield's live top six over 500 players, as each 2742 answer refreshes it: the players sorted
// by score (equal scores in the order received) and the six rows' 30 labels and name colours written
// (CWndBattleFieldRanking::SetRankWithSort); beside a plain std::stable_sort of plain records of the
// same players and the same 30 texts and colours set on engine labels.
// Goal: at most 1.5 times the plain code.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "controls/LabelControl.h"
#include "platform/core/ref.h"
#include "platform/scene/node.h"
#include "pvp/WndBattleFieldRanking.h"
#include "support/UiBenchFolder.h"
#include "support/WindowStage.h"
#include "ui/LangManager.h"

#include "plain_text.h"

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
                ranking.controls.push_back(umbtest::Control(
                    static_cast<int16_t>(CWndBattleFieldRanking::kLabels[row][k]), 4, static_cast<int16_t>(10 + 55 * k),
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

// The bound: the same copy of plain records of the players, a plain stable sort by score, and the same
// 30 texts and name colours written into engine labels of the window's font.
struct PlainFieldUser {
    unsigned long long id = 0;
    int state = 0, tally1 = 0, rank = 0, prevRank = 0, side = 0, win = 0, lose = 0, tally2 = 0, tally3 = 0, tally4 = 0;
    int score = 0, level = 0;
    std::string name;
};

void BM_PlainRankSort500(benchmark::State& state) {
    RankingStage stage;
    if (!stage.panel) return state.SkipWithError("no ranking window");
    const tagFONTDATA* fontData = CLangManager::GetInstance()->GetCurrentFontData(1);
    const std::string font = fontData ? fontData->m_strFile : "";
    plat::scene::Node* window = plat::scene::Node::create();
    window->retain();
    constexpr int kRows = CWndBattleFieldRanking::kRows; // the rows the window shows
    plat::scene::Label* labels[kRows][5];
    for (auto& row : labels)
        for (plat::scene::Label*& label : row) window->addChild(label = benchplain::MakeLabel("", font, 16, 50));
    std::vector<PlainFieldUser> received;
    for (const BattleFieldUser& p : Players()) {
        PlainFieldUser& u = received.emplace_back();
        u.name = p.m_strName, u.score = p.m_nScore, u.side = p.m_nSide, u.state = p.m_nState;
        u.tally1 = p.m_nTally1, u.tally3 = p.m_nTally3, u.tally4 = p.m_nTally4;
    }
    std::vector<PlainFieldUser> players;
    for (auto _ : state) {
        players = received;
        std::stable_sort(players.begin(), players.end(),
                         [](const PlainFieldUser& a, const PlainFieldUser& b) { return a.score > b.score; });
        for (int row = 0; row < kRows; ++row) {
            const PlainFieldUser& p = players[static_cast<size_t>(row)];
            labels[row][0]->setString(std::to_string(row + 1));
            labels[row][1]->setString(p.name);
            labels[row][2]->setString(std::to_string(p.tally1));
            labels[row][3]->setString(std::to_string(p.tally4));
            labels[row][4]->setString(std::to_string(p.tally3));
            labels[row][1]->setColor(p.state == 0 || p.state == 2 ? plat::core::Color3B(150, 150, 150)
                                     : p.side == 2                ? plat::core::Color3B(0, 0, 255)
                                                                  : plat::core::Color3B(255, 0, 0));
        }
        benchmark::DoNotOptimize(players.data());
    }
    window->release();
}
BENCHMARK(BM_PlainRankSort500);

} // namespace
