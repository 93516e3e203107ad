/*
 * Compiles the sprite shaders on the GL back end and compares the pixels they draw with values
 * worked out by hand. A small sprite class sends whatever uniforms a test lists, so each program
 * is seen without the game logic that normally feeds it. The tests put sprites in the host's
 * scene, run a frame and read the whole picture back once, then look up single points in it. The
 * last test does the same for a node that builds its program from source, including source that
 * fails to compile. Without a GL context the tests are skipped.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/gfx/texture2d.h"
#include "platform/gl/gl_renderer.h"
#include "platform/scene/director.h"
#include "platform/scene/gl_program.h"
#include "platform/scene/gl_program_cache.h"
#include "render/ShaderNode.h"
#include "render/ShaderSources.h"
#include "render/ShaderSprite.h"
#include "support/Golden.h"
#include "support/HostScene.h"

namespace {

using plat::core::Color4B;
using plat::core::Vec2;
using plat::scene::GLProgram;
using plat::scene::GLProgramCache;

// A shader sprite that sends the values it is given, by uniform name: the programs seen alone.
class UniformSprite : public CShaderSprite {
public:
    // The new object's reference goes to the autorelease pool, so a caller has to add the sprite
    // to a parent, or retain it, before the pool is drained.
    static UniformSprite* create() {
        auto* s = new UniformSprite();
        s->init();
        s->autorelease();
        return s;
    }
    // Nothing needs preparing, since the locations are looked up by name each time the values are
    // sent.
    void BuildCustomUniforms() override {}
    // The number of floats listed under a name picks the call: one for a scalar, two to four for a
    // vector. An entry with no floats or more than four is passed over.
    void SetCustomUniforms() override {
        GLProgram* p = GetShaderProgram();
        for (const auto& [name, v] : values) {
            const int at = p->getUniformLocation(name);
            switch (v.size()) {
            case 1:
                // GL rejects a float sent to an int uniform and leaves its value unchanged, so
                // i_colorType has to go through the int call. The lookup can also give null for a
                // name the program does not have, hence the test before its type is read.
                if (p->getUniform(name) && p->getUniform(name)->type == "int")
                    p->setUniformLocationWith1i(at, static_cast<int>(v[0]));
                else
                    p->setUniformLocationWith1f(at, v[0]);
                break;
            case 2: p->setUniformLocationWith2f(at, v[0], v[1]); break;
            case 3: p->setUniformLocationWith3f(at, v[0], v[1], v[2]); break;
            case 4: p->setUniformLocationWith4f(at, v[0], v[1], v[2], v[3]); break;
            default: break;
            }
        }
    }
    std::map<std::string, std::vector<float>> values;
};

class ShaderProgramsOnGl : public HostSceneTest {
protected:
    void SetUp() override {
        HostSceneTest::SetUp();
        // Skipping ends SetUp here, but GoogleTest still runs TearDown, which then finds no
        // textures to release.
        if (!host.enableRendering()) GTEST_SKIP() << "no GL context";
        plat::scene::Director::getInstance()->setClearColor(Color4B(0, 0, 0, 255));
        host.frame(0);
        ASSERT_NE(host.renderer(), nullptr);
        // This comes after GL rendering is on and a frame has run, as the tests expect the cached
        // programs to have been compiled by GL.
        CShaderSprite::CreateCustomShader();
    }
    void TearDown() override {
        // These are the fixture's own references, one for each texture it painted.
        for (plat::gfx::Texture2D* t : m_textures) t->release();
        HostSceneTest::TearDown();
    }
    // The fixture keeps the reference and releases it in TearDown, so a test may use the pointer
    // freely but must not release it.
    plat::gfx::Texture2D* Texture(const std::function<Color4B(int, int)>& paint) {
        m_textures.push_back(umbtest::paintedTexture(64, 64, paint));
        return m_textures.back();
    }
    // RGBA of the frame at a world point (y up).
    std::vector<int> PixelAt(const std::vector<uint8_t>& frame, int x, int y) const {
        const int w = host.renderer()->width(), h = host.renderer()->height();
        // The rows are stored from the top while y counts from the bottom. In a frame 720 high, y
        // = 100 is row 720 - 1 - 100 = 619, and each pixel takes four bytes.
        const uint8_t* p = frame.data() + (static_cast<size_t>(h - 1 - y) * w + x) * 4;
        return {p[0], p[1], p[2], p[3]};
    }

private:
    std::vector<plat::gfx::Texture2D*> m_textures;
};

::testing::AssertionResult Near(const std::vector<int>& actual, const std::vector<int>& expected, int tolerance) {
    // Only the entries both lists have are compared, so an expected value of three numbers leaves
    // the pixel's alpha unchecked.
    for (size_t i = 0; i < expected.size() && i < actual.size(); ++i)
        if (std::abs(actual[i] - expected[i]) > tolerance) {
            auto text = [](const std::vector<int>& v) {
                std::string s;
                for (int c : v) s += (s.empty() ? "" : ", ") + std::to_string(c);
                return "(" + s + ")";
            };
            return ::testing::AssertionFailure() << text(actual) << " is not " << text(expected);
        }
    return ::testing::AssertionSuccess();
}

TEST_F(ShaderProgramsOnGl, EveryFragmentSourceCompilesAndLinksWithEveryDefineCombination) {
    struct Source {
        const char* name;
        const char* text;
        std::vector<const char*> defines;
    };
    const Source sources[] = {
        {"colour", colorShader_frag, {}},       {"edge", edgeShader_frag, {"USECOLOR", "SELEDGE"}},
        {"wave", waveShader_frag, {}},          {"grey", grayShader_frag, {}},
        {"dark grey", grayDarkShader_frag, {}}, {"normal map", normalMapShader_frag, {"NON_USE_TEX", "SPE_USE_TEX"}},
        {"aura", auraShader_frag, {}},
    };
    for (const Source& s : sources) {
        // Each bit of the mask switches one define on. Two defines give the masks 0 to 3, where 2
        // sets SELEDGE alone; a source without defines is still compiled once, with mask 0.
        for (unsigned mask = 0; mask < (1u << s.defines.size()); ++mask) {
            std::string defines;
            for (size_t i = 0; i < s.defines.size(); ++i)
                if (mask & (1u << i)) defines += std::string("#define ") + s.defines[i] + "\n";
            SCOPED_TRACE(std::string(s.name) + " " + defines);
            GLProgram* p = GLProgram::createWithByteArrays(plat::scene::ccPositionTextureColor_vert, s.text, defines);
            ASSERT_NE(p, nullptr);
            EXPECT_TRUE(p->isCompiledByGL());
            EXPECT_NE(host.renderer()->programName(*p), 0u);
        }
    }
    // These programs are the ones CreateCustomShader put in the cache during SetUp.
    for (const char* key : {"STC", "STE", "STEC", "STSE", "STSEC", "STW", "STG", "STGD", "STNM", "STA"}) {
        SCOPED_TRACE(key);
        GLProgram* p = GLProgramCache::getInstance()->getGLProgram(key);
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(p->isCompiledByGL());
    }
}

// With i_colorType 1 the tint multiplies: 255 x 0.5 rounds to 128 and 255 x 0.25 to 64. The
// tolerance of 0 demands exactly these values.
TEST_F(ShaderProgramsOnGl, TheColourProgramMultipliesAWhiteTexelByTheTint) {
    UniformSprite* s = UniformSprite::create();
    s->setTexture(Texture([](int, int) { return Color4B(255, 255, 255, 255); }));
    s->setPosition(100, 100);
    s->SetShader(1);
    s->values = {{"i_colorType", {1}}, {"v_fragColor", {1.0f, 0.5f, 0.25f, 1.0f}}};
    scene->addChild(s);
    host.frame(0);
    const std::vector<uint8_t> frame = host.renderer()->readPixels();
    EXPECT_TRUE(Near(PixelAt(frame, 100, 100), {255, 128, 64, 255}, 0));
}

// A 64 x 64 sprite per case, each read back at a few points of its own.
TEST_F(ShaderProgramsOnGl, EachProgramDrawsWhatItsFormulaSays) {
    // An opaque square inside a clear border of 16 texels: the outline programs find its edges.
    auto square = [](Color4B inside) {
        // The inside covers texels 16 to 47 both ways, so a probe at 16.5 or 47.5 reads the
        // outermost opaque texel, where the outline is drawn, and one at 8 reads the clear border.
        return [inside](int x, int y) { return x >= 16 && x < 48 && y >= 16 && y < 48 ? inside : Color4B(0, 0, 0, 0); };
    };
    auto flat = [](Color4B c) { return [c](int, int) { return c; }; };
    struct Probe {
        Vec2 local; // in the sprite, from its bottom-left
        std::vector<int> rgb;
    };
    struct Case {
        const char* label;
        int type;
        std::function<Color4B(int, int)> paint;
        std::map<std::string, std::vector<float>> values;
        // White everywhere but in the aura case. There it is green while the body must stay
        // magenta, which shows that the vertex colour does not tint the body.
        Color4B vertexColour;
        std::vector<Probe> probes;
    };
    // Type 0 gives 128 x (1 + 0.5) = 192, and type 2 adds the colour itself: 51 + 0.3 x 255 =
    // 127.5, so 128. Pure red turns into a grey of 54, about 0.21 of 255. An outline width of 2.5
    // / 64 is 2.5 texels as a share of the picture. With _diffuse at 0 the normal map leaves 0.95
    // of the picture: 128 becomes 122 and 255 becomes 242.
    const std::vector<Case> cases = {
        {"colour adds the tint",
         1,
         flat(Color4B(128, 128, 128, 255)),
         {{"i_colorType", {0}}, {"v_fragColor", {0.5f, 0.5f, 0.5f, 1}}},
         Color4B(255, 255, 255, 255),
         {{{32, 32}, {192, 192, 192}}}},
        {"colour adds a flash",
         1,
         flat(Color4B(51, 51, 51, 255)),
         {{"i_colorType", {2}}, {"v_fragColor", {0.3f, 0.3f, 0.3f, 1}}},
         Color4B(255, 255, 255, 255),
         {{{32, 32}, {128, 128, 128}}}},
        {"grey", 7, flat(Color4B(255, 0, 0, 255)), {}, Color4B(255, 255, 255, 255), {{{32, 32}, {54, 54, 54}}}},
        {"dark grey",
         10,
         flat(Color4B(255, 255, 255, 255)),
         {},
         Color4B(255, 255, 255, 255),
         {{{32, 32}, {134, 134, 134}}}},
        {"green outline",
         2,
         square(Color4B(255, 255, 255, 255)),
         {{"u_sprWidth", {2.5f / 64}}, {"v_fragColor", {0, 0, 0, 1}}},
         Color4B(255, 255, 255, 255),
         {{{16.5f, 32}, {0, 128, 0}}, {{32, 32}, {255, 255, 255}}, {{8, 32}, {0, 0, 0}}}},
        {"outline and tint",
         3,
         square(Color4B(255, 255, 255, 255)),
         {{"u_sprWidth", {2.5f / 64}}, {"i_colorType", {1}}, {"v_fragColor", {0.5f, 0.5f, 0.5f, 1}}},
         Color4B(255, 255, 255, 255),
         {{{16.5f, 32}, {0, 128, 0}}, {{32, 32}, {128, 128, 128}}}},
        {"chosen outline",
         4,
         square(Color4B(255, 255, 255, 255)),
         {{"u_sprWidth", {2.5f / 64}}, {"u_outlineColor", {0.8f, 0, 0}}, {"v_fragColor", {0, 0, 0, 1}}},
         Color4B(255, 255, 255, 255),
         {{{47.5f, 32}, {204, 0, 0}}, {{32, 32}, {255, 255, 255}}}},
        {"chosen outline and tint",
         5,
         square(Color4B(255, 255, 255, 255)),
         {{"u_sprWidth", {2.5f / 64}},
          {"u_outlineColor", {0.5f, 0.5f, 0}},
          {"i_colorType", {1}},
          {"v_fragColor", {0.25f, 1, 1, 1}}},
         Color4B(255, 255, 255, 255),
         {{{16.5f, 32}, {128, 128, 0}}, {{32, 32}, {64, 255, 255}}}},
        {"wave over a flat picture",
         6,
         flat(Color4B(0, 0, 255, 255)),
         {{"time", {0.3f}}, {"resolution", {1280, 720}}},
         Color4B(255, 255, 255, 255),
         {{{32, 32}, {0, 0, 255}}, {{5, 60}, {0, 0, 255}}}},
        // The tile's space is 256 wide whatever the picture: the light stands high above its middle.
        {"normal map lit from straight above",
         8,
         flat(Color4B(128, 128, 255, 255)),
         {{"_diffuse", {0.5f}}, {"u_lightPosInLocalSpace", {128, 128, 100}}},
         Color4B(255, 255, 255, 255),
         {{{32, 32}, {154, 154, 255}}}},
        {"normal map without diffuse light",
         8,
         flat(Color4B(128, 128, 255, 255)),
         {{"_diffuse", {0}}, {"u_lightPosInLocalSpace", {128, 128, 100}}},
         Color4B(255, 255, 255, 255),
         {{{32, 32}, {122, 122, 242}}}},
        {"aura keeps the body and draws nothing far off it",
         9,
         square(Color4B(255, 0, 255, 255)),
         {},
         Color4B(0, 255, 0, 255),
         {{{32, 32}, {255, 0, 255}}, {{4, 4}, {0, 0, 0}}}},
    };
    std::vector<UniformSprite*> sprites;
    for (size_t i = 0; i < cases.size(); ++i) {
        UniformSprite* s = UniformSprite::create();
        s->setTexture(Texture(cases[i].paint));
        s->setAnchorPoint(Vec2(0, 0));
        // Twelve sprites fit in a row, 100 apart, which leaves 36 clear units between them. Case
        // 11 stands at x = 1120, and a thirteenth would start a second row at (20, 120).
        s->setPosition(static_cast<float>(20 + 100 * (i % 12)), static_cast<float>(20 + 100 * (i / 12)));
        s->setColor(plat::core::Color3B(cases[i].vertexColour.r, cases[i].vertexColour.g, cases[i].vertexColour.b));
        // With premultiplied blending a texel of (0, 0, 0, 0) adds nothing and hides nothing, so
        // the clear border shows the black background.
        s->setBlendFunc(plat::scene::BlendFunc::ALPHA_PREMULTIPLIED);
        s->SetShader(cases[i].type);
        s->values = cases[i].values;
        scene->addChild(s);
        sprites.push_back(s);
    }
    host.frame(0);
    const std::vector<uint8_t> frame = host.renderer()->readPixels();
    ASSERT_TRUE(host.screenshot(dir.file("programs.png")));
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].label);
        for (const Probe& probe : cases[i].probes) {
            const Vec2 at = sprites[i]->getPosition() + probe.local;
            // The cast drops the fraction: a probe at 16.5 in a sprite at x = 20 gives 36.5 and
            // reads pixel 36, which is the sprite's texel 16.
            EXPECT_TRUE(Near(PixelAt(frame, static_cast<int>(at.x), static_cast<int>(at.y)), probe.rgb, 2))
                << "at (" << probe.local.x << ", " << probe.local.y << ")";
        }
    }
}

} // namespace

namespace {

// CC_MVPMatrix is used without being declared here, so its declaration has to be put in front of
// this text when the program is compiled.
const char* const kNodeVertex = R"(
attribute vec2 aVertex;
void main() { gl_Position = CC_MVPMatrix * vec4(aVertex, 0.0, 1.0); }
)";

TEST_F(ShaderProgramsOnGl, AShaderNodeDrawsItsSquareWithItsUniformsAndLogsACompileFailureWithTheCompilersLog) {
    // Red from the centre, green from the resolution, blue from the time: (640, 360) / 1280,
    // 256 / 512, 0.25.
    const char* const fragment = R"(
uniform vec2 center;
uniform vec2 resolution;
uniform float time;
void main() { gl_FragColor = vec4(center.x / 1280.0, resolution.y / 512.0, time, 1.0); }
)";
    CShaderNode* node = CShaderNode::ShaderNodeWithVertexInitSource(kNodeVertex, fragment);
    ASSERT_NE(node, nullptr);
    node->setPosition(640, 360);
    scene->addChild(node);
    // Both frames add to the node's time: 2 x 0.125 = 0.25, which blue shows as 64.
    host.frames(2, 0.125f);
    std::vector<uint8_t> frame = host.renderer()->readPixels();
    EXPECT_TRUE(Near(PixelAt(frame, 640, 360), {128, 128, 64, 255}, 2));
    // The square reaches 128 units from the node's position, so 127 is just inside it and 140 is
    // clearly out.
    EXPECT_TRUE(Near(PixelAt(frame, 640 - 127, 360 + 127), {128, 128, 64, 255}, 2)) << "inside the square";
    EXPECT_TRUE(Near(PixelAt(frame, 640 - 140, 360), {0, 0, 0, 255}, 0)) << "outside it";

    // Emptied first, so that the entries searched below come from the broken node alone.
    plat::core::Log::clear();
    CShaderNode* broken = CShaderNode::ShaderNodeWithVertexInitSource(
        kNodeVertex, "uniform float time;\nvoid main() { gl_FragColor = vec4(time, undeclared, 0.0, 1.0); }");
    // Source that does not compile still yields a node, only one without a program, so callers
    // have to check GetProgram rather than the node.
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->GetProgram(), nullptr);
    bool compilerLog = false, nodeLine = false;
    for (const auto& e : plat::core::Log::entries()) {
        // The shader uses a variable named undeclared that it does not define, so a message with
        // that word in it comes from the compiler and points at the very fault.
        if (e.text.find("undeclared") != std::string::npos) compilerLog = true;
        if (e.text.find("CShaderNode") != std::string::npos) nodeLine = true;
    }
    EXPECT_TRUE(compilerLog) << "the compiler's own log names the fault";
    EXPECT_TRUE(nodeLine);
}

} // namespace
