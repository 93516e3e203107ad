// The particle renderers and nodes on the recording renderer.
//
// BM_QuadRendererBudget: the quad renderer's draw of the kit's full 2,048-quad budget (8,192 kit
// vertices of 24 bytes, four emitters of 512 quads, each converted into the 36-byte layout, its indices
// copied, both uploaded and one mesh command recorded), beside BM_PlainQuadMeshes: the same
// conversion, copy, test, uploads and commands written plainly with the engine's mesh pieces (see its
// comment). Goal: at most 1.5 times it.
//
// BM_FiftyNodesFrame: one frame of 50 particle nodes (an emitter of 20 quads each): the kit's frame,
// the nodes' updates and their draw through the binding into the recording renderer. Goal: under 0.35 ms.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/ref.h"
#include "platform/files/file_utils.h"
#include "platform/scene/camera.h"
#include "platform/scene/director.h"
#include "platform/scene/gl_program_cache.h"
#include "platform/scene/gl_program_state.h"
#include "platform/scene/gl_state.h"
#include "platform/scene/mesh_command.h"
#include "platform/scene/renderer.h"
#include "shell/FRKParticle3DRender.h"
#include "shell/FRKParticleNode3D.h"
#include "shell/FrkISDK.h"
#include "support/TempDir.h"

namespace {

// Times particle drawing up to the recorded draw list. The two quad benchmarks feed the same kit
// bytes and the same index list through two routes, the shell's renderer and PlainEmitter, so
// their times differ only by what each route does. The third runs whole nodes through update and
// visit. Each pass clears the recorder first, so the list tested after the loop holds the last
// pass alone, and a wrong count marks the run as failed. Teardown goes from the recorded commands
// to the objects behind them, then the autorelease pool, then the singletons.
constexpr int kQuads = 2048;
constexpr int kEmitters = 4;
// Evaluated left to right: 2048 / 4 * 4 is 512 quads of four vertices, so 2,048 vertices for each
// emitter.
constexpr int kPerEmitter = kQuads / kEmitters * 4; // vertices

std::vector<uint8_t> KitVertices() {
    std::vector<uint8_t> bytes(static_cast<size_t>(kQuads) * 4 * 24);
    for (int i = 0; i < kQuads * 4; ++i) {
        // Kit layout of 24 bytes: position at 0, packed colour at 12, texture place at 16.
        // Positions and colours change with i, so the conversion does not see one repeated vertex;
        // vertex 1300 lies at x 20, y 580.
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
    // Six indices a quad for one triangle strip. The doubled first and last corners make triangles
    // of no area that join the quads: 0,0,1,2,3,3 then 4,4,5,6,7,7 draws 0-1-2 and 1-2-3, nothing
    // visible between, then 4-5-6. An emitter has 3,072 indices, the highest being 2,047. They
    // count from the emitter's own first vertex, so one list serves all four.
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
        // Takes the whole kit array and the emitter's first vertex, so emitter 3 starts at vertex
        // 6,144. PlainEmitter::Draw is given a pointer already moved there instead.
        for (int e = 0; e < kEmitters; ++e)
            renderers[static_cast<size_t>(e)]->render(&recorder, plat::scene::Mat4(), kit.data(), e * kPerEmitter,
                                                      kPerEmitter, indices.data(), static_cast<int>(indices.size()),
                                                      nullptr, plat::scene::BlendFunc::ADDITIVE);
        benchmark::DoNotOptimize(recorder.drawList().data());
    }
    // One command is expected from each emitter; fewer would make the time look better than the
    // work deserves.
    if (recorder.drawList().size() != kEmitters) state.SkipWithError("the emitters were not all drawn");
    recorder.clear();
    for (FRKParticle3DQuadRender* r : renderers) r->release();
    plat::core::PoolManager::drain();
    plat::scene::Director::destroyInstance();
    state.SetItemsProcessed(state.iterations() * kQuads * 4);
}
BENCHMARK(BM_QuadRendererBudget);

// The bound of the quad renderer: what drawing the kit's vertices must do, written plainly with the
// engine's mesh pieces. Per emitter of 512 quads: its 2,048 vertices converted into the 36-byte layout
// (position, texture place, colour as four floats) into a vector kept from frame to frame, its indices
// copied and each tested against the vertices drawn, both uploaded into the emitter's vertex and index
// buffers, the blend set on its state block, and one mesh command made with its program state and
// recorded.
struct PlainVertex {
    // Nine floats with no padding, 36 bytes. Draw copies x, y, z and then u, v as blocks, and the
    // attribute offsets below follow this order, so the members must not be rearranged alone.
    float x, y, z, u, v, r, g, b, a;
};

struct PlainEmitter {
    plat::scene::VertexBuffer* vertices = nullptr;
    plat::scene::IndexBuffer* indices = nullptr;
    plat::scene::RenderStateBlock* block = nullptr;
    plat::scene::GLProgramState* state = nullptr;
    plat::scene::MeshCommand command;
    std::vector<PlainVertex> converted;
    std::vector<uint16_t> copied;

