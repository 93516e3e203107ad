/*
 * Builds shader programs on a real GL context and checks that they compile, that faults reach the
 * log, and that they survive the loss of the context. The fixture turns rendering on and draws one
 * frame, so both tests start with an attached renderer. Programs are made through GLProgram, and
 * the renderer is then asked for their GL names, where 0 means there is none. The second test
 * takes its counts before the loss and compares them afterwards, so it does not depend on how
 * often anything was built earlier.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/gl/gl_renderer.h"
#include "platform/scene/event_dispatcher.h"
#include "platform/scene/gl_program.h"
#include "platform/scene/gl_program_cache.h"
#include "platform/scene/layer.h"
#include "support/Golden.h"
#include "support/HostScene.h"

using namespace plat::scene;
using plat::core::Log;

namespace {

// CC_Texture0 is used but not declared here, so the source compiles only with what program
// creation puts in front of it. i_colorType exists only under USECOLOR, which makes the two
// variants different programs.
const char* const kTint = R"(
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
uniform vec4 v_fragColor;
#ifdef USECOLOR
uniform int i_colorType;
#endif
void main() {
    vec4 t = texture2D(CC_Texture0, v_texCoord);
#ifdef USECOLOR
    if (i_colorType == 1) t.rgb *= v_fragColor.rgb;
#endif
    gl_FragColor = t * v_fragmentColor;
}
)";

class GlProgramsOnTheBackEnd : public HostSceneTest {
protected:
    void SetUp() override {
        HostSceneTest::SetUp();
        // A skip or a failed assertion in SetUp keeps the test body from running, so the tests use
        // host.renderer() without checking it again.
        if (!host.enableRendering()) GTEST_SKIP() << "no GL context";
        host.frame(0);
        ASSERT_NE(host.renderer(), nullptr);
        ASSERT_TRUE(host.renderer()->isAttached());
    }
};

TEST_F(GlProgramsOnTheBackEnd, ProgramsAreCompiledAndLinkedForRealAndABrokenShaderLogsItsCompileLog) {
    // The standard programs, made before the back end, were built on it when it came.
    for (const std::string& key : GLProgramCache::getInstance()->keys()) {
        SCOPED_TRACE(key);
        GLProgram* p = GLProgramCache::getInstance()->getGLProgram(key);
        EXPECT_TRUE(p->isCompiledByGL());
        EXPECT_NE(host.renderer()->programName(*p), 0u);
    }
    // The define ends in a newline because a preprocessor directive runs to the end of its line
    // and would otherwise swallow the source after it.
    for (const char* defines : {"", "#define USECOLOR\n"}) {
        SCOPED_TRACE(defines);
        GLProgram* p = GLProgram::createWithByteArrays(ccPositionTextureColor_noMVP_vert, kTint, defines);
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(p->isCompiledByGL());
        EXPECT_NE(host.renderer()->programName(*p), 0u);
    }
    struct Case {
        const char* name;
        const char* fragment;
        const char* expected; // in the log line
    };
    const Case cases[] = {
        {"undeclared name", "void main() { gl_FragColor = missing; }", "fragment shader does not compile"},
        {"type error", "void main() { int i = 1.5; gl_FragColor = vec4(1.0); }", "fragment shader does not compile"},
        // Reads fine to the stand-in's check; only the GL finds the fault.
        {"an undefined define's branch", "void main() {\n#ifdef USECOLOR\n#else\n  gl_FragColor = nope;\n#endif\n}",
         "fragment shader does not compile"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each case, so a line left by the case before cannot pass for this one's.
        Log::clear();
        EXPECT_EQ(GLProgram::createWithByteArrays(ccPositionTextureColor_noMVP_vert, c.fragment), nullptr);
        bool logged = false;
        // The expected phrase is 32 characters long, so a text of more than 60 must carry
        // something beyond it, such as the compiler's own message.
        for (const auto& e : Log::entries())
            if (e.tag == "plat.gl" && e.text.find(c.expected) != std::string::npos && e.text.size() > 60) logged = true;
        EXPECT_TRUE(logged) << "the GL's compile log is in the log";
    }
}

TEST_F(GlProgramsOnTheBackEnd, ALostContextIsMadeAgainAndEveryCachedProgramIsBuiltBeforeTheListenersHearIt) {
    GLProgram* tint = GLProgram::createWithByteArrays(ccPositionTextureColor_noMVP_vert, kTint, "#define USECOLOR\n");
    ASSERT_NE(tint, nullptr);
    GLProgramCache::getInstance()->addGLProgram(tint, "STC");
    const unsigned builds = tint->getBuildCount();
    LayerColor* red = LayerColor::create(plat::core::Color4B(255, 0, 0, 255), 100, 100);
    scene->addChild(red);
    host.frame(0);
    const unsigned generation = host.renderer()->contextGeneration();

    std::vector<std::string> heard;
    // The lambda holds references to locals of this test, so the listener has to be removed before
    // the test returns.
    auto* listener = EventListenerCustom::create(Director::kEventRendererRecreated, [&](EventCustom*) {
        heard.push_back(std::string("built ") +
                        (tint->isCompiledByGL() && host.renderer()->programName(*tint) ? "yes" : "no") + " builds " +
                        std::to_string(tint->getBuildCount() - builds));
    });
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, -1);
    host.loseContext();
    EXPECT_EQ(host.renderer()->contextGeneration(), generation + 1) << "a new context";
    // Comparing the whole vector also proves that the event came exactly once. The text is put
    // together inside the callback, so it shows the program's state at that moment and not after
    // loseContext() has returned.
    EXPECT_EQ(heard, std::vector<std::string>{"built yes builds 1"});
    EXPECT_EQ(host.contextLosses(), 1u);

    // The frame after draws as before: textures and the quad program are there again.
    host.frame(0);
    const umbtest::Picture p = umbtest::readPicture(*host.renderer());
    // Picture rows count from the top, so this is 50 rows up from the bottom edge, inside the 100
    // x 100 layer.
    const uint8_t* pixel = p.at(50, p.height - 50);
    EXPECT_EQ((std::vector<int>{pixel[0], pixel[1], pixel[2]}), (std::vector<int>{255, 0, 0}));
    Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
}

} // namespace
