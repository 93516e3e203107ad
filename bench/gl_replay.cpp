// Replaying a 1280 x 720 frame of 150 textured quads (64 x 64 sprites, each a different part of one
// 256 x 256 sheet, some turned and flipped) with the GL back end, beside drawing the same quads with
// direct GL calls: one program, the vertices built once, then per frame a clear, one buffer upload and
// one draw call. Both wait for the software rasteriser to finish the frame. Goal: the replay at most
// 1.2 times the direct calls. On a busy machine the rasteriser's threads make the times jumpy;
// LP_NUM_THREADS=0 in the environment rasterises on the calling thread, which reads steadier.
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <memory>
#include <vector>

#include "direct_gl.h"
#include "platform/core/ref.h"
#include "platform/gl/gl_context.h"
#include "platform/gl/gl_renderer.h"
#include "platform/scene/renderer.h"
#include "platform/scene/sprite.h"
#include "support/Golden.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kQuads = 150;
constexpr int kSheet = 256;
constexpr int kSide = 64;

// The frame as the scene records it: 150 sprites on a 15 x 10 grid.
struct Frame {
    plat::scene::Node* root = nullptr;
    plat::gfx::Texture2D* sheet = nullptr;
    std::vector<plat::scene::DrawCommand> list;

    Frame() {
        sheet = umbtest::paintedTexture(kSheet, kSheet, [](int x, int y) {
            return plat::core::Color4B(static_cast<uint8_t>(x), static_cast<uint8_t>(y), static_cast<uint8_t>(x ^ y),
                                       static_cast<uint8_t>(128 + (x + y) % 128));
        });
        root = plat::scene::Node::create();
        root->retain();
        for (int i = 0; i < kQuads; ++i) {
            const float u = static_cast<float>((i % 4) * kSide), v = static_cast<float>((i / 4 % 4) * kSide);
            auto* sprite = plat::scene::Sprite::createWithTexture(sheet, plat::core::Rect(u, v, kSide, kSide));
            sprite->setPosition(static_cast<float>(48 + (i % 15) * 82), static_cast<float>(48 + (i / 15) * 70));
            sprite->setRotation(static_cast<float>((i * 37) % 360));
            sprite->setFlippedX(i % 3 == 0);
            sprite->setOpacity(static_cast<uint8_t>(155 + i % 100));
            root->addChild(sprite);
        }
        plat::scene::Renderer recorder;
        root->visit(&recorder, plat::scene::AffineTransform::identity(), 0);
        recorder.finish();
        list = recorder.drawList();
    }
    ~Frame() {
        root->release();
        sheet->release();
        plat::core::PoolManager::drain();
    }
};

Frame& SharedFrame() {
    static Frame frame;
    return frame;
}

void BM_ReplayFrame(benchmark::State& state) {
    Frame& frame = SharedFrame();
    auto renderer = plat::gl::GlRenderer::create(kWidth, kHeight);
    if (!renderer) {
        state.SkipWithError("no GL back end");
        return;
    }
    const plat::core::Color4B clear(40, 40, 40, 255);
    renderer->render(frame.list, clear); // the upload and the program's first use
    glFinish();
    for (auto _ : state) {
        renderer->render(frame.list, clear);
        glFinish();
    }
    if (renderer->lastFrame().quads != kQuads) state.SkipWithError("not every quad was drawn");
    state.counters["draw_calls"] = renderer->lastFrame().drawCalls;
    state.SetItemsProcessed(state.iterations() * kQuads);
}

void BM_DirectGlCalls(benchmark::State& state) {
    Frame& frame = SharedFrame();
    auto context = plat::gl::GlContext::create(kWidth, kHeight);
    if (!context) {
        state.SkipWithError("no GL context");
        return;
    }
    // Positions already in clip space: the direct path does the projection once, up front.
    const char* vertex = "attribute vec2 p; attribute vec2 t; attribute vec4 c;"
                         "varying vec2 vt; varying lowp vec4 vc;"
                         "void main() { gl_Position = vec4(p, 0.0, 1.0); vt = t; vc = c; }";
    const char* fragment = "precision mediump float; varying vec2 vt; varying lowp vec4 vc; uniform sampler2D s;"
                           "void main() { gl_FragColor = texture2D(s, vt) * vc; }";
    const plat::core::Color4B clear(40, 40, 40, 255);
    struct Vertex {
        float x, y, u, v;
        uint8_t r, g, b, a;
    };
    std::vector<Vertex> vertices;
    std::vector<uint16_t> indices;
    for (const plat::scene::DrawCommand& c : frame.list) {
        const auto base = static_cast<uint16_t>(vertices.size());
        for (int i = 0; i < 4; ++i)
            vertices.push_back({c.corners[i].x / kWidth * 2 - 1, c.corners[i].y / kHeight * 2 - 1, c.uv[i].x, c.uv[i].y,
                                255, 255, 255, c.opacity});
        for (uint16_t k : {0, 1, 2, 0, 2, 3}) indices.push_back(static_cast<uint16_t>(base + k));
    }
    const DirectGlSetUp gl(vertex, fragment, kSheet, kSheet, frame.sheet->pixels().data(), indices,
                           GL_ONE_MINUS_SRC_ALPHA, // the sheet's alpha is straight
                           clear);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(0));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(8));
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<void*>(16));
    auto drawFrame = [&] {
        glClear(GL_COLOR_BUFFER_BIT);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                     GL_STREAM_DRAW);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_SHORT, nullptr);
        glFinish();
    };
    drawFrame();
    for (auto _ : state) drawFrame();
    state.SetItemsProcessed(state.iterations() * kQuads);
}

} // namespace

BENCHMARK(BM_ReplayFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_DirectGlCalls)->Unit(benchmark::kMicrosecond)->UseRealTime();
