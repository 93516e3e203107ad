/*
 * Tests shader programs without looking at pixels, by reading back what was recorded: the uniforms
 * and attributes found in the sources, the values held by a program or its state, and the
 * renderer's list of draws. A GLProgram is made from sources, a GLProgramState collects values for
 * it, and apply() hands them to the program. Two small node classes then queue custom commands,
 * whose functions run when the renderer flushes and turn GL calls into entries of the draw list.
 * Program and state caches are singletons, so several tests retain or remove what they put there.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/scene/custom_command.h"
#include "platform/scene/gl_program.h"
#include "platform/scene/gl_program_cache.h"
#include "platform/scene/gl_program_state.h"
#include "platform/scene/gl_state.h"
#include "platform/scene/render_texture.h"
#include "platform/scene/sprite.h"
#include "scene_fixture.h"

using namespace plat::scene;
using plat::core::Log;

namespace {

// The outline shader's interface, as the game's edge program declares it.
const char* const kEdgeFragment = R"(
#ifdef GL_ES
precision mediump float;
#endif
varying vec2 v_texCoord;
uniform vec4 v_fragColor;
uniform float u_sprWidth; /* texels */
#ifdef SELEDGE
uniform vec3 u_outlineColor;
#endif
#if defined(USECOLOR)
uniform int i_colorType;
#else
// uniform int i_commentedOut;
#endif
void main() { gl_FragColor = texture2D(CC_Texture0, v_texCoord) * v_fragColor; }
)";

// Leaves out the built-in uniforms by their CC_ prefix and keeps the order of the program's list,
// which the tests compare as well.
std::vector<std::string> ownUniforms(const GLProgram& p) {
    std::vector<std::string> names;
    for (const UniformInfo& u : p.uniforms())
        if (u.name.rfind("CC_", 0) != 0) names.push_back(u.name);
    return names;
}

class GlProgramTest : public SceneTest {};

