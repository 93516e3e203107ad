// The pet screens' per-frame and per-choice work, beside plain bounds:
// - one frame of a page of nine owned pet cards: each card advances its sprite-pack animation and sets
//   the frame on its colour-shader sprite in its clipping node (`BM_PetPageFrame`) - goal: at most 1.5
//   times the bound;
// - the bound makes the same nine animations and colour sprites on the same pack and does the same
//   nine advances and nine frame sets plainly (`BM_PlainNineFigures`);
// - an unowned pet's silhouette drawn again: the skeleton drawn into the RGBA render texture of the
//   view's size plus the margin that the view keeps, with its grey sprite, while the size stays
//   (`BM_PetSilhouette`) - goal: at most 1.2 times the bound;
// - the bound keeps one render texture of the same size and a sprite of it, and draws the same skeleton
//   into it (`BM_PlainRenderTexturePass`).
#include <benchmark/benchmark.h>

#include <vector>

#include "card_bounds.h"

#include "data/PropItem.h"
#include "features/PropPet.h"
#include "growth/PetCard.h"
#include "growth/PetManager.h"
#include "growth/PetTabs.h"
#include "platform/scene/node.h"
#include "support/PetLayouts.h"
#include "support/WindowStage.h"
#include "ui/FrameLayer.h"

namespace {

constexpr int kViewWidth = 300, kViewHeight = 240; // the info page's view in the sample layout

class PetBench : public cardbench::CardBench {
public:
    PetBench() {
        m_folder.Write("configure/proppet.dat", umbtest::PetTableFile());
        m_folder.Write("configure/propitem.dat", umbtest::PetItemFile(1));
        for (const auto& [name, bytes] : umbtest::BuildWindowFiles(umbtest::PetLayouts())) m_folder.Write(name, bytes);
        UseFolder();
        CPropItem::GetInstance()->SetFileName("configure/propitem.dat");
        CPropItem::GetInstance()->Load();
        CPropPet::GetInstance()->SetFileName("configure/proppet.dat");
        static_cast<CPropBase*>(CPropPet::GetInstance())->Load();
        m_player.SetUserId(4242);
        m_player.ApplyActiveObj();
        for (int id = 1; id <= 9; ++id) CPetManager::GetInstance()->UpdatePet(id, 2);
    }
    ~PetBench() { CPetManager::DestroyInstance(); }
};

void BM_PetPageFrame(benchmark::State& state) {
    PetBench bench;
    std::vector<PropPet*> pets;
    for (int id = 1; id <= 9; ++id) pets.push_back(CPropPet::GetInstance()->GetPetData(id));
    cardbench::PageFrame<CPanelPetCard>(state, bench.Parent(), pets);
}
BENCHMARK(BM_PetPageFrame)->Unit(benchmark::kMicrosecond);

void BM_PlainNineFigures(benchmark::State& state) {
    PetBench bench;
    cardbench::PlainNineFigures figures(bench.Parent(), bench.PackName());
    if (!figures.Ready(state)) return;
    for (auto _ : state) figures.AdvanceFigures();
    state.SetItemsProcessed(state.iterations() * 9);
}
BENCHMARK(BM_PlainNineFigures)->Unit(benchmark::kMicrosecond);

// The info page's view of an unowned pet (pet 40), shown once; each run draws its silhouette anew.
void BM_PetSilhouette(benchmark::State& state) {
    PetBench bench;
    cardbench::Silhouette<CTabPetListInfo>(state, bench.Parent(), "CTabPetListInfo", [](CTabPetListInfo* info) {
        info->SetPetInfo(CPropPet::GetInstance()->GetPetData(40));
    });
}
BENCHMARK(BM_PetSilhouette)->Unit(benchmark::kMicrosecond);

void BM_PlainRenderTexturePass(benchmark::State& state) {
    PetBench bench;
    cardbench::PlainRenderTexturePass pass(bench.Parent(), "spine/pet/1_pet", kViewWidth + 40, kViewHeight + 40, 1.0f);
    if (!pass.Ready(state)) return;
    for (auto _ : state) pass.DrawSkeletonPass();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlainRenderTexturePass)->Unit(benchmark::kMicrosecond);

} // namespace
