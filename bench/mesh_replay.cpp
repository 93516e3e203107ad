// Replaying a 1280 x 720 frame of 2,000 particles drawn as mesh commands (ten emitters of 200 quads,
// each a triangle strip of 3D-particle vertices in its own vertex and index buffer, additive, one
// 16 x 16 texture) with the GL back end, beside drawing the same vertices with direct GL calls: one
// program, the index buffer uploaded once, then per frame a clear, the vertices uploaded and ten draw
// calls. In both the vertices change every frame as particles do (the replay's buffers are written
// again, so the back end uploads them). Both wait for the software rasteriser to finish the frame.
// Goal: the replay at most 1.3 times the direct calls. LP_NUM_THREADS=0 reads steadier.
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <cmath>
#include <vector>

#include "direct_gl.h"
#include "platform/core/ref.h"
#include "platform/gl/gl_context.h"
#include "platform/gl/gl_renderer.h"
#include "platform/scene/director.h"
#include "platform/scene/renderer.h"
#include "support/Golden.h"
#include "support/ParticleMesh.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kEmitters = 10;
constexpr int kPerEmitter = 200;

struct Frame {
    plat::scene::Node* root = nullptr;
    plat::gfx::Texture2D* dot = nullptr;
    std::vector<umbtest::ParticleMeshNode*> emitters;
    std::vector<std::vector<umbtest::ParticleVertex>> vertices;
    std::vector<plat::scene::DrawCommand> list;

    Frame() {
        dot = umbtest::paintedTexture(16, 16, [](int x, int y) {
            const float dx = (x - 7.5f) / 8, dy = (y - 7.5f) / 8, d = 1 - (dx * dx + dy * dy);
            return plat::core::Color4B(255, 255, 255, static_cast<uint8_t>(d > 0 ? d * 255 : 0));
        });
        root = plat::scene::Node::create();
        root->retain();
        for (int e = 0; e < kEmitters; ++e) {
            auto* node =
                umbtest::ParticleMeshNode::create(kPerEmitter * 4, dot, plat::scene::BlendFunc::ADDITIVE, false);
            std::vector<umbtest::ParticleQuad> quads;
            for (int i = 0; i < kPerEmitter; ++i) {
                const float a = static_cast<float>(i) * 0.37f + static_cast<float>(e);
                const float r = static_cast<float>(i % 50) * 5;
                quads.push_back(umbtest::ParticleSquare(640 + r * std::cos(a), 360 + r * std::sin(a) * 0.6f, 24, 1,
                                                        0.1f * static_cast<float>(e), 0.2f, 0.8f));
            }
            node->setQuads(quads);
            std::vector<umbtest::ParticleVertex> flat;
            for (const auto& q : quads) flat.insert(flat.end(), q.begin(), q.end());
            vertices.push_back(flat);
            emitters.push_back(node);
            root->addChild(node);
        }
        plat::scene::Renderer recorder;
        root->visit(&recorder, plat::scene::AffineTransform::identity(), 0);
        recorder.finish();
        list = recorder.drawList();
    }
    ~Frame() {
        list.clear();
        root->release();
        dot->release();
        plat::core::PoolManager::drain();
        plat::scene::Director::destroyInstance();
    }
};

Frame& SharedFrame() {
    static Frame frame;
    return frame;
}

void BM_MeshReplayFrame(benchmark::State& state) {
    Frame& frame = SharedFrame();
    auto renderer = plat::gl::GlRenderer::create(kWidth, kHeight);
    if (!renderer) {
        state.SkipWithError("no GL back end");
        return;
    }
    const plat::core::Color4B clear(20, 20, 30, 255);
    auto drawFrame = [&] {
        for (int e = 0; e < kEmitters; ++e)
            frame.emitters[e]->setVertices(frame.vertices[e].data(), static_cast<int>(frame.vertices[e].size()));
        renderer->render(frame.list, clear);
        glFinish();
    };
    drawFrame();
    for (auto _ : state) drawFrame();
    if (renderer->lastFrame().meshes != kEmitters) state.SkipWithError("not every mesh was drawn");
    state.counters["draw_calls"] = renderer->lastFrame().drawCalls;
    state.SetItemsProcessed(state.iterations() * kEmitters * kPerEmitter);
}

void BM_DirectGlParticles(benchmark::State& state) {
    Frame& frame = SharedFrame();
    auto context = plat::gl::GlContext::create(kWidth, kHeight);
    if (!context) {
        state.SkipWithError("no GL context");
        return;
    }
    // Positions onto clip space by one orthographic matrix over the design area.
    const char* vertex = "attribute vec4 p; attribute vec2 t; attribute vec4 c; uniform mat4 m;"
                         "varying vec2 vt; varying lowp vec4 vc;"
                         "void main() { gl_Position = m * p; vt = t; vc = c; }";
    const char* fragment = "precision mediump float; varying vec2 vt; varying lowp vec4 vc; uniform sampler2D s;"
                           "void main() { gl_FragColor = texture2D(s, vt) * vc; }";
    std::vector<uint16_t> indices;
    for (int a = 0; a < kPerEmitter * 4; a += 4)
        for (int k : {0, 0, 1, 2, 3, 3}) indices.push_back(static_cast<uint16_t>(a + k));
    const DirectGlSetUp gl(vertex, fragment, 16, 16, frame.dot->pixels().data(), indices, GL_ONE,
                           plat::core::Color4B(20, 20, 30, 255));
    const float ortho[16] = {2.0f / kWidth, 0, 0, 0, 0, 2.0f / kHeight, 0, 0, 0, 0, -1, 0, -1, -1, 0, 1};
    glUniformMatrix4fv(glGetUniformLocation(gl.program(), "m"), 1, GL_FALSE, ortho);
    const GLsizei stride = sizeof(umbtest::ParticleVertex);
    auto drawFrame = [&] {
        glClear(GL_COLOR_BUFFER_BIT);
        for (const auto& vertices : frame.vertices) {
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(umbtest::ParticleVertex)),
                         vertices.data(), GL_DYNAMIC_DRAW);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
            glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(12));
            glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(20));
            glDrawElements(GL_TRIANGLE_STRIP, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_SHORT, nullptr);
        }
        glFinish();
    };
    drawFrame();
    for (auto _ : state) drawFrame();
    state.SetItemsProcessed(state.iterations() * kEmitters * kPerEmitter);
}

} // namespace

BENCHMARK(BM_MeshReplayFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_DirectGlParticles)->Unit(benchmark::kMicrosecond)->UseRealTime();