TEST_F(GlProgramTest, TheInterfaceFollowsTheDefinesAndTheBoundAttributes) {
    struct Case {
        const char* defines;
        std::vector<std::string> uniforms;
    };
    // The expected names follow the order of declaration in the fragment source. SELEDGE goes
    // through an #ifdef and USECOLOR through #if defined, so both forms are evaluated; with both
    // set, u_outlineColor comes before i_colorType.
    const Case cases[] = {
        {"", {"v_fragColor", "u_sprWidth"}},
        {"#define USECOLOR\n", {"v_fragColor", "u_sprWidth", "i_colorType"}},
        {"#define SELEDGE\n", {"v_fragColor", "u_sprWidth", "u_outlineColor"}},
        {"#define SELEDGE\n#define USECOLOR\n", {"v_fragColor", "u_sprWidth", "u_outlineColor", "i_colorType"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.defines);
        GLProgram* p = GLProgram::createWithByteArrays(ccPositionTextureColor_noMVP_vert, kEdgeFragment, c.defines);
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(p->isLinked());
        EXPECT_EQ(ownUniforms(*p), c.uniforms);
        EXPECT_GE(p->getUniformLocation("CC_PMatrix"), 0) << "the built-ins are there";
        // The declaration is behind // in the #else branch. In the cases without USECOLOR that
        // branch is taken, so this fails if comments are read as code.
        EXPECT_EQ(p->getUniformLocation("i_commentedOut"), -1);
        EXPECT_EQ(p->getAttribLocation(GLProgram::ATTRIBUTE_NAME_POSITION), GLProgram::VERTEX_ATTRIB_POSITION);
        EXPECT_EQ(p->getAttribLocation(GLProgram::ATTRIBUTE_NAME_COLOR), GLProgram::VERTEX_ATTRIB_COLOR);
        EXPECT_EQ(p->getAttribLocation(GLProgram::ATTRIBUTE_NAME_TEX_COORD), GLProgram::VERTEX_ATTRIB_TEX_COORD);
    }
    // An attribute of its own, bound by name before the link; an unbound one takes the next location.
    auto* node = new GLProgram();
    ASSERT_TRUE(node->initWithByteArrays("attribute vec2 aVertex; attribute float aExtra;\n"
                                         "void main() { gl_Position = CC_MVPMatrix * vec4(aVertex, aExtra, 1.0); }",
                                         "uniform vec2 center; uniform vec2 resolution; uniform float time;\n"
                                         "void main() { gl_FragColor = vec4(center / resolution, time, 1.0); }"));
    // The order matters: sources first, then the binding, then the link that settles the
    // locations, then updateUniforms() before uniforms are read. aVertex is given 0, so the
    // unbound aExtra gets 1.
    node->bindAttribLocation("aVertex", 0);
    ASSERT_TRUE(node->link());
    node->updateUniforms();
    EXPECT_EQ(node->getAttribLocation("aVertex"), 0);
    EXPECT_EQ(node->getAttribLocation("aExtra"), 1);
    EXPECT_EQ(ownUniforms(*node), (std::vector<std::string>{"center", "resolution", "time"}));
    node->release();
}

TEST_F(GlProgramTest, SourcesThatMakeNoProgramAreRefused) {
    struct Case {
        const char* name;
        const char* vertex;
        const char* fragment;
    };
    // The last case has a main in its text, but behind a define that is not set, so the check must
    // look at the source after the conditions are worked out.
    const Case cases[] = {
        {"no vertex source", nullptr, "void main() {}"},
        {"empty fragment", "void main() {}", ""},
        {"no main", "void main() {}", "uniform float x;"},
        {"main only in a branch not taken", "void main() {}", "#ifdef NOT_DEFINED\nvoid main() {}\n#endif"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GLProgram::createWithByteArrays(c.vertex, c.fragment), nullptr);
    }
    // Files that cannot be found give null in the same way as bad sources.
    EXPECT_EQ(GLProgram::createWithFilenames("none.vsh", "none.fsh"), nullptr);
}

TEST_F(GlProgramTest, ARebuildComesBackFromTheKeptSourcesWithFreshValues) {
    GLProgram* p = GLProgram::createWithByteArrays(ccPositionTextureColor_vert, kEdgeFragment, "#define USECOLOR\n");
    ASSERT_NE(p, nullptr);
    // Remembered to compare after the rebuild: the same sources must give the same location, or
    // numbers stored by callers would point at something else.
    const int colorType = p->getUniformLocation("i_colorType");
    // Sets a value, so that there is something for the rebuild to lose.
    p->setUniformLocationWith1i(colorType, 2);
    ASSERT_NE(p->value("i_colorType"), nullptr);
    p->reset();
    // Between reset() and rebuild() the program is an empty shell: not linked, and its names give
    // -1, the answer for an unknown uniform.
    EXPECT_FALSE(p->isLinked());
    EXPECT_EQ(p->getUniformLocation("i_colorType"), -1);
    ASSERT_TRUE(p->rebuild());
    EXPECT_EQ(p->getUniformLocation("i_colorType"), colorType);
    EXPECT_EQ(p->value("i_colorType"), nullptr) << "a new program starts without the old values";
    // The first build counts too, so one rebuild makes 2.
    EXPECT_EQ(p->getBuildCount(), 2u);
    EXPECT_EQ(p->getCompileTimeDefines(), "#define USECOLOR\n");
    // Values at a location the program does not have are dropped.
    p->setUniformLocationWith1f(999, 1.0f);
    EXPECT_EQ(p->values().size(), 1u) << "only the built-in sampler";
}

TEST_F(GlProgramTest, TheCacheHoldsTheStandardProgramsAndTheGamesByKey) {
    GLProgramCache* cache = GLProgramCache::getInstance();
    for (const char* key :
         {GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR, GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP,
          GLProgram::SHADER_NAME_POSITION_COLOR, GLProgram::SHADER_NAME_POSITION_U_COLOR}) {
        SCOPED_TRACE(key);
        GLProgram* p = cache->getGLProgram(key);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->getKey(), key);
        EXPECT_TRUE(p->isLinked());
    }
    // An unknown key gives null; the cache does not make a program for it.
    EXPECT_EQ(cache->getGLProgram("STC"), nullptr);
    GLProgram* first = GLProgram::createWithByteArrays(ccPositionTextureColor_noMVP_vert, kEdgeFragment);
    GLProgram* second =
        GLProgram::createWithByteArrays(ccPositionTextureColor_noMVP_vert, kEdgeFragment, "#define SELEDGE\n");
    cache->addGLProgram(first, "STE");
    // The second program under the same key takes the place of the first without a refusal.
    cache->addGLProgram(second, "STE");
    EXPECT_EQ(cache->getGLProgram("STE"), second) << "a key names one program";
    EXPECT_TRUE(cache->rebuildAll().empty());
    // Built once when it was created and once more by rebuildAll().
    EXPECT_EQ(second->getBuildCount(), 2u);
    // A plain sprite draws with the standard sprite program's state.
    Sprite* sprite = Sprite::createWithTexture(blankTexture(4, 4, "s.png"));
    ASSERT_NE(sprite->getGLProgramState(), nullptr);
    EXPECT_EQ(sprite->getGLProgram(), cache->getGLProgram(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP));
}

