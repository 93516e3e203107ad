// The pet screens' per-frame and per-choice work, beside plain bounds:
// - one frame of a page of nine owned pet cards: each card advances its sprite-pack animation and sets
//   the frame on its colour-shader sprite in its clipping node (`BM_PetPageFrame`) - goal: at most 1.5
//   times the bound;
// - the bound makes the same nine animations and colour sprites on the same pack and does the same
//   nine advances and nine frame sets plainly (`BM_PlainNineFigures`);
// - an unowned pet's silhouette: an RGBA render texture of the view's size plus the margin made, the
//   skeleton drawn into it and the texture released (`BM_PetSilhouette`) - goal: at most 1.2 times the
//   bound;
// - the bound makes one render texture of the same size, draws the same skeleton into it and releases
//   it (`BM_PlainRenderTexturePass`).
#include <benchmark/benchmark.h>

#include <vector>

#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "data/PropItem.h"
#include "data/features/PropPet.h"
#include "growth/PetCard.h"
#include "growth/PetManager.h"
#include "growth/PetTabs.h"
#include "platform/core/ref.h"
#include "platform/scene/director.h"
#include "platform/scene/node.h"
#include "platform/scene/render_texture.h"
#include "platform/scene/renderer.h"
#include "platform/spine/skeleton_animation.h"
#include "render/AniSpritePack.h"
#include "render/ModelManager2D.h"
#include "render/ShaderSprite.h"
#include "resource/SprPack.h"
#include "support/PetFixtures.h"
#include "support/PetLayouts.h"
#include "support/SpriteDatWriter.h"
#include "support/UiBenchFolder.h"
#include "support/WindowStage.h"
#include "ui/FrameLayer.h"
#include "ui/NodeHelper.h"
#include "world/User2D.h"

