/*
 * Checks which program a shader type selects, when it is installed, which uniforms a draw sends
 * and how sprites come through the loss of the GL context. The fixture makes the ten programs and
 * a white texture first, because a sprite finds its program in the shared cache by key. Tests then
 * add sprites, run host frames and read the queued commands and their uniforms. Sprites of one
 * type share one program, so much of the checking is about state that one sprite, the cache or a
 * rebuild could leave behind for another. Two subclasses record installs by overriding the uniform
 * look-up.
 */
#include "render/ShaderSprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/LogText.h"
#include "platform/core/log.h"
#include "platform/gfx/texture2d.h"
#include "platform/scene/director.h"
#include "platform/scene/event_dispatcher.h"
#include "platform/scene/event_listener.h"
#include "platform/scene/gl_program.h"
#include "platform/scene/gl_program_cache.h"
#include "platform/scene/gl_program_state.h"
#include "platform/scene/renderer.h"
#include "resource/SprPack.h"
#include "support/Golden.h"
#include "support/SpriteFixtures.h"
#include "support/SpritePackScene.h"

namespace {

using plat::core::Color3B;
using plat::core::Color4B;
using plat::core::Size;
using plat::core::Vec2;
using plat::scene::BlendFunc;
using plat::scene::DrawCommand;
using plat::scene::GLProgram;
using plat::scene::GLProgramCache;
using plat::scene::UniformValue;

// The order in which the programs are made, which is not the order of the type numbers: STGD
// stands eighth here but belongs to type 10.
const char* const kOrder[] = {"STC", "STE", "STEC", "STSE", "STSEC", "STW", "STG", "STGD", "STNM", "STA"};

// A colour sprite that notes, each time a program is installed, which one and how often that program
// had been built by then.
class CountingSprite : public CShaderSpriteColor {
public:
    static CountingSprite* create() {
        auto* s = new CountingSprite();
        s->init();
        s->autorelease();
        return s;
    }
    // The note is taken before the base class does its work, and a sprite on STC whose program was
    // built twice adds "STC@2". A call without a program still raises the count but adds no text.
    void BuildCustomUniforms() override {
        ++builds;
        if (GLProgram* p = GetShaderProgram())
            installed.push_back(p->getKey() + "@" + std::to_string(p->getBuildCount()));
        CShaderSpriteColor::BuildCustomUniforms();
    }
    int builds = 0;
    std::vector<std::string> installed;
};

// Holds what the sprite tests share. The look-ups answer null for a sprite that was not drawn, so
// tests can assert on absence as well as on values.
class ShaderSpriteTest : public SpritePackSceneTest {
protected:
    // The base has to start the engine before programs can be built, and the programs have to
    // exist before a sprite asks for a type. The texture's width of 256 returns in the expected
    // numbers below.
    void SetUp() override {
        SpritePackSceneTest::SetUp();
        CShaderSprite::CreateCustomShader();
        white = umbtest::paintedTexture(256, 64, [](int, int) { return Color4B(255, 255, 255, 255); });
    }
    // The fixture owns one reference to the texture and gives it back while the engine is still
    // up.
    void TearDown() override {
        white->release();
        SpritePackSceneTest::TearDown();
    }

    // Places the sprite at a point on the screen, because one outside it queues no command. A test
    // with several sprites moves the others itself.
    template <class T> T* Add(int type) {
        T* sprite = CShaderSpriteCreator<T>::createSpriteWithTexture(white, type);
        sprite->setPosition(200, 200);
        scene->addChild(sprite);
        return sprite;
    }
    static const DrawCommand* CommandOf(const plat::scene::Node* node) {
        for (const auto& c : plat::scene::Director::getInstance()->getRenderer()->drawList())
            if (c.node == node) return &c;
        return nullptr;
    }
    // Accepts a null command, so a look-up can be chained onto a node that may not have drawn.
    static const UniformValue* Uniform(const DrawCommand* c, const std::string& name) {
        if (!c) return nullptr;
        for (const UniformValue& u : c->extras().uniforms)
            if (u.name == name) return &u;
        return nullptr;
    }
    // v_fragColor (and i_colorType) of the node's draw in the next frame.
    std::vector<float> FrameColour(const plat::scene::Node* node, int* type = nullptr) {
        // Runs a whole frame, so for a flashing sprite each call also moves the flash on by one
        // draw. An empty result means no command or no colour uniform; a type of -1 means that no
        // colour type was sent.
        host.frame(0);
        const DrawCommand* c = CommandOf(node);
        const UniformValue* u = Uniform(c, "v_fragColor");
        if (type) *type = Uniform(c, "i_colorType") ? Uniform(c, "i_colorType")->i : -1;
        if (!u) return {};
        return {u->v[0], u->v[1], u->v[2], u->v[3]};
    }

