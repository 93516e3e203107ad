#pragma once
// What the pet and transform card benchmarks share: a page frame of nine cards, and the plain bounds
// (the same nine figure advances and frame sets; one render-texture pass of a skeleton).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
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
#include "ui/FrameLayer.h"
#include "ui/NodeHelper.h"
#include "support/PetFixtures.h"
#include "support/UiBenchFolder.h"
#include "world/User2D.h"

namespace cardbench {

constexpr float kFrame = 1.0f / 30;

// A benchmark's folder, player and parent node. A kind's bench writes its tables and layouts, then
// UseFolder() takes the folder with the card figure (the sprite catalogue's model 1) that pets and
// transform cards both show.
class CardBench {
public:
    CardBench() {
        m_parent = plat::scene::Node::create();
        m_parent->retain();
    }
    ~CardBench() {
        m_parent->release();
        plat::core::PoolManager::drain();
        CObj2D::ClearActiveObj();
    }
    plat::scene::Node* Parent() const { return m_parent; }
    const std::string& PackName() const { return m_pack; }

protected:
    void UseFolder() {
        m_folder.Write("configure/sprite.dat", umbtest::PetSpriteCatalogue());
        m_folder.Use();
        CModelManager2D::GetInstance()->SetFileName("configure/sprite.dat");
        CModelManager2D::GetInstance()->Load();
        m_pack = CModelManager2D::GetInstance()->MakeString(5, 1, 10, -1, -1);
        for (const auto& [name, bytes] : umbtest::PetFigureFiles(m_pack, 1)) m_folder.Write(name, bytes);
    }

    umbtest::UiBenchFolder m_folder;
    CUser2D m_player;

private:
    plat::scene::Node* m_parent = nullptr;
    std::string m_pack;
};

// One frame of nine list cards of the records: each card's update.
template <class Card, class Record>
void PageFrame(benchmark::State& state, plat::scene::Node* parent, const std::vector<Record*>& records) {
    std::vector<Card*> cards;
    for (Record* record : records) {
        Card* card = Card::create();
        if (!card || !card->InitializeFrame(parent, false, nullptr)) continue;
        card->SetData(record, Card::kModeList);
        cards.push_back(card);
    }
    if (cards.size() != 9 || !cards[0]->GetColorSprite()) {
        state.SkipWithError("the cards were not built");
        return;
    }
    for (auto _ : state)
        for (Card* card : cards) card->OnUpdate(kFrame);
    state.SetItemsProcessed(state.iterations() * 9);
}

// An info page of the class, shown once with an unowned card by `show(page)`; each run draws its
// silhouette anew.
template <class Page, class Show>
void Silhouette(benchmark::State& state, plat::scene::Node* parent, const char* pageClass, Show show) {
    auto* page = dynamic_cast<Page*>(CFrameLayer::CreateByClassName(pageClass));
    if (!page || !page->InitializeFrame(parent, false, nullptr)) {
        state.SkipWithError("the info page was not built");
        return;
    }
    show(page);
    if (!page->GetView().GetSilhouette()) {
        state.SkipWithError("no silhouette");
        return;
    }
    for (auto _ : state) page->GetView().RedrawSilhouette(page);
    state.SetItemsProcessed(state.iterations());
    page->release();
}

// Nine animations and colour sprites on the pack, advanced and their frames set plainly.
inline void PlainNineFigures(benchmark::State& state, plat::scene::Node* parent, const std::string& packName) {
    CSprPack* pack = CSprPack::Load(MakePathWithDir(PrefixPath::sprite, packName).c_str(), false, true);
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
        parent->addChild(figure);
        parent->addChild(sprite);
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

// One render texture of the size made, the skeleton (of the interface folder's files, at the scale)
// drawn into it, and released.
inline void PlainRenderTexturePass(benchmark::State& state, plat::scene::Node* parent, const std::string& skeletonBase,
                                   int width, int height, float scale) {
    plat::spine::SkeletonAnimation* skeleton = plat::spine::SkeletonAnimation::createWithJsonFile(
        MakePathWithDir(PrefixPath::gui, skeletonBase + ".json"), MakePathWithDir(PrefixPath::gui, skeletonBase + ".atlas"), 1.0f);
    if (!skeleton) {
        state.SkipWithError("no skeleton");
        return;
    }
    skeleton->setScale(scale);
    parent->addChild(skeleton);
    for (auto _ : state) {
        plat::scene::RenderTexture* target = plat::scene::RenderTexture::create(width, height);
        target->retain();
        target->beginWithClear(0, 0, 0, 0);
        skeleton->visit();
        target->end();
        if (plat::scene::Director* director = plat::scene::Director::peekInstance()) director->getRenderer()->render();
        target->release();
    }
    state.SetItemsProcessed(state.iterations());
}

} // namespace cardbench