    PlainEmitter() {
        namespace GL = plat::scene::GL;
        // Room for twice what an emitter draws here, which is 2,048 vertices and 3,072 indices.
        // Raising kPerEmitter beyond 4,096 needs larger buffers.
        vertices = plat::scene::VertexBuffer::create(static_cast<int>(sizeof(PlainVertex)), 4096, GL::STATIC_DRAW);
        indices = plat::scene::IndexBuffer::create(plat::scene::IndexBuffer::IndexType::INDEX_TYPE_SHORT_16, 6144,
                                                   GL::STATIC_DRAW);
        block = plat::scene::RenderStateBlock::create();
        plat::scene::GLProgram* program = plat::scene::GLProgramCache::getInstance()->getGLProgram(
            plat::scene::GLProgram::SHADER_3D_PARTICLE_TEXTURE);
        state = program ? plat::scene::GLProgramState::create(program) : nullptr;
        // Holds a reference to each object past the pool's drain; the destructor gives back the
        // same four, skipping nulls in the same way.
        for (plat::core::Ref* r : std::initializer_list<plat::core::Ref*>{vertices, indices, block, state})
            if (r) r->retain();
        if (!state || !block) return;
        block->setCullFace(false);
        block->setBlend(true);
        block->setDepthTest(true);
        block->setDepthWrite(false);
        const int stride = static_cast<int>(sizeof(PlainVertex));
        state->setVertexAttribPointer(plat::scene::GLProgram::ATTRIBUTE_NAME_POSITION, 3, GL::FLOAT, false, stride,
                                      nullptr);
        // With a vertex buffer bound, the pointer argument is a byte offset: 0 for the position,
        // 12 for the texture place, 20 for the colour.
        state->setVertexAttribPointer(plat::scene::GLProgram::ATTRIBUTE_NAME_TEX_COORD, 2, GL::FLOAT, false, stride,
                                      reinterpret_cast<void*>(offsetof(PlainVertex, u)));
        state->setVertexAttribPointer(plat::scene::GLProgram::ATTRIBUTE_NAME_COLOR, 4, GL::FLOAT, false, stride,
                                      reinterpret_cast<void*>(offsetof(PlainVertex, r)));
        command.setTransparent(true);
        command.setSkipBatching(true);
    }
    ~PlainEmitter() {
        for (plat::core::Ref* r : std::initializer_list<plat::core::Ref*>{vertices, indices, block, state})
            if (r) r->release();
    }
    // A copy would release the four references a second time.
    PlainEmitter(const PlainEmitter&) = delete;
    PlainEmitter& operator=(const PlainEmitter&) = delete;