    plat::gfx::Texture2D* white = nullptr;
};

TEST_F(ShaderSpriteTest, TheTenProgramsAreMadeInOrderWithTheirDefinesAndShareTheStandardVertexShader) {
    // The defines are compared as whole texts, so their order and the line break after each one
    // count.
    const std::pair<const char*, const char*> defines[] = {{"STC", ""},
                                                           {"STE", ""},
                                                           {"STEC", "#define USECOLOR\n"},
                                                           {"STSE", "#define SELEDGE\n"},
                                                           {"STSEC", "#define SELEDGE\n#define USECOLOR\n"},
                                                           {"STW", ""},
                                                           {"STG", ""},
                                                           {"STGD", ""},
                                                           {"STNM", ""},
                                                           {"STA", ""}};
    std::vector<std::string> made;
    // Walks the engine's own list in its order and keeps just the ten keys. Other programs are
    // passed over, while one made twice would appear twice and fail the comparison.
    for (const GLProgram* p : GLProgram::all())
        for (const char* key : kOrder)
            if (p->getKey() == key) made.push_back(key);
    EXPECT_EQ(made, std::vector<std::string>(std::begin(kOrder), std::end(kOrder)));
    for (const auto& [key, define] : defines) {
        SCOPED_TRACE(key);
        GLProgram* p = GLProgramCache::getInstance()->getGLProgram(key);
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(p->isLinked());
        EXPECT_EQ(p->getCompileTimeDefines(), define);
        EXPECT_EQ(p->getVertexSource(), plat::scene::ccPositionTextureColor_vert);
        // A mesh is sent by slot number and not by name, so position, colour and texture
        // coordinate need the same slots in every one of these programs.
        EXPECT_EQ(p->getAttribLocation("a_position"), 0);
        EXPECT_EQ(p->getAttribLocation("a_color"), 1);
        EXPECT_EQ(p->getAttribLocation("a_texCoord"), 2);
    }
    // The defines change what the edge program reads.
    EXPECT_EQ(GLProgramCache::getInstance()->getGLProgram("STE")->getUniformLocation("u_outlineColor"), -1);
    // GL answers -1 for a uniform that is not active in a program. SELEDGE brings in the outline
    // colour and USECOLOR the colour type, so STSE has the first without the second and STSEC has
    // both.
    EXPECT_NE(GLProgramCache::getInstance()->getGLProgram("STSE")->getUniformLocation("u_outlineColor"), -1);
    EXPECT_EQ(GLProgramCache::getInstance()->getGLProgram("STSE")->getUniformLocation("i_colorType"), -1);
    EXPECT_NE(GLProgramCache::getInstance()->getGLProgram("STSEC")->getUniformLocation("i_colorType"), -1);
    EXPECT_STREQ(CShaderSprite::GetShaderKey(0), "");
    // Type 10 is the last with a key; 0 and 11, on either side of the valid range, give an empty
    // string and not null.
    EXPECT_STREQ(CShaderSprite::GetShaderKey(10), "STGD");
    EXPECT_STREQ(CShaderSprite::GetShaderKey(11), "");
}

TEST_F(ShaderSpriteTest, SetShaderInstallsAgainOnlyOnATypeChangeButAlwaysForColourAndGrey) {
    struct Case {
        int from, to;
        bool installs;
    };
    // A pair such as 7 to 7 counts one more install, because types 1, 7 and 10 install on each
    // call. The pair 2 to 2 counts none, and 2 to 4 counts one for the change.
    const Case cases[] = {
        {7, 7, true},  {10, 10, true}, {1, 1, true}, // always
        {2, 2, false}, {4, 4, false},  {9, 9, false}, {6, 6, false},
        {0, 0, false}, {2, 4, true},   {0, 5, true},  {9, 8, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        CountingSprite* s = CountingSprite::create();
        s->setTexture(white);
        s->SetShader(c.from);
        // The count is read after the first type is in place, so the difference below belongs to
        // the second call alone.
        const int before = s->builds;
        s->SetShader(c.to);
        EXPECT_EQ(s->builds - before, c.installs ? 1 : 0);
        EXPECT_EQ(s->GetShaderType(), c.to);
        // Type 0 has no program, so there is no key to compare.
        if (c.to == 0) {
            EXPECT_EQ(s->GetShaderProgram(), nullptr);
            continue;
        }
        ASSERT_NE(s->GetShaderProgram(), nullptr);
        EXPECT_EQ(s->GetShaderProgram()->getKey(), CShaderSprite::GetShaderKey(c.to));
        EXPECT_EQ(s->getGLProgram(), s->GetShaderProgram());
    }
    // A type stored alone (as the makers store it) is installed by InitShader.
    for (int type : {2, 4, 6, 8, 9}) {
        SCOPED_TRACE(type);
        CShaderSpriteEdge* s = CShaderSpriteCreator<CShaderSpriteEdge>::createSpriteWithTexture(white, type);
        ASSERT_NE(s->GetShaderProgram(), nullptr);
        EXPECT_EQ(s->GetShaderProgram()->getKey(), CShaderSprite::GetShaderKey(type));
    }
}

TEST_F(ShaderSpriteTest, TypeZeroRestoresTheStandardStateAndBlendingOnlyAfterACustomProgram) {
    CShaderSpriteColor* plain = CShaderSpriteColor::create();
    plain->setBlendFunc(BlendFunc::ADDITIVE);
    plain->SetShader(0);
    EXPECT_EQ(plain->getBlendFunc(), BlendFunc::ADDITIVE) << "nothing was installed: nothing changes";
    // Naming the base class skips virtual dispatch and reads what the node itself holds, which is
    // still null here.
    EXPECT_EQ(plain->plat::scene::Node::getGLProgramState(), nullptr);

    CShaderSpriteColor* s = CShaderSpriteColor::create();
    s->setBlendFunc(BlendFunc::ADDITIVE);
    // Going through type 4 is what makes the difference: the following step to 0 then puts
    // blending back to the standard value, and the additive blending set by the caller is lost.
    // Set a blend function after the change of type if it has to stay.
    s->SetShader(4);
    s->SetShader(0);
    EXPECT_EQ(s->GetShaderProgram(), nullptr);
    EXPECT_EQ(s->getGLProgram()->getKey(), GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP);
    EXPECT_EQ(s->getBlendFunc(), BlendFunc::ALPHA_NON_PREMULTIPLIED);

    // The type alone keeps the installed program; the engine's drawing then draws with it.
    CShaderSpriteColor* kept = CShaderSpriteColor::create();
    kept->SetShader(7);
    kept->SetShaderType(0);
    EXPECT_EQ(kept->getGLProgram()->getKey(), "STG");

    // The grey sprite installs type 7 itself; made through the creator with type 0 it ends plain.
    auto frame = plat::gfx::SpriteFrame::createWithTexture(white, plat::core::Rect(0, 0, 16, 16));
    // The type given to the creator wins over the type the class installs for itself, so the
    // sprite ends without a custom program.
    CShaderSpriteGrayScale* grey = CShaderSpriteCreator<CShaderSpriteGrayScale>::createSpriteWithFrame(frame, 0);
    ASSERT_NE(grey, nullptr);
    EXPECT_EQ(grey->GetShaderProgram(), nullptr);
    EXPECT_EQ(grey->getGLProgram()->getKey(), GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP);
    EXPECT_EQ(grey->m_vSprAnchor, Vec2(0.5f, 0.5f));
}

TEST_F(ShaderSpriteTest, ATypeOutsideTheTableIsTakenAsZeroWithALogLine) {
    // One step below the range, one step above it and a value far outside.
    for (int type : {-1, 11, 1000}) {
        SCOPED_TRACE(type);
        plat::core::Log::clear();
        CShaderSpriteColor* s = CShaderSpriteColor::create();
        // Installs a real program first, so that the fall to 0 has something to undo and cannot
        // pass merely because the sprite was new.
        s->SetShader(3);
        s->SetShader(type);
        EXPECT_EQ(s->GetShaderType(), 0);
        EXPECT_EQ(s->GetShaderProgram(), nullptr);
        // Storing a type without installing it goes through the same range check as the full call.
        s->SetShaderType(type);
        EXPECT_EQ(s->GetShaderType(), 0);
        bool logged = false;
        for (const auto& e : plat::core::Log::entries())
            if (e.text.find("outside 0..10") != std::string::npos) logged = true;
        EXPECT_TRUE(logged);
    }
}

TEST_F(ShaderSpriteTest, TypeZeroDrawsInTheBatchAndACustomTypeThroughItsOwnCommand) {
    CShaderSpriteColor* plain = Add<CShaderSpriteColor>(0);
    CShaderSpriteColor* tinted = Add<CShaderSpriteColor>(1);
    tinted->setPosition(600, 300);
    CShaderSpriteColor* away = Add<CShaderSpriteColor>(1);
    // Far to the right of a screen 1280 wide, so no part of the 256 wide picture touches it.
    away->setPosition(5000, 300);
    host.frame(0);
    const DrawCommand* p = CommandOf(plain);
    ASSERT_NE(p, nullptr);
    // A plain quad with no program name is left to the engine's batching; the tinted sprite below
    // needs a command of its own to carry its program and uniforms.
    EXPECT_EQ(p->kind, DrawCommand::Kind::Quad);
    EXPECT_TRUE(p->extras().program.empty());
    const DrawCommand* t = CommandOf(tinted);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->kind, DrawCommand::Kind::Custom);
    EXPECT_EQ(t->extras().program, "STC");
    EXPECT_EQ(t->vertexCount, 4u);
    EXPECT_EQ(t->texture, white);
    // The quad through the node's transform: a 256 x 64 picture centred on (600, 300).
    EXPECT_EQ(t->rect, plat::core::Rect(472, 268, 256, 64));
    EXPECT_EQ(CommandOf(away), nullptr) << "off the screen: nothing queued";
    // Moved back on: the changed transform is tested again.
    away->setPosition(900, 500);
    // The command list is made anew by the frame, so the move shows only after this call.
    host.frame(0);
    EXPECT_NE(CommandOf(away), nullptr);
}

TEST_F(ShaderSpriteTest, APictureThatGrowsOntoTheScreenWithoutMovingIsDrawn) {
    struct Case {
        const char* name{};
        plat::core::Rect before, after;
        bool drawnBefore{}, drawnAfter{};
    };
    // The left edge stays at -100 throughout. A width of 50 ends at -50 and one of 60 at -40, both
    // off the screen, while 256 reaches 156 and is seen. Whether to draw therefore has to be
    // decided again when the size changes, even if the transform did not.
    const Case cases[] = {
        {"grows onto the screen", {0, 0, 50, 64}, {0, 0, 256, 64}, false, true},
        {"shrinks off the screen", {0, 0, 256, 64}, {0, 0, 50, 64}, true, false},
        {"stays off", {0, 0, 50, 64}, {0, 0, 60, 64}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CShaderSpriteColor* s = Add<CShaderSpriteColor>(1);
        // Its lower-left corner 100 left of the screen: a new width moves no corner of its transform.
        s->setAnchorPoint(plat::core::Vec2(0, 0));
        s->setPosition(-100, 300);
        s->setTextureRect(c.before);
        host.frame(0);
        EXPECT_EQ(CommandOf(s) != nullptr, c.drawnBefore);
        s->setTextureRect(c.after);
        host.frame(0);
        EXPECT_EQ(CommandOf(s) != nullptr, c.drawnAfter);
        s->removeFromParent();
    }
}

TEST_F(ShaderSpriteTest, ShadowRotationBakesTheTurnIntoAnUprightQuadOnce) {
    // A 40 by 100 picture turned by -90 degrees becomes 100 by 40. The turn takes a point (x, y)
    // to (100 - y, x), so the anchor at (10, 10) lands on (90, 10). As fractions of the new size
    // that is 0.9 and 0.25.
    CShaderSpriteColor* s = CShaderSpriteColor::create();
    s->setTexture(white);
    s->setTextureRect(plat::core::Rect(0, 0, 40, 100));
    s->setAnchorPoint(Vec2(0.25f, 0.1f));
    s->setRotation(-90);
    // A copy and not a reference, because the call below rewrites the sprite's quad in place.
    const plat::scene::V3F_C4B_T2F_Quad before = s->getQuad();
    s->UpdateShadowRotation90();
    EXPECT_EQ(s->getRotation(), 0);
    EXPECT_EQ(s->getContentSize(), Size(100, 40));
    EXPECT_FLOAT_EQ(s->getAnchorPoint().x, 0.9f);
    EXPECT_FLOAT_EQ(s->getAnchorPoint().y, 0.25f);
    const plat::scene::V3F_C4B_T2F_Quad& q = s->getQuad();
    auto at = [](const plat::scene::V3F_C4B_T2F& v) { return Vec2(v.vertices.x, v.vertices.y); };
    EXPECT_EQ(at(q.tl), Vec2(0, 40));
    EXPECT_EQ(at(q.bl), Vec2(0, 0));
    EXPECT_EQ(at(q.tr), Vec2(100, 40));
    EXPECT_EQ(at(q.br), Vec2(100, 0));
    // Turned counter-clockwise: each corner takes the picture of the corner before it.
    EXPECT_EQ(q.tl.texCoords.u, before.tr.texCoords.u);
    EXPECT_EQ(q.tl.texCoords.v, before.tr.texCoords.v);
    EXPECT_EQ(q.bl.texCoords.v, before.tl.texCoords.v);
    EXPECT_EQ(q.tr.texCoords.u, before.br.texCoords.u);
    EXPECT_EQ(q.br.texCoords.u, before.bl.texCoords.u);

    const plat::scene::V3F_C4B_T2F_Quad baked = q;
    // Another turn would swap the size back to 40 by 100 and move the anchor, so the call has to
    // be harmless when repeated.
    s->UpdateShadowRotation90();
    EXPECT_EQ(s->getContentSize(), Size(100, 40)) << "a second call does nothing";
    EXPECT_EQ(at(s->getQuad().tr), at(baked.tr));
    EXPECT_FLOAT_EQ(s->getAnchorPoint().x, 0.9f);
}

TEST_F(ShaderSpriteTest, AfterTheRendererIsRecreatedEverySpriteDrawsWithItsProgramRebuiltFirst) {
    std::vector<CountingSprite*> sprites;
    for (int type : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}) {
        CountingSprite* s = CountingSprite::create();
        s->setTexture(white);
        // Spreads the ten sprites from x = 100 to x = 1000, all on the screen, so that each one
        // queues a command.
        s->setPosition(100.0f + 100 * static_cast<float>(sprites.size()), 300);
        s->SetShader(type);
        scene->addChild(s);
        sprites.push_back(s);
    }
    // This one had a program and gave it up. The re-creation must leave it plain and not bring its
    // former type back.
    CountingSprite* plain = CountingSprite::create();
    plain->setTexture(white);
    plain->setPosition(640, 600);
    plain->SetShader(3);
    plain->SetShader(0);
    scene->addChild(plain);
    host.frame(0);
    // Forgets the installs made by setting the types, so that what follows is the work of the
    // context loss alone.
    for (CountingSprite* s : sprites) s->installed.clear();

    host.loseContext();
    host.frame(0);
    for (CountingSprite* s : sprites) {
        const std::string key = CShaderSprite::GetShaderKey(s->GetShaderType());
        SCOPED_TRACE(key);
        // Built at launch, then again by the context loss before the listener installed it.
        EXPECT_EQ(s->installed, std::vector<std::string>{key + "@2"});
        const DrawCommand* c = CommandOf(s);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->kind, DrawCommand::Kind::Custom);
        EXPECT_EQ(c->extras().program, key);
    }
    const DrawCommand* p = CommandOf(plain);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->kind, DrawCommand::Kind::Quad);
    EXPECT_EQ(plain->getGLProgram()->getKey(), GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP);
}

