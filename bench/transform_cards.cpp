// The transform screens' per-frame and per-choice work, beside plain bounds:
// - one frame of a page of nine owned transform cards: each card advances its sprite-pack animation and
//   sets the frame on its colour-shader sprite in its clipping node (`BM_TransformPageFrame`) - goal: at
//   most 1.5 times the bound;
// - the bound makes the same nine animations and colour sprites on the same pack and does the same
//   nine advances and nine frame sets plainly (`BM_PlainNineTransformFigures`);
// - an unowned card's silhouette on the info page drawn again: the card's skeleton drawn into the RGBA
//   render texture of the view's size plus the page's margin that the view keeps, with its grey sprite,
//   while the size stays (`BM_TransformSilhouette`) - goal: at most 1.2 times the bound;
// - the bound keeps one render texture of the same size and a sprite of it, and draws the same skeleton
//   at the same scale into it (`BM_PlainTransformRenderTexturePass`).
#include <benchmark/benchmark.h>

#include <vector>

#include "card_bounds.h"

#include "features/PropTransform.h"
#include "growth/TransForm.h"
#include "growth/TransformCard.h"
#include "growth/TransformWindow.h"
#include "support/TransformFixtures.h"
#include "support/WindowStage.h"
#include "ui/FrameLayer.h"

namespace {

// The info page's view in the fixture layout, the page's silhouette margin and skeleton scale.
constexpr int kViewWidth = 300, kViewHeight = 240, kMargin = 50;
constexpr float kScale = 0.66f;
// Nine cards of the player's race (1), every grade.
constexpr int kPageCards[9] = {1, 2, 3, 5, 6, 7, 8, 9, 10};
constexpr int kUnownedCard = 11;

class TransformBench : public cardbench::CardBench {
public:
    TransformBench() {
        m_folder.Write("configure/proptransform.dat", umbtest::TransformTableFile());
        for (const auto& [name, bytes] : umbtest::BuildWindowFiles(umbtest::TransformLayouts()))
            m_folder.Write(name, bytes);
        for (const auto& [name, bytes] : umbtest::TransformFigureFiles()) m_folder.Write(name, bytes);
        UseFolder();
        CPropTransform::GetInstance()->SetFileName("configure/proptransform.dat");
        static_cast<CPropBase*>(CPropTransform::GetInstance())->Load();
        m_player.SetUserId(4343);
        m_player.SetRace(1);
        m_player.SetClass(3);
        m_player.ApplyActiveObj();
        for (int id : kPageCards) CTransForm::GetInstance()->SetCountTransForm(id, 2);
    }
    ~TransformBench() { CTransForm::DestroyInstance(); }
};

void BM_TransformPageFrame(benchmark::State& state) {
    TransformBench bench;
    std::vector<PropTransform*> records;
    for (int id : kPageCards) records.push_back(CPropTransform::GetInstance()->GetAt(id));
    cardbench::PageFrame<CPanelTransformCard>(state, bench.Parent(), records);
}
BENCHMARK(BM_TransformPageFrame)->Unit(benchmark::kMicrosecond);

void BM_PlainNineTransformFigures(benchmark::State& state) {
    TransformBench bench;
    cardbench::PlainNineFigures figures(bench.Parent(), bench.PackName());
    if (!figures.Ready(state)) return;
    for (auto _ : state) figures.AdvanceFigures();
    state.SetItemsProcessed(state.iterations() * 9);
}
BENCHMARK(BM_PlainNineTransformFigures)->Unit(benchmark::kMicrosecond);

// The info page's view of an unowned card, shown once; each run draws its silhouette anew.
void BM_TransformSilhouette(benchmark::State& state) {
    TransformBench bench;
    cardbench::Silhouette<CTabTransformListInfo>(
        state, bench.Parent(), "CTabTransformListInfo", [](CTabTransformListInfo* info) {
            info->SetTransformInfo(CPropTransform::GetInstance()->GetAt(kUnownedCard));
        });
}
BENCHMARK(BM_TransformSilhouette)->Unit(benchmark::kMicrosecond);

void BM_PlainTransformRenderTexturePass(benchmark::State& state) {
    TransformBench bench;
    cardbench::PlainRenderTexturePass pass(bench.Parent(), "spine/tran/1_tran", kViewWidth + 2 * kMargin,
                                           kViewHeight + 2 * kMargin, kScale);
    if (!pass.Ready(state)) return;
    for (auto _ : state) pass.DrawSkeletonPass();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlainTransformRenderTexturePass)->Unit(benchmark::kMicrosecond);

} // namespace