// The generation is a number that changes when a state leaves the cache, so an unchanged number
// means that none has left since it was last read. The steps check this for each way of adding and
// removing.
TEST_F(GlProgramTest, TheStateCachesGenerationMovesOnOnlyWhenAStateLeavesIt) {
    GLProgram* kept = GLProgram::createWithByteArrays(ccPositionTextureColor_noMVP_vert, kEdgeFragment);
    GLProgram* other =
        GLProgram::createWithByteArrays(ccPositionTextureColor_noMVP_vert, kEdgeFragment, "#define SELEDGE\n");
    GLProgramStateCache* cache = GLProgramStateCache::getInstance();
    GLProgramState* held = GLProgramState::getOrCreateWithGLProgram(kept);
    held->retain(); // a node drawing with it
    struct Step {
        const char* what;
        std::function<void()> run;
        bool movesOn;
    };
    // The order counts, as each step starts from the cache the one before left. After the first,
    // the cache has a state for kept, which held also refers to, and one for other that nobody
    // uses. Letting go of the unused therefore removes only the latter, doing it again finds
    // nothing, and the state for kept goes later by name.
    const Step steps[] = {
        {"a state made", [&] { GLProgramState::getOrCreateWithGLProgram(other); }, false},
        {"a state found again", [&] { GLProgramState::getOrCreateWithGLProgram(kept); }, false},
        {"a program without a state let go", [&] { cache->removeGLProgramState(nullptr); }, false},
        {"the unused ones let go", [&] { cache->removeUnusedGLProgramState(); }, true},
        {"nothing unused left to let go", [&] { cache->removeUnusedGLProgramState(); }, false},
        {"one let go", [&] { cache->removeGLProgramState(kept); }, true},
        {"a state made again", [&] { GLProgramState::getOrCreateWithGLProgram(kept); }, false},
        {"all let go", [&] { cache->removeAllGLProgramState(); }, true},
        {"all let go of an empty cache", [&] { cache->removeAllGLProgramState(); }, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // Only the difference is compared, not its size, so a step may move the number by more
        // than one.
        const unsigned before = GLProgramStateCache::generation();
        step.run();
        EXPECT_EQ(GLProgramStateCache::generation() != before, step.movesOn);
    }
    // Puts a state back into the emptied cache, so that destroying the cache has one to lose.
    EXPECT_NE(GLProgramState::getOrCreateWithGLProgram(kept), nullptr);
    const unsigned before = GLProgramStateCache::generation();
    GLProgramStateCache::destroyInstance();
    // The number is read through a static call, which still works after the instance is gone.
    EXPECT_NE(GLProgramStateCache::generation(), before) << "the cache itself went";
    // The state left the cache during the steps and has lived on this reference since.
    held->release();
}

TEST_F(GlProgramTest, StatesSetUniformsByNameOrLocationAndHoldTheirTextures) {
    GLProgram* p = GLProgram::createWithByteArrays(
        ccPositionTextureColor_noMVP_vert,
        "uniform int i; uniform float f; uniform vec2 v2; uniform vec3 v3; uniform vec4 v4;\n"
        "uniform sampler2D u_normalMap; uniform sampler2D u_specMap;\n"
        "void main() { gl_FragColor = v4 + texture2D(u_normalMap, v2) + texture2D(u_specMap, v3.xy) * f * "
        "float(i); }");
    ASSERT_NE(p, nullptr);
    GLProgramState* state = GLProgramState::getOrCreateWithGLProgram(p);
    ASSERT_EQ(GLProgramState::getOrCreateWithGLProgram(p), state) << "one cached state per program";
    plat::gfx::Texture2D* normal = blankTexture(2, 2, "tile_n.png");
    plat::gfx::Texture2D* specular = blankTexture(2, 2, "tile_s.png");
    // Taken before the texture is set, so the checks can show one reference added by the state and
    // given back when the state goes.
    const unsigned normalRefs = normal->getReferenceCount();
    EXPECT_TRUE(state->setUniformInt("i", 3));
    // Names and locations are mixed on purpose, as both ways must reach the same value.
    EXPECT_TRUE(state->setUniformFloat(p->getUniformLocation("f"), 0.5f));
    EXPECT_TRUE(state->setUniformVec2("v2", Vec2(1, 2)));
    EXPECT_TRUE(state->setUniformVec3(p->getUniformLocation("v3"), Vec3(1, 2, 3)));
    EXPECT_TRUE(state->setUniformVec4("v4", 1, 2, 3, 4));
    EXPECT_TRUE(state->setUniformTexture("u_normalMap", normal));
    EXPECT_TRUE(state->setUniformTexture(p->getUniformLocation("u_specMap"), specular));
    EXPECT_EQ(normal->getReferenceCount(), normalRefs + 1);
    // Setting something the program does not have returns false and leaves no entry in the values
    // read below.
    EXPECT_FALSE(state->setUniformFloat("u_missing", 1)) << "a name the program lacks";
    EXPECT_FALSE(state->setUniformInt(12345, 1)) << "a location the program lacks";
    // Until this call the values sit in the state; apply() copies them to the program, makes it
    // current and binds the textures.
    state->apply(AffineTransform::identity());
    std::vector<std::string> applied;
    for (const UniformValue& v : p->values())
        if (v.name.rfind("CC_", 0) != 0) applied.push_back(v.text());
    // Sorted so that the comparison does not depend on the order in which the program keeps its
    // values.
    std::sort(applied.begin(), applied.end());
    // The samplers start at unit 1 and follow each other; unit 0 is used by the built-in
    // CC_Texture0.
    EXPECT_EQ(applied,
              (std::vector<std::string>{"f=0.5", "i=3", "u_normalMap=unit 1:tile_n.png", "u_specMap=unit 2:tile_s.png",
                                        "v2=(1,2)", "v3=(1,2,3)", "v4=(1,2,3,4)"}));
    EXPECT_EQ(GL::boundTexture(1), normal);
    EXPECT_EQ(GL::currentProgram(), p);
    // The cached state goes, and with it its hold on the textures.
    GLProgramStateCache::getInstance()->removeGLProgramState(p);
    EXPECT_EQ(normal->getReferenceCount(), normalRefs);
}

// Values set again, by name or by location, replace the earlier ones whole (the texture's name with
// its texture, a sampler's unit kept), in the state and in the program it applies them to.
TEST_F(GlProgramTest, ValuesSetAgainReplaceTheEarlierOnesWhole) {
    GLProgram* p = GLProgram::createWithByteArrays(
        ccPositionTextureColor_noMVP_vert,
        "uniform vec3 u_lightPosInLocalSpace; uniform vec4 v4; uniform sampler2D u_normalMap;\n"
        "void main() { gl_FragColor = v4 + texture2D(u_normalMap, u_lightPosInLocalSpace.xy); }");
    ASSERT_NE(p, nullptr);
    GLProgramState* state = GLProgramState::getOrCreateWithGLProgram(p);
    plat::gfx::Texture2D* first = blankTexture(2, 2, "first_n.png");
    plat::gfx::Texture2D* second = blankTexture(2, 2, "second_n.png");
    const int light = p->getUniformLocation("u_lightPosInLocalSpace");
    // Three rounds, so that the texture goes from first to second and back to first, and each
    // value is replaced twice.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        const float r = static_cast<float>(round);
        EXPECT_TRUE(state->setUniformVec3(light, Vec3(r, 2 * r, 3)));
        EXPECT_TRUE(state->setUniformVec4("v4", r, 0, 0, 1));
        EXPECT_TRUE(state->setUniformTexture("u_normalMap", round % 2 ? second : first));
        state->apply(AffineTransform::identity());
        std::vector<std::string> applied;
        for (const UniformValue& v : p->values())
            if (v.name.rfind("CC_", 0) != 0) applied.push_back(v.text());
        std::sort(applied.begin(), applied.end());
        char lightText[64], colour[64];
        // %g drops trailing zeros, which matches the text the values give: round 2 makes
        // "(2,4,3)".
        std::snprintf(lightText, sizeof lightText, "u_lightPosInLocalSpace=(%g,%g,3)", r, 2 * r);
        std::snprintf(colour, sizeof colour, "v4=(%g,0,0,1)", r);
        EXPECT_EQ(
            applied,
            (std::vector<std::string>{
                lightText, std::string("u_normalMap=unit 1:") + (round % 2 ? "second_n.png" : "first_n.png"), colour}));
        ASSERT_NE(state->value("u_normalMap"), nullptr);
        EXPECT_EQ(state->value("u_normalMap")->i, 1) << "a sampler keeps its unit";
        EXPECT_EQ(state->value("u_normalMap")->textureName, round % 2 ? "second_n.png" : "first_n.png");
    }
    // Removes the state from the shared cache, as it refers to textures made for this test.
    GLProgramStateCache::getInstance()->removeGLProgramState(p);
}