// Sprites that write their name into one shared list each time a program is installed.
class NamedSprite : public CShaderSpriteColor {
public:
    // The name and the list are set after init, so an install during init would find no list,
    // which the override below allows for. The sprite does not own the list; it has to outlive the
    // last install.
    static NamedSprite* create(std::string name, std::vector<std::string>* log) {
        auto* s = new NamedSprite();
        s->init();
        s->autorelease();
        s->m_name = std::move(name);
        s->m_log = log;
        return s;
    }
    void BuildCustomUniforms() override {
        if (m_log) m_log->push_back(m_name);
        CShaderSpriteColor::BuildCustomUniforms();
    }
    std::string m_name;
    std::vector<std::string>* m_log = nullptr;
};

// The type is tested before the cast: only a custom listener has an event name, and the short
// circuit keeps the cast away from the other kinds.
int RecreationListenerCount() {
    int count = 0;
    for (plat::scene::EventListener* l : plat::scene::Director::getInstance()->getEventDispatcher()->listeners())
        if (l->getType() == plat::scene::EventListener::Type::CUSTOM &&
            static_cast<plat::scene::EventListenerCustom*>(l)->getEventName() ==
                plat::scene::Director::kEventRendererRecreated)
            ++count;
    return count;
}

TEST_F(ShaderSpriteTest, ARecreatedRendererReachesTheSpritesOfTheRunningSceneThatAreNotPausedTopmostFirst) {
    // Sprites share one listener, which may be there already or come with the first sprite. The
    // later check therefore takes the larger of this count and 1.
    const int listenersBefore = RecreationListenerCount();
    std::vector<std::string> log;
    plat::scene::Node* holder = plat::scene::Node::create(); // never in the scene
    // Nothing else owns this node, as it never gets a parent, so it needs a reference from the
    // test until the end.
    holder->retain();
    plat::scene::Node* pausedParent = plat::scene::Node::create();
    scene->addChild(pausedParent);
    struct Case {
        const char* name;
        std::function<void(NamedSprite*)> place;
        bool hears;
    };
    // Each entry puts a sprite into one state and says whether it should hear the event. Entering
    // the scene makes a sprite active again, so one paused beforehand hears; one paused after it
    // left the scene, and kept out, does not.
    const Case cases[] = {
        {"in the scene", [&](NamedSprite* s) { scene->addChild(s); }, true},
        {"paused", [&](NamedSprite* s) { scene->addChild(s), s->pause(); }, false},
        {"paused and resumed", [&](NamedSprite* s) { scene->addChild(s), s->pause(), s->resume(); }, true},
        {"never in the scene", [&](NamedSprite* s) { holder->addChild(s); }, false},
        {"left the scene", [&](NamedSprite* s) { scene->addChild(s), s->removeFromParent(), holder->addChild(s); },
         false},
        {"left and came back",
         [&](NamedSprite* s) {
             scene->addChild(s);
             s->retain();
             s->removeFromParent();
             scene->addChild(s);
             s->release();
         },
         true},
        {"hidden", [&](NamedSprite* s) { scene->addChild(s), s->setVisible(false); }, true},
        {"under a paused parent", [&](NamedSprite* s) { pausedParent->addChild(s); }, true},
        {"drawn above the rest", [&](NamedSprite* s) { scene->addChild(s), s->setGlobalZOrder(5); }, true},
        {"drawn below the rest", [&](NamedSprite* s) { scene->addChild(s, -1); }, true},
        {"paused off the scene, then entered", [&](NamedSprite* s) { s->pause(), scene->addChild(s); }, true},
        {"entered, then paused off the scene",
         [&](NamedSprite* s) { scene->addChild(s), s->removeFromParent(), s->pause(), holder->addChild(s); }, false},
    };
    std::vector<NamedSprite*> sprites;
    for (const Case& c : cases) {
        NamedSprite* s = NamedSprite::create(c.name, &log);
        s->setTexture(white);
        s->SetShader(1);
        // A reference of the test's own keeps the sprite alive while it is moved between parents
        // and until the checks at the end.
        s->retain();
        c.place(s);
        sprites.push_back(s);
    }
    // Paused only after its child is in place. The child is expected to hear all the same, since
    // pausing a node does not reach down to its children.
    pausedParent->pause();
    // A sprite gone before the re-creation hears nothing and leaves nothing behind.
    {
        NamedSprite* gone = NamedSprite::create("gone", &log);
        gone->setTexture(white);
        gone->SetShader(1);
        scene->addChild(gone);
        gone->removeFromParent();
    }
    EXPECT_EQ(RecreationListenerCount(), std::max(listenersBefore, 1)) << "one listener for every sprite";
    host.frame(0);
    // Setting type 1 already wrote every name once, so the list starts empty for the event.
    log.clear();

    host.loseContext();
    // The topmost drawn first: the raised one, then the later visited (a child right after its parent),
    // the one below the rest last.
    const std::vector<std::string> expected = {"drawn above the rest",
                                               "paused off the scene, then entered",
                                               "hidden",
                                               "left and came back",
                                               "paused and resumed",
                                               "in the scene",
                                               "under a paused parent",
                                               "drawn below the rest"};
    // Sprites were added in the order of the table, so among equals the last entry comes first.
    // The child of the paused parent comes after its siblings because that parent was added before
    // them. The comparison is made before another frame runs, so the names come from the loss
    // itself.
    EXPECT_EQ(log, expected);
    for (size_t i = 0; i < sprites.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        // The sprite's own flag has to agree with the table, including for those that wrote
        // nothing.
        EXPECT_EQ(sprites[i]->IsListeningForRecreation(), cases[i].hears);
        // Every sprite draws with the program built anew, heard or not (a sprite that did not hear keeps
        // the program object, which the cache rebuilt in place).
        EXPECT_EQ(sprites[i]->GetShaderProgram(), GLProgramCache::getInstance()->getGLProgram("STC"));
    }
    for (NamedSprite* s : sprites) {
        s->removeFromParent();
        s->release();
    }
    holder->release();
}

