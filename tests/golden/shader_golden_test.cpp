#include <gtest/gtest.h>

#include <string>

#include "platform/gl/gl_renderer.h"
#include "platform/scene/gl_program.h"
#include "platform/scene/gl_program_cache.h"
#include "platform/scene/gl_program_state.h"
#include "platform/scene/sprite.h"
#include "support/Golden.h"

using namespace plat::scene;
using plat::core::Color4B;
using umbtest::matchesGolden;
using umbtest::paintedTexture;
using umbtest::renderNodes;

namespace {

// The erosion a card dissolves with: a fragment whose noise is below the factor is not drawn.
const char* const kErosion = R"(
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
uniform float ErosionFactor;
uniform sampler2D u_ErosionTex;
void main() {
    vec4 noise = texture2D(u_ErosionTex, v_texCoord);
    if (noise.r < ErosionFactor) discard;
    gl_FragColor = texture2D(CC_Texture0, v_texCoord) * v_fragmentColor;
}
)";

using ShaderGolden = umbtest::PictureTest;

// A picture drawn with a program of its own: the float uniform and the sampler uniform reach the GL.
// The noise runs from black on the left to red on the right, so half the card is gone at 0.5 and a
// quarter at 0.25.
TEST_F(ShaderGolden, AnErodedCardShowsWhereItsNoiseIsAboveTheFactor) {
    plat::gl::GlRenderer* renderer = umbtest::sharedRenderer(64, 64);
    if (!renderer) GTEST_SKIP() << "no GL context";
    // The program is built on the back end's context, as a game's programs are once it has one.
    renderer->attachPrograms();
    struct Detach {
        plat::gl::GlRenderer* renderer;
        ~Detach() { renderer->detachPrograms(); }
    } detach{renderer};
    GLProgram* program = GLProgram::createWithByteArrays(ccPositionTextureColor_noMVP_vert, kErosion);
    ASSERT_NE(program, nullptr);
    plat::gfx::Texture2D* card = paintedTexture(
        32, 32, [](int, int y) { return y < 16 ? Color4B(40, 120, 220, 255) : Color4B(230, 200, 40, 255); });
    plat::gfx::Texture2D* noise =
        paintedTexture(32, 32, [](int x, int) { return Color4B(static_cast<uint8_t>(x * 8 + 4), 0, 0, 255); });
    const struct {
        float factor;
        const char* golden;
        int firstColumn; // the first column of the card still drawn
    } cases[] = {{0.5f, "erosion_half.png", 16}, {0.25f, "erosion_quarter.png", 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.golden);
        root->removeAllChildren();
        Sprite* sprite = Sprite::createWithTexture(card);
        ASSERT_NE(sprite, nullptr);
        sprite->setPosition(32, 32);
        GLProgramState* state = GLProgramState::create(program);
        ASSERT_TRUE(state->setUniformFloat("ErosionFactor", c.factor));
        ASSERT_TRUE(state->setUniformTexture("u_ErosionTex", noise));
        sprite->setGLProgramState(state);
        root->addChild(sprite);
        const umbtest::Picture p = renderNodes(root, 64, 64);
        EXPECT_TRUE(matchesGolden(p, c.golden, 4));
        // The card spans x 16..47; the rows near its top are blue.
        const auto red = [&](int x) { return static_cast<int>(p.at(x, 20)[2]); };
        EXPECT_EQ(red(16 + c.firstColumn - 1), 0) << "eroded away";
        EXPECT_GT(red(16 + c.firstColumn + 1), 200) << "still drawn";
    }
    card->release();
    noise->release();
}

} // namespace
