/*
 * Draws a square through a program of its own and checks what reaches the renderer, reading the
 * queued draw commands and not pixels. A test makes the node from shader texts or from files in
 * the test directory, adds it to the scene and runs host frames. It then looks up the command
 * queued for that node and the uniforms it carries. A frame has to run between a change and the
 * look-up, since the draw list shows what the last frame queued.
 */
#include "render/ShaderNode.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/log.h"
#include "platform/scene/director.h"
#include "platform/scene/gl_program.h"
#include "platform/scene/renderer.h"
#include "support/HostScene.h"

namespace {

using plat::scene::DrawCommand;
using plat::scene::UniformValue;

const char* const kVertex = R"(
attribute vec2 aVertex;
void main() { gl_Position = CC_MVPMatrix * vec4(aVertex, 0.0, 1.0); }
)";

// All three uniforms feed the colour, so a compiler has no ground to drop one as inactive and each
// can be looked up by name.
const char* const kFragment = R"(
uniform vec2 center;
uniform vec2 resolution;
uniform float time;
void main() { gl_FragColor = vec4(center / resolution, fract(time), 1.0); }
)";

class ShaderNodeTest : public HostSceneTest {
protected:
    // Gives the first command queued for the node, or null when it queued nothing. The pointer
    // leads into the renderer's own list, so look it up again after each frame.
    const DrawCommand* CommandOf(const plat::scene::Node* node) const {
        for (const auto& c : plat::scene::Director::getInstance()->getRenderer()->drawList())
            if (c.node == node) return &c;
        return nullptr;
    }
    const UniformValue* Uniform(const plat::scene::Node* node, const std::string& name) const {
        const DrawCommand* c = CommandOf(node);
        if (!c) return nullptr;
        for (const UniformValue& u : c->extras().uniforms)
            if (u.name == name) return &u;
        return nullptr;
    }
    // The director is shared between tests, so a scale factor of 2 left behind would double the
    // pixel positions in the next one.
    void TearDown() override {
        plat::scene::Director::getInstance()->setContentScaleFactor(1);
        HostSceneTest::TearDown();
    }
};

TEST_F(ShaderNodeTest, ItSendsItsCentreInPixelsItsResolutionAndTheTimeSinceItWasMade) {
    plat::scene::Director::getInstance()->setContentScaleFactor(2);
    CShaderNode* node = CShaderNode::ShaderNodeWithVertexInitSource(kVertex, kFragment);
    ASSERT_NE(node, nullptr);
    node->setPosition(100, 50);
    scene->addChild(node);
    // Thirty steps of 1/30 add up to one second. The check on the time below allows one step of
    // slack either way.
    host.frames(30, 1.0f / 30);
    const DrawCommand* c = CommandOf(node);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->kind, DrawCommand::Kind::Custom);
    EXPECT_EQ(c->vertexCount, 6u);
    // Half of 256 is 128, so the lower-left corner is at 100 - 128 = -28 and 50 - 128 = -78.
    EXPECT_EQ(c->rect, plat::core::Rect(-28, -78, 256, 256)) << "the square, centred on the position";
    ASSERT_NE(Uniform(node, "center"), nullptr);
    // The centre is scaled to pixels, 100 * 2 = 200 and 50 * 2 = 100, while the resolution below
    // stays at 256 whatever the scale factor.
    EXPECT_EQ(Uniform(node, "center")->v[0], 200);
    EXPECT_EQ(Uniform(node, "center")->v[1], 100);
    ASSERT_NE(Uniform(node, "resolution"), nullptr);
    EXPECT_EQ(Uniform(node, "resolution")->v[0], 256);
    EXPECT_EQ(Uniform(node, "resolution")->v[1], 256);
    ASSERT_NE(Uniform(node, "time"), nullptr);
    EXPECT_NEAR(Uniform(node, "time")->v[0], 1.0f, 1.0f / 30 + 1e-4);
    EXPECT_EQ(node->getAnchorPoint(), plat::core::Vec2(0.5f, 0.5f));
}

