#pragma once
// What the pet and transform card benchmarks share: a page frame of nine cards, and the plain bounds
// (the same nine figure advances and frame sets with engine sprites; one render-texture pass of a
// skeleton).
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
#include "platform/scene/sprite.h"
#include "platform/spine/skeleton_animation.h"
#include "render/ModelManager2D.h"
#include "render/ShaderSprite.h"
#include "resource/SprPack.h"
#include "support/PetFixtures.h"
#include "support/UiBenchFolder.h"
#include "ui/FrameLayer.h"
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
// silhouette anew and ends as a frame does, the autorelease pool drained (what the run let go is
// freed in it, not piled up over the whole loop).
template <class Page, class Show>
void Silhouette(benchmark::State& state, plat::scene::Node* parent, const char* pageClass, Show show) {
    // The shader sprites' programs, as the launch makes them: without its program the grey silhouette
    // only logs that it has none.
    CShaderSprite::CreateCustomShader();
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
    for (auto _ : state) {
        page->GetView().RedrawSilhouette(page);
        plat::core::PoolManager::drain();
    }
    state.SetItemsProcessed(state.iterations());
    page->release();
}

// The bound of the page's frame: nine figures written plainly with engine sprites. The pack's section's
// frames read once before the timing (each frame's part of the sheet, anchor, flip and turn) with the
// sheet and its frame rate; per figure and frame its frame position advanced by the rate and looped in
// the section, its own sprite set to the frame shown when that changes, and its colour sprite set to it
// (sheet, part, anchor, scale, blend, flips, turn) and placed on the figure. (The bound sets the colour
// sprite on every frame; a card sets its own only when its frame, sheet, scale or place changed.)
class PlainNineFigures {
public:
    PlainNineFigures(plat::scene::Node* parent, const std::string& packName) {
        CSprPack* pack = CSprPack::Load(MakePathWithDir(PrefixPath::sprite, packName).c_str(), false, true);
        if (!pack) {
            m_error = "no pack";
            return;
        }
        pack->autorelease();
        const SprSection* section = pack->GetSection(5);
        if (!section || section->wFrameCount == 0) {
            m_error = "no section 5";
            return;
        }
        for (int i = section->wFirstFrame; i < section->wFirstFrame + section->wFrameCount; ++i) {
            const CSprite* frame = pack->GetAt(i);
            m_frames.push_back({frame->GetTextureRect(), frame->GetAnchor(), frame->IsFlipX(),
                                frame->GetOrgSpr() && frame->GetOrgSpr()->IsRotated()});
        }
        m_sheet = pack->GetTexture();
        m_blend =
            pack->GetCheckAt(0) ? pack->GetCheckAt(0)->GetBlendFunc() : plat::scene::BlendFunc::ALPHA_PREMULTIPLIED;
        m_step = pack->GetFramePer(kFrame);
        for (int i = 0; i < 9; ++i) {
            Figure f{plat::scene::Sprite::createWithTexture(m_sheet, m_frames[0].rect),
                     plat::scene::Sprite::createWithTexture(m_sheet), 0, 0};
            parent->addChild(f.figure);
            parent->addChild(f.colour);
            m_figures.push_back(f);
        }
    }
    bool Ready(benchmark::State& state) const {
        if (m_error) state.SkipWithError(m_error);
        return !m_error;
    }
    // One frame of the nine figures.
    void AdvanceFigures() {
        const float count = static_cast<float>(m_frames.size());
        for (Figure& f : m_figures) {
            f.position += m_step;
            if (f.position >= count) f.position -= count;
            const int index = static_cast<int>(f.position);
            const FrameRecord& frame = m_frames[static_cast<size_t>(index)];
            if (index != f.shown) {
                f.shown = index;
                f.figure->setTextureRect(frame.rect);
                f.figure->setAnchorPoint(frame.anchor);
            }
            plat::scene::Sprite* c = f.colour;
            if (!c->isVisible()) continue;
            c->setTexture(m_sheet);
            c->setTextureRect(frame.rect);
            c->setAnchorPoint(frame.anchor);
            c->setScale(f.figure->getScale());
            c->setBlendFunc(m_blend);
            c->setFlippedX(frame.rotated ? false : frame.flip);
            c->setFlippedY(frame.rotated ? frame.flip : false);
            c->setRotation(frame.rotated ? -90.0f : 0.0f);
            c->setPosition(f.figure->getPosition());
        }
    }

private:
    struct FrameRecord {
        plat::core::Rect rect;
        plat::core::Vec2 anchor;
        bool flip, rotated;
    };
    struct Figure {
        plat::scene::Sprite* figure;
        plat::scene::Sprite* colour;
        float position;
        int shown;
    };
    const char* m_error = nullptr;
    std::vector<FrameRecord> m_frames;
    std::vector<Figure> m_figures;
    plat::gfx::Texture2D* m_sheet = nullptr;
    plat::scene::BlendFunc m_blend{};
    float m_step = 0;
};

// The bound of the silhouette: the path keeps its render texture and the sprite showing it while the
// size stays, so one render texture of the size and a sprite of its texture (on the parent) are made
// before the timing, as the path's first draw makes its own. Each run does what the path's redraw must:
// the skeleton (of the interface folder's files, at the scale) placed at the texture's middle and shown,
// the texture cleared, the skeleton drawn into it, the renderer run at once, the skeleton hidden; then
// the pool drained as the path's run is.
class PlainRenderTexturePass {
public:
    PlainRenderTexturePass(plat::scene::Node* parent, const std::string& skeletonBase, int width, int height,
                           float scale)
        : m_width(width) {
        m_skeleton = plat::spine::SkeletonAnimation::createWithJsonFile(
            MakePathWithDir(PrefixPath::gui, skeletonBase + ".json"),
            MakePathWithDir(PrefixPath::gui, skeletonBase + ".atlas"), 1.0f);
        if (!m_skeleton) return;
        m_skeleton->setScale(scale);
        parent->addChild(m_skeleton);
        m_target = plat::scene::RenderTexture::create(width, height);
        if (!m_target) return;
        m_target->retain();
        if (plat::scene::Sprite* picture = plat::scene::Sprite::createWithTexture(m_target->getTexture())) {
            picture->setFlippedY(true);
            parent->addChild(picture, 1);
        }
    }
    ~PlainRenderTexturePass() {
        if (m_target) m_target->release();
    }
    PlainRenderTexturePass(const PlainRenderTexturePass&) = delete;
    PlainRenderTexturePass& operator=(const PlainRenderTexturePass&) = delete;
    bool Ready(benchmark::State& state) const {
        if (!m_skeleton || !m_target) state.SkipWithError("no skeleton or render texture");
        return m_skeleton && m_target;
    }
    void DrawSkeletonPass() {
        m_skeleton->setPositionX(static_cast<float>(m_width) / 2);
        m_skeleton->setVisible(true);
        m_target->beginWithClear(0, 0, 0, 0);
        m_skeleton->visit();
        m_target->end();
        if (plat::scene::Director* director = plat::scene::Director::peekInstance()) director->getRenderer()->render();
        m_skeleton->setVisible(false);
        plat::core::PoolManager::drain();
    }

private:
    plat::spine::SkeletonAnimation* m_skeleton = nullptr;
    plat::scene::RenderTexture* m_target = nullptr;
    int m_width;
};

} // namespace cardbench