// A node that draws one textured quad through its own program, as the game's shader sprites do.
class QuadNode : public Node {
public:
    // Follows the usual create pattern: the node is autoreleased, so a caller that does not add it
    // to a parent must retain it. The texture is kept as a plain pointer and has to outlive the
    // draws.
    static QuadNode* make(GLProgram* program, plat::gfx::Texture2D* texture) {
        auto* n = new QuadNode();
        n->init();
        n->autorelease();
        n->setGLProgram(program);
        n->m_texture = texture;
        n->setContentSize(Size(20, 10));
        return n;
    }
    // Only queues the command. The function runs later, when the renderer reaches it, so it reads
    // the transform from the command and not from the parameter, which may be gone by then.
    void draw(Renderer* renderer, const AffineTransform& transform, uint32_t) override {
        m_command.init(getGlobalZOrder(), transform, 0);
        m_command.func = [this] { onDraw(m_command.getTransform()); };
        renderer->addCommand(&m_command);
    }
    void onDraw(const AffineTransform& transform) {
        GLProgramState* state = getGLProgramState();
        // The fourth component counts the draws, 1 for the first and 2 for the second, which lets
        // a test tell from which draw a snapshot was taken.
        state->setUniformVec4("v_fragColor", 1, 0.5f, 0, ++m_draws);
        state->apply(transform);
        GL::enableVertexAttribs(GLProgram::VERTEX_ATTRIB_FLAG_POS_COLOR_TEX);
        GL::blendFunc(kBlendSrcAlpha, kBlendOne);
        GL::bindTexture2D(m_texture);
        // Corners in strip order: top left, bottom left, top right, bottom right. The left side is
        // red and the right side green, so swapped corners would show in the recorded colours.
        V3F_C4B_T2F quad[4] = {{{0, 10, 0}, {255, 0, 0, 255}, {0, 0}},
                               {{0, 0, 0}, {255, 0, 0, 255}, {0, 1}},
                               {{20, 10, 0}, {0, 255, 0, 255}, {1, 0}},
                               {{20, 0, 0}, {0, 255, 0, 255}, {1, 1}}};
        // The stride of 24 is three floats for the position, four colour bytes and two floats for
        // the texture: 12 + 4 + 8. The pointers lead into the local array, so the draw must follow
        // before this function returns.
        GL::vertexAttribPointer(GLProgram::VERTEX_ATTRIB_POSITION, 3, GL::FLOAT, false, 24, &quad[0].vertices);
        GL::vertexAttribPointer(GLProgram::VERTEX_ATTRIB_COLOR, 4, GL::UNSIGNED_BYTE, true, 24, &quad[0].colors);
        GL::vertexAttribPointer(GLProgram::VERTEX_ATTRIB_TEX_COORD, 2, GL::FLOAT, false, 24, &quad[0].texCoords);
        GL::drawArrays(GL::TRIANGLE_STRIP, 0, 4);
        // Custom draws report their own statistics. The tests below rely on that: a frame with two
        // sprites and this quad counts one batch and four vertices.
        Director::getInstance()->getRenderer()->addDrawnBatches(1);
        Director::getInstance()->getRenderer()->addDrawnVertices(4);
    }
    CustomCommand m_command;
    plat::gfx::Texture2D* m_texture = nullptr;
    float m_draws = 0;
};