    void Draw(plat::scene::Renderer& renderer, const uint8_t* kit, int count,
              const std::vector<uint16_t>& quadIndices) {
        // The vector keeps its capacity, so after the first draw neither this nor the index copy
        // allocates for the same counts.
        converted.resize(static_cast<size_t>(count));
        const uint8_t* in = kit;
        for (PlainVertex& v : converted) {
            uint32_t colour = 0;
            std::memcpy(&v.x, in, 12);
            std::memcpy(&colour, in + 12, 4);
            std::memcpy(&v.u, in + 16, 8);
            // Red is the lowest byte and alpha the highest: vertex 300 has colour 0x8000012C,
            // giving red 44/255, green 1/255, blue 0 and alpha 128/255.
            v.r = static_cast<float>(colour & 0xFF) / 255.0f;
            v.g = static_cast<float>(colour >> 8 & 0xFF) / 255.0f;
            v.b = static_cast<float>(colour >> 16 & 0xFF) / 255.0f;
            v.a = static_cast<float>(colour >> 24) / 255.0f;
            in += 24;
        }
        copied.assign(quadIndices.begin(), quadIndices.end());
        // An index past the vertices ends the draw before anything is uploaded or recorded; the
        // count test after the benchmark's loop then reports it.
        for (uint16_t index : copied)
            if (index >= count) return;
        vertices->updateVertices(converted.data(), count, 0);
        indices->updateIndices(copied.data(), static_cast<int>(copied.size()), 0);
        block->setBlendFunc(plat::scene::BlendFunc::ADDITIVE);
        command.init(0, nullptr, state, block, vertices, indices, plat::scene::GL::TRIANGLE_STRIP,
                     plat::scene::GL::UNSIGNED_SHORT, static_cast<int>(copied.size()), plat::scene::Mat4(), 0);
        command.set3D(true);
        state->setUniformVec4("u_color", 1, 1, 1, 1);
        // The recorder is handed the address of a member, so the emitter must stay in place and
        // alive until the recorder is cleared.
        renderer.addCommand(&command);
    }
};

void BM_PlainQuadMeshes(benchmark::State& state) {
    plat::scene::Director::getInstance();
    const std::vector<uint8_t> kit = KitVertices();
    const std::vector<uint16_t> indices = QuadIndices();
    std::vector<std::unique_ptr<PlainEmitter>> emitters;
    // Held by pointer because an emitter can be neither copied nor moved, which a growing vector
    // of values would need.
    for (int e = 0; e < kEmitters; ++e) emitters.push_back(std::make_unique<PlainEmitter>());
    plat::scene::Renderer recorder;
    for (auto _ : state) {
        recorder.clear();
        for (int e = 0; e < kEmitters; ++e)
            emitters[static_cast<size_t>(e)]->Draw(recorder, kit.data() + static_cast<size_t>(e) * kPerEmitter * 24,
                                                   kPerEmitter, indices);
        benchmark::DoNotOptimize(recorder.drawList().data());
    }
    if (recorder.drawList().size() != kEmitters) state.SkipWithError("the emitters were not all drawn");
    // Cleared before the emitters go, since their commands live inside them.
    recorder.clear();
    emitters.clear();
    plat::core::PoolManager::drain();
    plat::scene::Director::destroyInstance();
    state.SetItemsProcessed(state.iterations() * kQuads * 4);
}
BENCHMARK(BM_PlainQuadMeshes);

void BM_FiftyNodesFrame(benchmark::State& state) {
    umbtest::TempDir dir;
    // Set before the nodes are created, because they name their effect by a path relative to this
    // folder.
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
        // A grid of ten columns and five rows: node 37 stands in column 7, row 3, at 840, 420.
        node->setPosition(plat::core::Vec2(static_cast<float>(i % 10) * 120, static_cast<float>(i / 10) * 140));
        root->addChild(node);
        nodes.push_back(node);
    }
    plat::scene::Renderer* recorder = director->getRenderer();
    for (auto _ : state) {
        // The kit advances first, then the nodes update by the same time step, and only then is
        // the tree visited, so the draw shows this frame's particles.
        FrkISDK::GetInstance()->Frame(1.0f / 30);
        for (FRKParticleNode3D* node : nodes) node->update(1.0f / 30);
        recorder->clear();
        root->visit(recorder, plat::scene::AffineTransform::identity(), 0);
        recorder->finish();
        benchmark::DoNotOptimize(recorder->drawList().data());
    }
    if (recorder->drawList().size() != nodes.size()) state.SkipWithError("not every node drew");
    // The commands are dropped first, then the tree and the pool's references, so the nodes are
    // let go while the kit and the director still exist.
    recorder->clear();
    root->release();
    plat::core::PoolManager::drain();
    FrkISDK::DestroyInstance();
    plat::scene::Director::destroyInstance();
    plat::files::FileUtils::destroyInstance();
}
BENCHMARK(BM_FiftyNodesFrame)->Unit(benchmark::kMicrosecond);

} // namespace