TEST_F(ShaderSpriteTest, ASpriteOfAFormerEngineDoesNotHearTheNewOnesRecreatedRenderer) {
    std::vector<std::string> log;
    NamedSprite* old = NamedSprite::create("old", &log);
    old->setTexture(white);
    old->SetShader(1);
    // Keeps the sprite alive across the shutdown, after which it is added to a scene of the new
    // engine.
    old->retain();
    scene->addChild(old);
    // Taken out before the shutdown, so that it does not go down with the old scene and can be
    // added to a new parent.
    old->removeFromParent();
    host.shutdown();

    ASSERT_TRUE(host.launch(nullptr, {dir.path(), "", ""}));
    // The fixture's scene pointer belongs to the engine that went, so it is replaced before
    // anything is added to it.
    scene = plat::scene::Scene::create();
    plat::scene::Director::getInstance()->runWithScene(scene);
    // The programs are made again for the new engine, before the fresh sprite asks for type 1.
    CShaderSprite::CreateCustomShader();
    NamedSprite* fresh = NamedSprite::create("new", &log);
    fresh->setTexture(white);
    fresh->SetShader(1);
    scene->addChild(fresh);
    // Entering a running scene is normally enough to be heard, but here the sprite's tie is to the
    // former engine, and entering does not renew it.
    scene->addChild(old);
    host.frame(0);
    log.clear();
    host.loseContext();
    EXPECT_EQ(log, std::vector<std::string>{"new"}) << "the old sprite registered with the engine that went";
    EXPECT_FALSE(old->IsListeningForRecreation());
    EXPECT_TRUE(fresh->IsListeningForRecreation());
    old->removeFromParent();
    old->release();
}