TEST_F(GlProgramTest, CustomDrawsTakeTheirPlaceByGlobalZWithTheirProgramAndUniforms) {
    GLProgram* program = GLProgram::createWithByteArrays(ccPositionTextureColor_noMVP_vert, kEdgeFragment);
    GLProgramCache::getInstance()->addGLProgram(program, "STE");
    plat::gfx::Texture2D* texture = blankTexture(8, 8, "body.png");
    Sprite* back = Sprite::createWithTexture(texture);
    back->setName("back");
    Sprite* front = Sprite::createWithTexture(texture);
    front->setName("front");
    front->setGlobalZOrder(10);
    QuadNode* custom = QuadNode::make(program, texture);
    custom->setName("custom");
    custom->setGlobalZOrder(5);
    custom->setPosition(100, 50);
    // Added in the reverse of the expected order, so that only the global z values (0 for back, 5,
    // 10) can explain the result.
    scene->addChild(front);
    scene->addChild(custom);
    scene->addChild(back);
    frame(0);
    Renderer* renderer = Director::getInstance()->getRenderer();
    EXPECT_EQ(drawnNames(), (std::vector<std::string>{"back", "custom", "front"}));
    // A reference into the current draw list. It is used up to the next frame, after which the
    // test asks the renderer again.
    const DrawCommand& c = renderer->drawList()[1];
    EXPECT_EQ(c.kind, DrawCommand::Kind::Custom);
    EXPECT_EQ(c.extras().program, "STE");
    EXPECT_EQ(c.texture, texture);
    EXPECT_EQ(c.blend, (BlendFunc{kBlendSrcAlpha, kBlendOne}));
    // The quad spans 0 to 20 and 0 to 10 in the node's own space; the node's position moves it to
    // (100, 50).
    EXPECT_EQ(c.rect, plat::core::Rect(100, 50, 20, 10)) << "through the node's transform";
    EXPECT_TRUE(c.extras().cornerColors);
    // TR is the third vertex of the strip, the first green one.
    EXPECT_EQ(c.extras().colors[DrawCommand::TR], plat::core::Color4B(0, 255, 0, 255));
    auto uniform = [&](const char* name) {
        for (const UniformValue& u : c.extras().uniforms)
            if (u.name == name) return u.text();
        return std::string("none");
    };
    // The 1 at the end is the draw counter after the first draw.
    EXPECT_EQ(uniform("v_fragColor"), "v_fragColor=(1,0.5,0,1)");
    EXPECT_EQ(uniform("CC_Texture0"), "CC_Texture0=unit 0:body.png");
    EXPECT_EQ(renderer->getDrawnBatches(), 1u);
    EXPECT_EQ(renderer->getDrawnVertices(), 4u);
    // The snapshot is of that draw: the next frame's is its own.
    frame(0);
    bool secondDraw = false;
    // Looks at the custom draw of the second frame, where the counter must read 2.
    for (const UniformValue& u : renderer->drawList()[1].extras().uniforms)
        if (u.name == "v_fragColor") secondDraw = u.v[3] == 2;
    EXPECT_TRUE(secondDraw);
    EXPECT_EQ(renderer->getDrawnBatches(), 1u) << "statistics are per frame";
}