namespace {

constexpr float kFrame = 1.0f / 30;
constexpr int kViewWidth = 300, kViewHeight = 240; // the info page's view in the sample layout

class PetBench {
public:
    PetBench() {
        m_folder.Write("configure/sprite.dat", umbtest::PetSpriteCatalogue());
        m_folder.Write("configure/proppet.dat", umbtest::PetTableFile());
        m_folder.Write("configure/propitem.dat", umbtest::PetItemFile(1));
        for (const auto& [name, bytes] : umbtest::BuildWindowFiles(umbtest::PetLayouts())) m_folder.Write(name, bytes);
        m_folder.Use();
        CModelManager2D::GetInstance()->SetFileName("configure/sprite.dat");
        CModelManager2D::GetInstance()->Load();
        m_pack = CModelManager2D::GetInstance()->MakeString(5, 1, 10, -1, -1);
        for (const auto& [name, bytes] : umbtest::PetFigureFiles(m_pack, 1)) m_folder.Write(name, bytes);
        CPropItem::GetInstance()->SetFileName("configure/propitem.dat");
        CPropItem::GetInstance()->Load();
        CPropPet::GetInstance()->SetFileName("configure/proppet.dat");
        static_cast<CPropBase*>(CPropPet::GetInstance())->Load();
        m_player.SetUserId(4242);
        m_player.ApplyActiveObj();
        for (int id = 1; id <= 9; ++id) CPetManager::GetInstance()->UpdatePet(id, 2);
        m_parent = plat::scene::Node::create();
        m_parent->retain();
    }
    ~PetBench() {
        m_parent->release();
        CPetManager::DestroyInstance();
        plat::core::PoolManager::drain();
        CObj2D::ClearActiveObj();
    }
    plat::scene::Node* Parent() const { return m_parent; }
    const std::string& PackName() const { return m_pack; }

private:
    umbtest::UiBenchFolder m_folder;
    CUser2D m_player;
    plat::scene::Node* m_parent = nullptr;
    std::string m_pack;
};

void BM_PetPageFrame(benchmark::State& state) {
    PetBench bench;
    std::vector<CPanelPetCard*> cards;
    for (int id = 1; id <= 9; ++id) {
        CPanelPetCard* card = CPanelPetCard::create();
        if (!card || !card->InitializeFrame(bench.Parent(), false, nullptr)) continue;
        card->SetData(CPropPet::GetInstance()->GetPetData(id), CPanelPetCard::kModeList);
        cards.push_back(card);
    }
    if (cards.size() != 9 || !cards[0]->GetColorSprite()) {
        state.SkipWithError("the cards were not built");
        return;
    }
    for (auto _ : state)
        for (CPanelPetCard* card : cards) card->OnUpdate(kFrame);
    state.SetItemsProcessed(state.iterations() * 9);
}
BENCHMARK(BM_PetPageFrame)->Unit(benchmark::kMicrosecond);

void BM_PlainNineFigures(benchmark::State& state) {
    PetBench bench;
    CSprPack* pack = CSprPack::Load(MakePathWithDir(PrefixPath::sprite, bench.PackName()).c_str(), false, true);
    if (!pack) {
        state.SkipWithError("no pack");
        return;
    }
    pack->autorelease();
    std::vector<CAniSpritePack*> figures;
    std::vector<CShaderSpriteColor*> sprites;
    for (int i = 0; i < 9; ++i) {
        CAniSpritePack* figure = CAniSpritePack::CreateWithSprPack(pack, 0, true, false, true);
        CShaderSpriteColor* sprite = CShaderSpriteCreator<CShaderSpriteColor>::createSpriteWithTexture(pack->GetTexture(), 0);
        if (!figure || !sprite) continue;
        figure->SetSectionWithFrame(5, 0);
        figure->SetStatus(true);
        bench.Parent()->addChild(figure);
        bench.Parent()->addChild(sprite);
        figures.push_back(figure);
        sprites.push_back(sprite);
    }
    for (auto _ : state)
        for (size_t i = 0; i < figures.size(); ++i) {
            figures[i]->OnUpdate(kFrame);
            ApplyTextureWithSprPack(sprites[i], pack, figures[i]->GetSprite(), figures[i]->getScale());
            sprites[i]->setPosition(figures[i]->getPosition());
        }
    state.SetItemsProcessed(state.iterations() * 9);
}
BENCHMARK(BM_PlainNineFigures)->Unit(benchmark::kMicrosecond);

// The info page's view of an unowned pet (pet 40), shown once; each run draws its silhouette anew.
void BM_PetSilhouette(benchmark::State& state) {
    PetBench bench;
    auto* page = dynamic_cast<CFrameLayer*>(CFrameLayer::CreateByClassName("CTabPetListInfo"));
    if (!page || !page->InitializeFrame(bench.Parent(), false, nullptr)) {
        state.SkipWithError("the info page was not built");
        return;
    }
    auto* info = static_cast<CTabPetListInfo*>(page);
    info->SetPetInfo(CPropPet::GetInstance()->GetPetData(40));
    if (!info->GetView().GetSilhouette()) {
        state.SkipWithError("no silhouette");
        return;
    }
    for (auto _ : state) info->GetView().RedrawSilhouette(info);
    state.SetItemsProcessed(state.iterations());
    page->release();
}
BENCHMARK(BM_PetSilhouette)->Unit(benchmark::kMicrosecond);

void BM_PlainRenderTexturePass(benchmark::State& state) {
    PetBench bench;
    plat::spine::SkeletonAnimation* skeleton = plat::spine::SkeletonAnimation::createWithJsonFile(
        MakePathWithDir(PrefixPath::gui, "spine/pet/1_pet.json"), MakePathWithDir(PrefixPath::gui, "spine/pet/1_pet.atlas"), 1.0f);
    if (!skeleton) {
        state.SkipWithError("no skeleton");
        return;
    }
    bench.Parent()->addChild(skeleton);
    for (auto _ : state) {
        plat::scene::RenderTexture* target = plat::scene::RenderTexture::create(kViewWidth + 40, kViewHeight + 40);
        target->retain();
        target->beginWithClear(0, 0, 0, 0);
        skeleton->visit();
        target->end();
        if (plat::scene::Director* director = plat::scene::Director::peekInstance()) director->getRenderer()->render();
        target->release();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlainRenderTexturePass)->Unit(benchmark::kMicrosecond);

} // namespace