TEST_F(ShaderSpriteTest, ARestartedFlashStandsAsANewFlashingSpriteWhateverHappenedToItsProgramSince) {
    GLProgramCache* cache = GLProgramCache::getInstance();
    // Builds the sprite that serves as the measure: type 1, a white origin colour, then the flash.
    // The colour comes first, in the same order for both sprites, so that they can be compared
    // field by field.
    auto makeNew = [&] {
        CShaderSpriteColor* s = CShaderSpriteCreator<CShaderSpriteColor>::createSpriteWithTexture(white, 1);
        s->SetOriginColor(Color3B(255, 255, 255));
        s->SetHitEffect();
        return s;
    };
    struct Case {
        const char* what;
        std::function<void(CShaderSpriteColor*)> since;
    };
    // Each entry disturbs something a restart might wrongly rely on: the sprite's own type, colour
    // or blending, the cached state, the locations in the program, or the context. The first entry
    // changes nothing and is the plain case.
    const Case cases[] = {
        {"nothing", [](CShaderSpriteColor*) {}},
        {"flashed and turned plain", [](CShaderSpriteColor* s) { s->SetShaderType(0), s->SetShader(0); }},
        {"tinted red by another colour",
         [](CShaderSpriteColor* s) {
             s->ResetColorState();
             s->SetColorType(1);
             s->SetOriginColor(Color3B(255, 0, 0));
             s->setBlendFunc(BlendFunc::ADDITIVE);
         }},
        {"an outline program", [](CShaderSpriteColor* s) { s->SetShader(4); }},
        {"its state let go by the cache",
         [](CShaderSpriteColor*) {
             plat::scene::GLProgramStateCache::getInstance()->removeGLProgramState(
                 GLProgramCache::getInstance()->getGLProgram("STC"));
         }},
        {"its program built again",
         [](CShaderSpriteColor*) {
             GLProgram* p = GLProgramCache::getInstance()->getGLProgram("STC");
             p->reset();
             // A fatal assertion returns from the function it stands in, here the lambda, so the
             // loop below would carry on after a failure.
             ASSERT_TRUE(p->link());
             p->updateUniforms();
         }},
        {"a state of its own",
         [&](CShaderSpriteColor* s) {
             // This state belongs to the same program but is not the one the cache hands out, so
             // comparing programs alone would not notice it.
             s->setGLProgramState(plat::scene::GLProgramState::create(cache->getGLProgram("STC")));
         }},
        {"the renderer re-created", [&](CShaderSpriteColor*) { host.loseContext(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CShaderSpriteColor* used = makeNew();
        used->setPosition(300, 300);
        scene->addChild(used);
        // Draws the first step of the flash, so the restart has to go back to the beginning and
        // cannot pass by standing there already.
        FrameColour(used);
        c.since(used);
        used->RestartHitFlash(Color3B(255, 255, 255));
        // Made after the restart, so it takes the program and state that the cache holds now,
        // whatever the case did to them.
        CShaderSpriteColor* fresh = makeNew();
        EXPECT_EQ(used->GetShaderType(), 1);
        EXPECT_EQ(used->GetShaderProgram(), cache->getGLProgram("STC"));
        EXPECT_EQ(used->getGLProgramState(), fresh->getGLProgramState()) << "the cache's state of the program";
        EXPECT_EQ(used->getBlendFunc(), fresh->getBlendFunc());
        EXPECT_EQ(used->GetColorType(), fresh->GetColorType());
        EXPECT_EQ(used->IsHitEffect(), fresh->IsHitEffect());
        EXPECT_EQ(used->IsOriginColorFixed(), fresh->IsOriginColorFixed());
        // The colours are bare pointers to four floats. Copying them into vectors compares the
        // values and not the addresses.
        EXPECT_EQ(std::vector<float>(used->GetOriginColor(), used->GetOriginColor() + 4),
                  std::vector<float>(fresh->GetOriginColor(), fresh->GetOriginColor() + 4));
        EXPECT_EQ(std::vector<float>(used->GetDynamicColor(), used->GetDynamicColor() + 4),
                  std::vector<float>(fresh->GetDynamicColor(), fresh->GetDynamicColor() + 4));
        // Drawn side by side, both send the flash's first step to the program's own locations.
        fresh->setPosition(500, 300);
        scene->addChild(fresh);
        host.frame(0);
        const DrawCommand* a = CommandOf(used);
        const DrawCommand* b = CommandOf(fresh);
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(a->extras().program, "STC");
        for (const char* name : {"v_fragColor", "i_colorType", "u_outlineColor", "u_sprWidth"}) {
            SCOPED_TRACE(name);
            const UniformValue* ua = Uniform(a, name);
            const UniformValue* ub = Uniform(b, name);
            // Both sprites must agree on whether a uniform was sent at all; one that neither sent
            // is then skipped.
            ASSERT_EQ(ua != nullptr, ub != nullptr);
            if (!ua) continue;
            EXPECT_EQ(ua->location, ub->location);
            EXPECT_EQ(ua->text(), ub->text());
        }
        used->removeFromParent();
        fresh->removeFromParent();
    }
    // A sprite of a class of its own always installs again: its uniform look-up may do more.
    CountingSprite* counting = CountingSprite::create();
    counting->setTexture(white);
    counting->SetShader(1);
    // Read after the type is set, so that the single install expected below is that of the
    // restart.
    const int builds = counting->builds;
    counting->RestartHitFlash(Color3B(255, 255, 255));
    EXPECT_EQ(counting->builds, builds + 1);
}

TEST_F(ShaderSpriteTest, AProgramFiledAnewUnderItsKeyIsTheOneTheNextSpriteInstallsWithItsOwnLocations) {
    // Every digit of a damage number installs its program, so the program and its locations are kept
    // between installs; a program filed anew (other uniforms, other locations) must be found again.
    CShaderSpriteColor* before = Add<CShaderSpriteColor>(1);
    GLProgramCache* cache = GLProgramCache::getInstance();
    EXPECT_EQ(before->GetShaderProgram(), cache->getGLProgram("STC"));
    // The two extra uniforms at the head are there to shift the locations of the ones the sprite
    // uses. A location remembered from the old program would then send the colour to the wrong
    // place.
    const std::string fragment = "uniform vec4 u_first;\nuniform float u_second;\nuniform int i_colorType;\n"
                                 "uniform vec4 v_fragColor;\nvoid main() {\n    gl_FragColor = v_fragColor;\n}\n";
    auto* replacement = new GLProgram();
    ASSERT_TRUE(replacement->initWithByteArrays(plat::scene::ccPositionTextureColor_vert, fragment.c_str(), ""));
    // Attribute slots take effect when a program is linked, so they are bound first; the uniforms
    // are looked up after the link because their locations exist only from then on.
    replacement->bindAttribLocation(GLProgram::ATTRIBUTE_NAME_POSITION, GLProgram::VERTEX_ATTRIB_POSITION);
    replacement->bindAttribLocation(GLProgram::ATTRIBUTE_NAME_COLOR, GLProgram::VERTEX_ATTRIB_COLOR);
    replacement->bindAttribLocation(GLProgram::ATTRIBUTE_NAME_TEX_COORD, GLProgram::VERTEX_ATTRIB_TEX_COORD);
    ASSERT_TRUE(replacement->link());
    replacement->updateUniforms();
    // Read while the cache still files the old program under the key. The next check proves that
    // the two programs really differ in the location, without which the rest would show nothing.
    const GLProgram* old = before->GetShaderProgram();
    EXPECT_NE(replacement->getUniformLocation("v_fragColor"), old->getUniformLocation("v_fragColor"));
    cache->addGLProgram(replacement, "STC");
    // Gives up the reference that came with new. From here the program lives through the cache and
    // the sprites that use it.
    replacement->release();

    CShaderSpriteColor* after = Add<CShaderSpriteColor>(1);
    EXPECT_EQ(after->GetShaderProgram(), replacement);
    after->SetOriginColor(Color3B(255, 0, 0));
    int type = -1;
    const std::vector<float> colour = FrameColour(after, &type);
    ASSERT_EQ(colour.size(), 4u) << "the colour goes to the new program's own location";
    // Red must be above zero and green exactly zero, which shows that the colour arrived whole at
    // the location of the new program.
    EXPECT_GT(colour[0], 0.0f);
    EXPECT_EQ(colour[1], 0.0f);
    EXPECT_EQ(type, after->GetColorType());
    // The context loss builds the programs again; the sprites find them built anew.
    host.loseContext();
    host.frame(0);
    const DrawCommand* c = CommandOf(after);
    ASSERT_NE(c, nullptr);
    EXPECT_NE(Uniform(c, "v_fragColor"), nullptr);
    CShaderSpriteColor* third = Add<CShaderSpriteColor>(1);
    // The rebuild keeps the program filed last under the key and does not bring back the one made
    // at launch.
    EXPECT_EQ(third->GetShaderProgram(), replacement);
}

TEST_F(ShaderSpriteTest, TheOriginColourIsFixedOnce) {
    CShaderSpriteColor* s = Add<CShaderSpriteColor>(1);
    s->SetColorType(1);
    s->SetOriginColor(Color3B(255, 0, 0));
    // A full channel of 255 is stored as 0.4539 and not as 1, while a channel of 0 stays 0.
    EXPECT_NEAR(s->GetOriginColor()[0], 0.4539f, 1e-4);
    EXPECT_EQ(s->GetOriginColor()[1], 0);
    EXPECT_EQ(s->GetOriginColor()[2], 0);
    EXPECT_NEAR(s->GetOriginColor()[3], 1.0f, 1e-3);
    // Fixing the colour also puts the colour type back to 0, although it was set to 1 just before.
    EXPECT_EQ(s->GetColorType(), 0);
    EXPECT_TRUE(s->IsOriginColorFixed());
    s->SetOriginColor(Color3B(0, 255, 0));
    EXPECT_NEAR(s->GetOriginColor()[0], 0.4539f, 1e-4) << "a second call changes nothing";
    EXPECT_EQ(s->GetOriginColor()[1], 0);

    // An opacity of 51 is 51 / 255 = 0.2. The stored origin had an alpha near 1, so the 0.2 sent
    // below can only come from the opacity set here.
    s->setOpacity(51);
    int type = -1;
    const std::vector<float> sent = FrameColour(s, &type);
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_NEAR(sent[0], 0.4539f, 1e-4);
    EXPECT_NEAR(sent[3], 0.2f, 1e-3) << "the alpha is the opacity at the draw";
    EXPECT_EQ(type, 0);

    // The edge form sets the origin only.
    CShaderSpriteColor* edge = Add<CShaderSpriteColor>(4);
    // Blue becomes 0.4539 here too, but the origin is not marked as fixed and the dynamic colour
    // stays 0.
    edge->SetColorForEdge(Color3B(0, 0, 255));
    EXPECT_NEAR(edge->GetOriginColor()[2], 0.4539f, 1e-4);
    EXPECT_FALSE(edge->IsOriginColorFixed());
    EXPECT_EQ(edge->GetDynamicColor()[2], 0);
}

TEST_F(ShaderSpriteTest, AHitFlashBrightensHoldsItsPeakAndDims) {
    struct Case {
        const char* label;
        int type;
        bool fixed;
        int flashType; // installed during the flash
        int endType;   // after it
    };
    // A flash needs a type that takes a colour, so 0 becomes 1, 2 becomes 3 and 4 becomes 5 while
    // it lasts. Type 1 takes one already. Afterwards only the fixed tint keeps its type; an
    // outline is gone and has to be set again if wanted.
    const Case cases[] = {
        {"plain", 0, false, 1, 0},
        {"outline", 2, false, 3, 0},
        {"chosen outline", 4, false, 5, 0},
        {"fixed tint", 1, true, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CShaderSpriteColor* s = Add<CShaderSpriteColor>(c.type);
        // A black tint adds nothing of its own, so the same brightness values hold for all four
        // cases.
        if (c.fixed) s->SetOriginColor(Color3B(0, 0, 0));
        s->SetHitEffect();
        EXPECT_EQ(s->GetShaderType(), c.flashType);
        std::vector<std::vector<float>> sent;
        std::vector<int> types;
        // A flash is counted in draws and not in time: the frames pass zero seconds and it still
        // moves on. Four draws send 0.35, 0.7, 0.7 and 0.35.
        for (int draw = 0; draw < 4; ++draw) {
            int type = -1;
            sent.push_back(FrameColour(s, &type));
            types.push_back(type);
        }
        const std::vector<float> k35 = {0.35f, 0.35f, 0.35f}, k70 = {0.7f, 0.7f, 0.7f};
        const std::vector<float>* expected[] = {&k35, &k70, &k70, &k35};
        for (int draw = 0; draw < 4; ++draw) {
            SCOPED_TRACE(draw);
            ASSERT_EQ(sent[draw].size(), 4u);
            for (int i = 0; i < 3; ++i) EXPECT_NEAR(sent[draw][i], (*expected[draw])[i], 1e-4);
            EXPECT_EQ(types[draw], 2);
        }
        // The fourth draw still sends colour type 2 and ends the flash, so the flag is down as
        // soon as that frame is over.
        EXPECT_FALSE(s->IsHitEffect());
        EXPECT_EQ(s->GetShaderType(), c.endType);
        // A fixed tint rests at colour type 0; the others go back to plain drawing.
        if (c.fixed) { EXPECT_EQ(s->GetColorType(), 0); }
        s->removeFromParent();
    }
}

TEST_F(ShaderSpriteTest, TheHeldDrawSendsThePeakWhateverAnotherSpriteLeftOnTheSharedProgram) {
    CShaderSpriteColor* flashing = Add<CShaderSpriteColor>(1);
    // Added after the flashing sprite, so it draws later in the frame and its green is the last
    // colour left on the shared program when the next frame begins.
    CShaderSpriteColor* other = Add<CShaderSpriteColor>(1);
    other->setPosition(800, 400);
    other->SetOriginColor(Color3B(0, 255, 0));
    flashing->SetHitEffect();
    // The first two draws go up to the peak. The third holds it, and since the value does not
    // change there, a draw that skipped sending would show the green.
    FrameColour(flashing);
    FrameColour(flashing);
    const std::vector<float> held = FrameColour(flashing);
    ASSERT_EQ(held.size(), 4u);
    EXPECT_NEAR(held[0], 0.7f, 1e-4);
    EXPECT_NEAR(held[1], 0.7f, 1e-4) << "not the green another sprite sent";
}

TEST_F(ShaderSpriteTest, OutlineColourAndTextureWidthUniforms) {
    // Its width of 0 cannot be divided by, and the expected uniform for it is 0, the same as with
    // no texture.
    plat::gfx::Texture2D* blank = new plat::gfx::Texture2D(); // never filled: 0 pixels wide
    struct Case {
        const char* label;
        int index;
        plat::gfx::Texture2D* texture;
        std::vector<float> outline;
        float width;
    };
    // The width sent is 2.5 divided by the texture's width, 2.5 / 256 or about 0.0098. Outline
    // colours exist for indexes 0 to 2; an index on either side of them falls back to the grey of
    // index 0.
    const Case cases[] = {
        {"grey", 0, white, {0.5f, 0.5f, 0.5f}, 2.5f / 256},
        {"red", 1, white, {0.8f, 0.0f, 0.0f}, 2.5f / 256},
        {"olive", 2, white, {0.5f, 0.5f, 0.0f}, 2.5f / 256},
        {"index past the table", 3, white, {0.5f, 0.5f, 0.5f}, 2.5f / 256},
        {"negative index", -7, white, {0.5f, 0.5f, 0.5f}, 2.5f / 256},
        {"no texture", 1, nullptr, {0.8f, 0.0f, 0.0f}, 0},
        {"texture 0 wide", 1, blank, {0.8f, 0.0f, 0.0f}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CShaderSpriteColor* s = CShaderSpriteColor::create();
        s->setTexture(c.texture);
        // The size is given by hand so that the sprite covers part of the screen and is drawn in
        // the cases without a usable texture too.
        s->setContentSize(Size(64, 64));
        s->setPosition(300, 300);
        s->SetShader(5);
        // Set after the program is installed, so the index has to be read at the draw and not at
        // the install.
        s->m_nOutlineColorIndex = c.index;
        scene->addChild(s);
        host.frame(0);
        const DrawCommand* cmd = CommandOf(s);
        ASSERT_NE(cmd, nullptr);
        const UniformValue* outline = Uniform(cmd, "u_outlineColor");
        ASSERT_NE(outline, nullptr);
        EXPECT_EQ((std::vector<float>{outline->v[0], outline->v[1], outline->v[2]}), c.outline);
        const UniformValue* width = Uniform(cmd, "u_sprWidth");
        ASSERT_NE(width, nullptr);
        EXPECT_FLOAT_EQ(width->v[0], c.width);
        s->removeFromParent();
    }
    blank->release();
}

TEST_F(ShaderSpriteTest, GreyEdgeAndWaveSpritesSendTheirValues) {
    CShaderSpriteGrayScale* grey = Add<CShaderSpriteGrayScale>(7);
    grey->SetEnable(false);
    CShaderSpriteEdge* edge = Add<CShaderSpriteEdge>(2);
    edge->setPosition(500, 500);
    CShaderSpriteWave* wave = Add<CShaderSpriteWave>(6);
    wave->setPosition(900, 200);
    // Both frames pass zero seconds, so the wave's clock below can have moved only by its fixed
    // step for each draw.
    host.frame(0);
    host.frame(0);
    ASSERT_NE(Uniform(CommandOf(grey), "u_enable"), nullptr);
    EXPECT_EQ(Uniform(CommandOf(grey), "u_enable")->i, 0);
    const UniformValue* border = Uniform(CommandOf(edge), "u_borderColor");
    ASSERT_NE(border, nullptr);
    EXPECT_EQ((std::vector<float>{border->v[0], border->v[1], border->v[2], border->v[3]}),
              (std::vector<float>{1, 0, 0, 1}));
    const UniformValue* time = Uniform(CommandOf(wave), "time");
    ASSERT_NE(time, nullptr);
    EXPECT_FLOAT_EQ(time->v[0], 0.003f) << "0.0015 a draw, two draws";
    const UniformValue* resolution = Uniform(CommandOf(wave), "resolution");
    ASSERT_NE(resolution, nullptr);
    // This is the size of the screen and not that of the sprite's 256 by 64 picture.
    EXPECT_EQ(resolution->v[0], 1280);
    EXPECT_EQ(resolution->v[1], 720);
}

TEST_F(ShaderSpriteTest, AnAnimatedShaderSpritePlaysItsPackEndsOnceAndKeepsItsOwnReference) {
    umbtest::SprPackSpec layout = umbtest::GridSprPack(3, 1, 64);
    // Eight pictures a second makes 0.125 seconds for each, the step used by the frames below.
    layout.frameRate = 8;
    layout.sections[0].playMode = 5; // once forwards
    dir.write("sprite/once.bin", umbtest::BuildSprPack(layout));
    CSprPack* pack = CSprPack::Load(dir.file("sprite/once.bin").c_str(), false, false);
    ASSERT_NE(pack, nullptr);
    // The checks are made against this count, so they do not depend on how many references loading
    // leaves.
    const int held = pack->getReferenceCount();

    CShaderSpriteAni* ani = CShaderSpriteAni::create();
    EXPECT_EQ(ani->GetShaderType(), 7) << "grey until told otherwise";
    ani->Attach(pack);
    EXPECT_EQ(pack->getReferenceCount(), held + 1) << "the pack it keeps is retained";
    // Attaching the same pack again must not add a reference, or the pack would outlive its last
    // user.
    ani->Attach(pack);
    EXPECT_EQ(pack->getReferenceCount(), held + 1);
    std::vector<void*> ends;
    int marker = 0;
    // The address of a local serves as a token: the callback has to hand back exactly this
    // pointer. The list is captured by reference and stays in scope until the sprite is gone.
    ani->SetTarget(&marker, [&](void* user, CShaderSpriteAni* who) {
        ends.push_back(user);
        EXPECT_EQ(who, ani);
    });
    ani->SetAutoUpdate(true);
    ani->Play();
    scene->addChild(ani);
    // Eight steps cover one second, well past the three pictures, so a second call of the end
    // callback or an update still running would show.
    for (int i = 0; i < 8; ++i) host.frame(0.125f);
    EXPECT_EQ(ends, std::vector<void*>{&marker}) << "the end calls back once";
    EXPECT_FALSE(ani->isScheduled("CShaderSpriteAni::OnUpdate")) << "and stops the update";
    EXPECT_EQ(ani->getTexture(), pack->GetTexture());
    // Index 2 is the last of the three pictures.
    EXPECT_EQ(ani->getTextureRect(), pack->GetAt(2)->GetTextureRect()) << "the last frame shows";

    // Hides the sprite and lets go of the current picture; the reference to the pack is checked
    // only after the sprite itself is gone.
    ani->Reset();
    EXPECT_FALSE(ani->isVisible());
    EXPECT_EQ(ani->GetCurrentSprite(), nullptr);
    ani->removeFromParent();
    // An autoreleased object may live until the end of the frame, so a frame is run before the
    // references are counted.
    host.frame(0);
    EXPECT_EQ(pack->getReferenceCount(), held) << "the sprite gave its reference back";
    // Gives back the reference the test got from loading the pack.
    pack->release();
}

} // namespace