TEST_F(GlProgramTest, AnImmediateFlushRunsCustomCommandsQueuedIntoACapture) {
    GLProgram* program = GLProgram::createWithByteArrays(ccPositionTextureColor_noMVP_vert, kEdgeFragment);
    plat::gfx::Texture2D* texture = blankTexture(8, 8, "body.png");
    QuadNode* custom = QuadNode::make(program, texture);
    // The node has no parent and is visited by hand, so this reference keeps it alive until the
    // test lets it go.
    custom->retain();
    RenderTexture* target = RenderTexture::create(200, 300);
    scene->addChild(target);
    Renderer* renderer = Director::getInstance()->getRenderer();
    // What is visited between begin and end goes into the target's own list and not into the
    // frame's.
    target->beginWithClear(0, 0, 0, 0);
    custom->visit();
    target->end();
    ASSERT_EQ(target->capture().size(), 1u);
    // The command has not run yet, so a pending entry holds its place in the capture. render()
    // runs it and the entry becomes the custom draw; the list still has one element.
    EXPECT_EQ(target->capture()[0].kind, DrawCommand::Kind::Pending);
    renderer->render();
    ASSERT_EQ(target->capture().size(), 1u);
    EXPECT_EQ(target->capture()[0].kind, DrawCommand::Kind::Custom);
    EXPECT_EQ(target->capture()[0].target, target->getTexture());
    EXPECT_EQ(custom->m_draws, 1);
    // A command whose node goes before the flush draws nothing.
    target->beginWithClear(0, 0, 0, 0);
    custom->visit();
    target->end();
    custom->release();
    // The release gives back the test's reference and the drain the one from autorelease, so the
    // node is destroyed together with the command it contains.
    plat::core::PoolManager::drain();
    // The queued function captured the node, so its command must have left the queue before
    // render() or it would run on a destroyed object.
    EXPECT_EQ(renderer->pendingCustomCommands(), 0u);
    renderer->render();
    EXPECT_TRUE(target->capture().empty());
}

