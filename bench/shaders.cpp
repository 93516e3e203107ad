// One frame of 500 shader sprites (the colour program, each with its own tint, half of them flashing)
// recorded through their custom render commands, beside the same frame of 500 engine sprites drawing
// through custom commands of their own, written plainly (goal: at most twice them).
#include <benchmark/benchmark.h>

#include <algorithm>

#include "platform/core/ref.h"
#include "platform/gfx/texture2d.h"
#include "platform/scene/custom_command.h"
#include "platform/scene/director.h"
#include "platform/scene/gl_program.h"
#include "platform/scene/gl_program_cache.h"
#include "platform/scene/gl_program_state.h"
#include "platform/scene/gl_state.h"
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

// The bound's sprite: what drawing a sprite through a program of its own must do, written plainly with
// the engine's custom command and GL calls. A draw tests whether the sprite's box is on the screen
// (again only when its transform or size changed) and records its custom command; when the frame is
// finished the command runs: the program used, its built-in uniforms set for the transform, the tint
// (or the flash's colour, stepped up, held and down over the draws after a hit), the outline's colour
// and the edge width set, the attributes, blend and texture bound, and the quad drawn as a strip. A hit
// starts the flash. The uniforms' places are looked up once, before the timing.
class PlainShaderSprite : public plat::scene::Sprite {
public:
    struct Uniforms {
        plat::scene::GLProgram* program = nullptr;
        int fragColor = -1, colorType = -1, outline = -1, width = -1;
    };
    static PlainShaderSprite* Make(plat::gfx::Texture2D* texture, const Uniforms& uniforms, int i) {
        auto* sprite = new PlainShaderSprite;
        sprite->initWithTexture(texture);
        sprite->autorelease();
        sprite->m_uniforms = uniforms;
        sprite->m_tint[0] = static_cast<float>(i) / 255.0f, sprite->m_tint[1] = 128 / 255.0f,
        sprite->m_tint[2] = 64 / 255.0f;
        sprite->m_outlineIndex = i % 3;
        if (uniforms.program)
            sprite->setGLProgramState(plat::scene::GLProgramState::getOrCreateWithGLProgram(uniforms.program));
        return sprite;
    }
    void Hit() {
        m_rising = true, m_holding = false, m_flashing = true, m_hits = 0;
        for (int k = 0; k < 3; ++k) m_dynamic[k] = m_tint[k];
    }
    void draw(plat::scene::Renderer* renderer, const plat::scene::AffineTransform& t, uint32_t flags) override {
        if (!OnScreen(t)) return;
        m_command.init(getGlobalZOrder(), t, flags);
        m_command.func = [this] { OnDraw(m_command.getTransform()); };
        renderer->addCommand(&m_command);
    }

private:
    bool OnScreen(const plat::scene::AffineTransform& t) {
        const plat::core::Size& size = getContentSize();
        const plat::scene::AffineTransform& l = m_last;
        if (m_tested && t.a == l.a && t.b == l.b && t.c == l.c && t.d == l.d && t.tx == l.tx && t.ty == l.ty &&
            size == m_lastSize)
            return m_onScreen;
        m_last = t, m_lastSize = size, m_tested = true;
        const plat::core::Vec2 p[4] = {t.apply({0, 0}), t.apply({size.width, 0}), t.apply({size.width, size.height}),
                                       t.apply({0, size.height})};
        float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
        for (const plat::core::Vec2& v : p)
            x0 = std::min(x0, v.x), x1 = std::max(x1, v.x), y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
        m_onScreen = x1 >= 0 && x0 <= 1280 && y1 >= 0 && y0 <= 720;
        return m_onScreen;
    }
    void OnDraw(const plat::scene::AffineTransform& transform) {
        plat::scene::GLProgram* program = m_uniforms.program;
        if (!program) return;
        namespace GL = plat::scene::GL;
        program->use();
        program->setUniformsForBuiltins(transform);
        if (m_flashing) {
            // Up by a step for two draws, held for two, then down until it is the tint again.
            const float direction = m_holding ? 0.0f : m_rising ? 1.0f : -1.0f;
            for (int k = 0; k < 3; ++k) m_dynamic[k] += direction * (10.0f - m_tint[k]) / 2.0f;
            if (m_holding && --m_hits <= 1)
                m_holding = false;
            else if (m_rising && ++m_hits > 1)
                m_rising = false, m_holding = true, m_hits = 2;
            else if (!m_rising && !m_holding && --m_hits <= 0)
                m_flashing = false;
            program->setUniformLocationWith1i(m_uniforms.colorType, 2);
            program->setUniformLocationWith4f(m_uniforms.fragColor, m_dynamic[0] * 0.07f, m_dynamic[1] * 0.07f,
                                              m_dynamic[2] * 0.07f, 1.0f);
        } else {
            program->setUniformLocationWith1i(m_uniforms.colorType, 0);
            program->setUniformLocationWith4f(m_uniforms.fragColor, m_tint[0], m_tint[1], m_tint[2],
                                              getOpacity() / 255.0f);
        }
        static const float kOutlines[3][3] = {{0.5f, 0.5f, 0.5f}, {1, 0, 0}, {0, 0, 1}};
        const float* outline = kOutlines[m_outlineIndex];
        program->setUniformLocationWith3f(m_uniforms.outline, outline[0], outline[1], outline[2]);
        const int width = getTexture() ? getTexture()->getPixelsWide() : 0;
        program->setUniformLocationWith1f(m_uniforms.width, width > 0 ? 2.5f / static_cast<float>(width) : 0.0f);
        const plat::scene::V3F_C4B_T2F_Quad& quad = getQuad();
        GL::enableVertexAttribs(plat::scene::GLProgram::VERTEX_ATTRIB_FLAG_POS_COLOR_TEX);
        GL::blendFunc(getBlendFunc().src, getBlendFunc().dst);
        GL::bindTexture2D(getTexture());
        constexpr int kStride = sizeof(plat::scene::V3F_C4B_T2F);
        GL::vertexAttribPointer(plat::scene::GLProgram::VERTEX_ATTRIB_POSITION, 3, GL::FLOAT, false, kStride,
                                &quad.tl.vertices);
        GL::vertexAttribPointer(plat::scene::GLProgram::VERTEX_ATTRIB_COLOR, 4, GL::UNSIGNED_BYTE, true, kStride,
                                &quad.tl.colors);
        GL::vertexAttribPointer(plat::scene::GLProgram::VERTEX_ATTRIB_TEX_COORD, 2, GL::FLOAT, false, kStride,
                                &quad.tl.texCoords);
        GL::drawArrays(GL::TRIANGLE_STRIP, 0, 4);
        if (plat::scene::Renderer* renderer = plat::scene::Renderer::running()) {
            renderer->addDrawnBatches(1);
            renderer->addDrawnVertices(4);
        }
    }