TEST_F(ShaderNodeTest, ComingBackToTheForegroundBuildsTheProgramAgainFromWhatItWasMadeFrom) {
    dir.write("shaders/node.vsh", kVertex);
    dir.write("shaders/node.fsh", kFragment);
    struct Case {
        const char* label;
        bool files;
    };
    for (const Case& c : {Case{"source texts", false}, Case{"files", true}}) {
        SCOPED_TRACE(c.label);
        CShaderNode* node = c.files ? CShaderNode::ShaderNodeWithVertex(dir.file("shaders/node.vsh").c_str(),
                                                                        dir.file("shaders/node.fsh").c_str())
                                    : CShaderNode::ShaderNodeWithVertexInitSource(kVertex, kFragment);
        ASSERT_NE(node, nullptr);
        ASSERT_NE(node->GetProgram(), nullptr);
        node->setPosition(640, 360);
        scene->addChild(node);
        host.frame(0.5f);
        const plat::scene::GLProgram* before = node->GetProgram();
        // The count is copied now because the node may hold another program object after the
        // return to the foreground; the old pointer is not read again.
        const unsigned firstBuilds = before->getBuildCount();
        host.background();
        host.foreground();
        host.frame(0.5f);
        ASSERT_NE(node->GetProgram(), nullptr);
        // The files hold the same text as the constants, so one comparison serves both cases.
        EXPECT_EQ(node->GetProgram()->getFragmentSource(), kFragment);
        EXPECT_EQ(firstBuilds, 1u);
        const DrawCommand* drawn = CommandOf(node);
        ASSERT_NE(drawn, nullptr) << "it still draws";
        EXPECT_EQ(drawn->kind, DrawCommand::Kind::Custom);
        ASSERT_NE(Uniform(node, "time"), nullptr);
        // Half a second before the background and half a second after it make 1.0; a restarted
        // clock would give 0.5.
        EXPECT_FLOAT_EQ(Uniform(node, "time")->v[0], 1.0f) << "the time is not reset";
        node->removeFromParent();
    }
}

TEST_F(ShaderNodeTest, AProgramThatDoesNotBuildIsLoggedAndDrawsNothing) {
    dir.write("shaders/empty.fsh", "");
    struct Case {
        const char* label;
        std::function<CShaderNode*()> make;
    };
    // The two file cases differ: one names files that do not exist, the other a file that exists
    // and has no text.
    const Case cases[] = {
        {"no main", [] { return CShaderNode::ShaderNodeWithVertexInitSource(kVertex, "uniform float time;"); }},
        {"missing file",
         [this] {
             return CShaderNode::ShaderNodeWithVertex(dir.file("shaders/none.vsh").c_str(),
                                                      dir.file("shaders/none.fsh").c_str());
         }},
        {"empty file",
         [this] {
             return CShaderNode::ShaderNodeWithVertex(dir.file("shaders/empty.fsh").c_str(),
                                                      dir.file("shaders/empty.fsh").c_str());
         }},
        {"null texts", [] { return CShaderNode::ShaderNodeWithVertexInitSource(nullptr, nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Without this, the line logged by an earlier case would satisfy the search below.
        plat::core::Log::clear();
        CShaderNode* node = c.make();
        // The maker still returns a node when the build fails; the failure shows as a null
        // program, so callers have to look there.
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->GetProgram(), nullptr);
        scene->addChild(node);
        host.frame(0);
        EXPECT_EQ(CommandOf(node), nullptr);
        bool logged = false;
        for (const auto& e : plat::core::Log::entries())
            if (e.text.find("CShaderNode") != std::string::npos && e.text.find("does not build") != std::string::npos)
                logged = true;
        EXPECT_TRUE(logged);
        node->removeFromParent();
    }
}

} // namespace