// The line and box nodes: a custom command that draws a primitive through the matrix stack.
class PrimitiveNode : public Node {
public:
    bool box = false;
    // For a line these are its two ends; for a box the second is the size, which is added to the
    // first to get the opposite corner.
    Vec2 first, second;
    float color[4] = {};
    float width = 1;
    void draw(Renderer* renderer, const AffineTransform& transform, uint32_t) override {
        m_command.init(getGlobalZOrder(), transform, 0);
        // Runs at the flush and reads the fields then, so changes made between queueing and
        // drawing would still count.
        m_command.func = [this] {
            // The push and the pop at the end belong together. The drawing needs the node's
            // transform on top of the stack, and whatever draws next needs the old top back.
            GL::pushMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
            GL::loadMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW, m_command.getTransform());
            GL::lineWidth(width);
            // Cuts the fraction off and keeps the low eight bits; it does not scale. A 1 from the
            // 0-1 range becomes 1 and not 255, which the second case below expects.
            auto byte = [](float v) { return static_cast<uint8_t>(static_cast<unsigned>(v) & 0xFF); };
            DrawPrimitives::setDrawColor4B(byte(color[0]), byte(color[1]), byte(color[2]), byte(color[3]));
            if (box)
                DrawPrimitives::drawRect(first, Vec2(first.x + second.x, first.y + second.y));
            else
                DrawPrimitives::drawLine(first, second);
            GL::popMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
        };
        renderer->addCommand(&m_command);
    }
    CustomCommand m_command;
};

TEST_F(GlProgramTest, LinesAndBoxesDrawThroughTheNodesTransformInTheirColourAndWidth) {
    struct Case {
        const char* name;
        bool box;
        Vec2 position, first, second;
        std::vector<float> color;
        float width;
        plat::core::Rect rect;
        plat::core::Color3B rgb;
        uint8_t alpha;
    };
    // The expected rectangle is position plus extent, so a level line keeps a height of 0: from
    // (100,100) with ends (0,0) and (10,0) it is 100, 100, 10, 0. The box from (10,20) with size
    // (30,40) is drawn to (40,60) and recorded as origin and size again.
    const Case cases[] = {
        {"white line",
         false,
         {100, 100},
         {0, 0},
         {10, 0},
         {255, 255, 255, 255},
         1,
         {100, 100, 10, 0},
         {255, 255, 255},
         255},
        {"colour on the 0-1 scale", false, {0, 0}, {0, 0}, {0, 5}, {1, 0, 0, 1}, 2, {0, 0, 0, 5}, {1, 0, 0}, 1},
        {"box", true, {0, 0}, {10, 20}, {30, 40}, {0, 255, 0, 128}, 3, {10, 20, 30, 40}, {0, 255, 0}, 128},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* node = new PrimitiveNode();
        node->init();
        node->autorelease();
        node->box = c.box;
        node->first = c.first, node->second = c.second;
        std::copy(c.color.begin(), c.color.end(), node->color);
        node->width = c.width;
        node->setPosition(c.position);
        scene->addChild(node);
        frame(0);
        const auto& list = Director::getInstance()->getRenderer()->drawList();
        // Nothing else in the scene draws, so entry 0 is this case's; the node is removed at the
        // end of the pass to keep it so.
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0].kind, c.box ? DrawCommand::Kind::Rect : DrawCommand::Kind::Line);
        EXPECT_EQ(list[0].rect, c.rect);
        EXPECT_EQ(list[0].color, c.rgb);
        EXPECT_EQ(list[0].opacity, c.alpha);
        EXPECT_EQ(list[0].lineWidth, c.width);
        // A depth of 1 means only the bottom matrix is left, so the node's push was matched by its
        // pop.
        EXPECT_EQ(GL::matrixDepth(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW), 1u) << "the stack is back";
        node->removeFromParent();
    }
    // The bottom of a stack stays.
    Log::clear();
    GL::popMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
    EXPECT_EQ(GL::matrixDepth(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW), 1u);
    // The log was cleared just before the extra pop, so this message can only come from that call.
    EXPECT_TRUE(Log::contains("plat.gl", "nothing pushed"));
}

} // namespace
