// One frame of 500 shader sprites (the colour program, each with its own tint, half of them flashing)
// recorded through their custom render commands (goal: under 2 us a draw, with no uniform looked up
// by name in the frame), beside the same frame of 500 plain sprites of the same texture, which stay
// in the engine's batched drawing.
#include <benchmark/benchmark.h>

#include "platform/core/ref.h"
#include "platform/gfx/texture2d.h"
#include "platform/scene/director.h"
#include "platform/scene/renderer.h"
#include "platform/scene/scene.h"
#include "platform/scene/sprite.h"
#include "render/ShaderSprite.h"
#include "support/Golden.h"

namespace {

constexpr int kSprites = 500;

plat::scene::Node* MakeShader(plat::gfx::Texture2D* texture, int i) {
    CShaderSpriteColor* s = CShaderSpriteCreator<CShaderSpriteColor>::createSpriteWithTexture(texture, 1);
    s->SetOriginColor(plat::core::Color3B(static_cast<uint8_t>(i), 128, 64));
    s->m_nOutlineColorIndex = i % 3;
    return s;
}

plat::scene::Node* MakePlain(plat::gfx::Texture2D* texture, int) {
    return plat::scene::Sprite::createWithTexture(texture);
}

template <class Make> void RunFrames(benchmark::State& state, Make make, bool flash) {
    plat::scene::Director* director = plat::scene::Director::getInstance();
    CShaderSprite::CreateCustomShader();
    plat::gfx::Texture2D* texture =
        umbtest::paintedTexture(32, 32, [](int x, int y) { return plat::core::Color4B(x * 8, y * 8, 0, 255); });
    plat::scene::Scene* scene = plat::scene::Scene::create();
    for (int i = 0; i < kSprites; ++i) {
        plat::scene::Node* node = make(texture, i);
        node->setPosition(static_cast<float>(i % 40) * 32, static_cast<float>(i / 40) * 32);
        scene->addChild(node);
    }
    director->runWithScene(scene);
    director->mainLoop(0);
    plat::core::PoolManager::drain();
    plat::scene::Renderer* renderer = director->getRenderer();
    int frame = 0;
    for (auto _ : state) {
        // Every fourth frame half the sprites are hit: their flash runs in the next four draws.
        if (flash && frame++ % 4 == 0)
            for (size_t i = 0; i < scene->getChildren().size(); i += 2)
                static_cast<CShaderSpriteColor*>(scene->getChildren()[i])->SetHitEffect();
        renderer->clear();
        scene->visit(renderer, plat::scene::AffineTransform::identity(), 0);
        renderer->finish();
        benchmark::DoNotOptimize(renderer->drawList().data());
    }
    if (renderer->drawList().size() != kSprites) state.SkipWithError("not every sprite was drawn");
    state.SetItemsProcessed(state.iterations() * kSprites);
    state.counters["us_per_draw"] = benchmark::Counter(static_cast<double>(kSprites) * 1e-6,
                                                       benchmark::Counter::kIsIterationInvariantRate |
                                                           benchmark::Counter::kInvert);
    plat::scene::Director::destroyInstance();
    texture->release();
    plat::core::PoolManager::drain();
}

void BM_ShaderSpriteFrame(benchmark::State& state) {
    RunFrames(state, MakeShader, true);
}

void BM_PlainSpriteFrame(benchmark::State& state) {
    RunFrames(state, MakePlain, false);
}

} // namespace

BENCHMARK(BM_ShaderSpriteFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainSpriteFrame)->Unit(benchmark::kMicrosecond);