    Uniforms m_uniforms;
    plat::scene::CustomCommand m_command;
    plat::scene::AffineTransform m_last;
    plat::core::Size m_lastSize;
    float m_tint[3] = {}, m_dynamic[3] = {};
    int m_outlineIndex = 0, m_hits = 0;
    bool m_tested = false, m_onScreen = false, m_rising = false, m_holding = false, m_flashing = false;
};

// The places of the colour program's uniforms, looked up once (the program is the game's own shader,
// compiled before the timing).
PlainShaderSprite::Uniforms PlainUniforms() {
    PlainShaderSprite::Uniforms uniforms;
    uniforms.program = plat::scene::GLProgramCache::getInstance()->getGLProgram(CShaderSprite::GetShaderKey(1));
    if (plat::scene::GLProgram* program = uniforms.program) {
        uniforms.fragColor = program->getUniformLocation("v_fragColor");
        uniforms.colorType = program->getUniformLocation("i_colorType");
        uniforms.outline = program->getUniformLocation("u_outlineColor");
        uniforms.width = program->getUniformLocation("u_sprWidth");
    }
    return uniforms;
}

// A scene of 500 sprites made by `make`, drawn a frame at a time; the shaders are compiled before.
class SpriteFrames {
public:
    template <class Make> explicit SpriteFrames(Make make) {
        m_texture =
            umbtest::paintedTexture(32, 32, [](int x, int y) { return plat::core::Color4B(x * 8, y * 8, 0, 255); });
        m_scene = plat::scene::Scene::create();
        for (int i = 0; i < kSprites; ++i) {
            plat::scene::Node* node = make(m_texture, i);
            node->setPosition(static_cast<float>(i % 40) * 32, static_cast<float>(i / 40) * 32);
            m_scene->addChild(node);
        }
        plat::scene::Director* director = plat::scene::Director::getInstance();
        director->runWithScene(m_scene);
        director->mainLoop(0);
        plat::core::PoolManager::drain();
        m_renderer = director->getRenderer();
    }
    // Every fourth frame half the sprites are hit: their flash runs in the next four draws.
    template <class Hit> void DrawSpriteFrame(Hit hit) {
        if (m_frame++ % 4 == 0)
            for (size_t i = 0; i < m_scene->getChildren().size(); i += 2) hit(m_scene->getChildren()[i]);
        m_renderer->clear();
        m_scene->visit(m_renderer, plat::scene::AffineTransform::identity(), 0);
        m_renderer->finish();
        benchmark::DoNotOptimize(m_renderer->drawList().data());
    }
    void Finish(benchmark::State& state) {
        if (m_renderer->drawList().size() != kSprites) state.SkipWithError("not every sprite was drawn");
        state.SetItemsProcessed(state.iterations() * kSprites);
        state.counters["us_per_draw"] =
            benchmark::Counter(static_cast<double>(kSprites) * 1e-6,
                               benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
        plat::scene::Director::destroyInstance();
        m_texture->release();
        plat::core::PoolManager::drain();
    }

private:
    plat::gfx::Texture2D* m_texture = nullptr;
    plat::scene::Scene* m_scene = nullptr;
    plat::scene::Renderer* m_renderer = nullptr;
    int m_frame = 0;
};

void BM_ShaderSpriteFrame(benchmark::State& state) {
    plat::scene::Director::getInstance();
    CShaderSprite::CreateCustomShader();
    SpriteFrames frames(MakeShader);
    for (auto _ : state)
        frames.DrawSpriteFrame([](plat::scene::Node* node) { static_cast<CShaderSpriteColor*>(node)->SetHitEffect(); });
    frames.Finish(state);
}

void BM_PlainSpriteFrame(benchmark::State& state) {
    plat::scene::Director::getInstance();
    CShaderSprite::CreateCustomShader();
    const PlainShaderSprite::Uniforms uniforms = PlainUniforms();
    SpriteFrames frames(
        [&uniforms](plat::gfx::Texture2D* texture, int i) { return PlainShaderSprite::Make(texture, uniforms, i); });
    for (auto _ : state)
        frames.DrawSpriteFrame([](plat::scene::Node* node) { static_cast<PlainShaderSprite*>(node)->Hit(); });
    frames.Finish(state);
}

} // namespace

BENCHMARK(BM_ShaderSpriteFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainSpriteFrame)->Unit(benchmark::kMicrosecond);
