// The particle renderers and nodes on the recording renderer.
//
// BM_QuadRendererBudget: the quad renderer's draw of the kit's full 2,048-quad budget (8,192 kit
// vertices of 24 bytes, four emitters of 512 quads, each converted into the 36-byte layout, its indices
// copied, both uploaded and one mesh command recorded), beside BM_MemcpyConvertBudget: a plain loop
// that copies and converts the same 8,192 vertices into the same layout. Goal: at most 2 times the loop.
//
// BM_FiftyNodesFrame: one frame of 50 particle nodes (an emitter of 20 quads each): the kit's frame,
// the nodes' updates and their draw through the binding into the recording renderer. Goal: under 1 ms.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/core/ref.h"
#include "platform/files/file_utils.h"
#include "platform/scene/camera.h"
#include "platform/scene/director.h"
#include "platform/scene/renderer.h"
#include "app/shell/FRKParticle3DRender.h"
#include "app/shell/FRKParticleNode3D.h"
#include "app/shell/FrkISDK.h"
#include "support/TempDir.h"

namespace {

constexpr int kQuads = 2048;
constexpr int kEmitters = 4;
constexpr int kPerEmitter = kQuads / kEmitters * 4; // vertices

std::vector<uint8_t> KitVertices() {
    std::vector<uint8_t> bytes(static_cast<size_t>(kQuads) * 4 * 24);
    for (int i = 0; i < kQuads * 4; ++i) {
        const float xyz[3] = {static_cast<float>(i % 1280), static_cast<float>(i % 720), 0}, uv[2] = {0, 1};
        const uint32_t colour = 0x80000000u | static_cast<uint32_t>(i & 0xFFFFFF);
        std::memcpy(&bytes[static_cast<size_t>(i) * 24], xyz, 12);
        std::memcpy(&bytes[static_cast<size_t>(i) * 24 + 12], &colour, 4);
        std::memcpy(&bytes[static_cast<size_t>(i) * 24 + 16], uv, 8);
    }
    return bytes;
}

std::vector<uint16_t> QuadIndices() {
    std::vector<uint16_t> indices;
    for (int a = 0; a < kPerEmitter; a += 4)
        for (int k : {0, 0, 1, 2, 3, 3}) indices.push_back(static_cast<uint16_t>(a + k));
    return indices;
}

void BM_QuadRendererBudget(benchmark::State& state) {
    plat::scene::Director::getInstance();
    const std::vector<uint8_t> kit = KitVertices();
    const std::vector<uint16_t> indices = QuadIndices();
    std::vector<FRKParticle3DQuadRender*> renderers;
    for (int e = 0; e < kEmitters; ++e) renderers.push_back(FRKParticle3DQuadRender::create(""));
    plat::scene::Renderer recorder;
    for (auto _ : state) {
        recorder.clear();
        for (int e = 0; e < kEmitters; ++e)
            renderers[static_cast<size_t>(e)]->render(&recorder, plat::scene::Mat4(), kit.data(), e * kPerEmitter,
                                                      kPerEmitter, indices.data(), static_cast<int>(indices.size()),
                                                      nullptr, plat::scene::BlendFunc::ADDITIVE);
        benchmark::DoNotOptimize(recorder.drawList().data());
    }
    if (recorder.drawList().size() != kEmitters) state.SkipWithError("the emitters were not all drawn");
    recorder.clear();
    for (FRKParticle3DQuadRender* r : renderers) r->release();
    plat::core::PoolManager::drain();
    plat::scene::Director::destroyInstance();
    state.SetItemsProcessed(state.iterations() * kQuads * 4);
}
BENCHMARK(BM_QuadRendererBudget);

void BM_MemcpyConvertBudget(benchmark::State& state) {
    const std::vector<uint8_t> kit = KitVertices();
    const std::vector<uint16_t> indices = QuadIndices();
    std::vector<posuvcolor> out(static_cast<size_t>(kQuads) * 4);
    std::vector<uint16_t> outIndices(indices.size() * kEmitters);
    for (auto _ : state) {
        const uint8_t* in = kit.data();
        for (posuvcolor& v : out) {
            uint32_t colour;
            std::memcpy(&v.x, in, 12);
            std::memcpy(&colour, in + 12, 4);
            std::memcpy(&v.u, in + 16, 8);
            v.r = static_cast<float>(colour & 0xFF) / 255.0f;
            v.g = static_cast<float>(colour >> 8 & 0xFF) / 255.0f;
            v.b = static_cast<float>(colour >> 16 & 0xFF) / 255.0f;
            v.a = static_cast<float>(colour >> 24) / 255.0f;
            in += 24;
        }
        for (int e = 0; e < kEmitters; ++e)
            std::memcpy(outIndices.data() + static_cast<size_t>(e) * indices.size(), indices.data(), indices.size() * 2);
        benchmark::DoNotOptimize(out.data());
        benchmark::DoNotOptimize(outIndices.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kQuads * 4);
}
BENCHMARK(BM_MemcpyConvertBudget);

void BM_FiftyNodesFrame(benchmark::State& state) {
    umbtest::TempDir dir;
    plat::files::FileUtils::getInstance()->setResourceRoot(dir.path());
    dir.write("fx/glow.psb", "emitter glow\nburst 20\nrate 20\nmax 20\nlife 1000\nposition 0 0 0 40 40 0\nsize 12\n");
    plat::scene::Director* director = plat::scene::Director::getInstance();
    FrkISDK::GetInstance()->Reset();
    plat::scene::Node* root = plat::scene::Node::create();
    root->retain();
    std::vector<FRKParticleNode3D*> nodes;
    for (int i = 0; i < 50; ++i) {
        FRKParticleNode3D* node = FRKParticleNode3D::Create("fx/glow.psb");
        if (!node) {
            state.SkipWithError("no particle node");
            break;
        }
        node->Start();
        node->setPosition(plat::core::Vec2(static_cast<float>(i % 10) * 120, static_cast<float>(i / 10) * 140));
        root->addChild(node);
        nodes.push_back(node);
    }
    plat::scene::Renderer* recorder = director->getRenderer();
    for (auto _ : state) {
        FrkISDK::GetInstance()->Frame(1.0f / 30);
        for (FRKParticleNode3D* node : nodes) node->update(1.0f / 30);
        recorder->clear();
        root->visit(recorder, plat::scene::AffineTransform::identity(), 0);
        recorder->finish();
        benchmark::DoNotOptimize(recorder->drawList().data());
    }
    if (recorder->drawList().size() != nodes.size()) state.SkipWithError("not every node drew");
    recorder->clear();
    root->release();
    plat::core::PoolManager::drain();
    FrkISDK::DestroyInstance();
    plat::scene::Director::destroyInstance();
    plat::files::FileUtils::destroyInstance();
}
BENCHMARK(BM_FiftyNodesFrame)->Unit(benchmark::kMicrosecond);

} // namespace
