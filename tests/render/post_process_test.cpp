/*
 * Checks the bloom chain that CFakeHDR builds behind a sprite, and CFakeHDR_UI, which feeds that
 * chain from a camera. The target's texture goes through a source sprite and three render textures
 * in turn, and the last one comes back to the target as u_sampler1, next to its tone mapping or
 * distortion program. The tests read programs, uniforms and captured draws instead of comparing
 * finished pictures. The shader files have to be in the resource path before Create, which fails
 * without them.
 */
#include "effects/FakeHDR.h"

#include <gtest/gtest.h>

#include "core/ResourcePath.h"
#include "platform/core/log.h"
#include "platform/gfx/texture2d.h"
#include "platform/scene/camera.h"
#include "platform/scene/gl_program.h"
#include "platform/scene/gl_program_state.h"
#include "platform/scene/layer.h"
#include "platform/scene/render_texture.h"
#include "platform/scene/sprite.h"
#include "platform/store/user_default.h"
#include "shell/ClientOption.h"
#include "support/Golden.h"
#include "support/HostScene.h"
#include "support/PostProcessShaders.h"

namespace {

using plat::scene::GLProgramState;

// Puts a 64 x 32 grey sprite into the scene as the chain's target. Since the sides differ, a swap
// of width and height shows in the resolution uniform and in the two scales.
class PostProcessTest : public HostSceneTest {
protected:
    void SetUp() override {
        HostSceneTest::SetUp();
        SetResourcePath(dir.path().c_str());
        m_texture = umbtest::paintedTexture(64, 32, [](int, int) { return plat::core::Color4B(200, 200, 200, 255); });
        m_target = plat::scene::Sprite::createWithTexture(m_texture);
        scene->addChild(m_target);
        // Kept because CFakeHDR_UI::Create overwrites the quality in the shared CClientOption;
        // TearDown puts it back so that a later test does not inherit the 1.
        m_graphic = CClientOption::GetInstance()->m_nGraphicquality;
    }
    void TearDown() override {
        CClientOption::GetInstance()->m_nGraphicquality = m_graphic;
        // The sprite leaves the scene before the fixture gives up its own reference to the texture
        // the sprite draws.
        scene->removeAllChildren();
        m_texture->release();
        HostSceneTest::TearDown();
    }
    // Null stands for a missing node, a node without a program state or a uniform that was not
    // set, so a test can tell unset from zero.
    static const plat::scene::UniformValue* Uniform(plat::scene::Node* node, const char* name) {
        GLProgramState* state = node ? node->getGLProgramState() : nullptr;
        return state ? state->value(name) : nullptr;
    }
    // An empty key stands for no state or no program. A shader name is not found in it, so the
    // check on the program fails instead of crashing. Unlike Uniform, this needs a node that is
    // not null.
    static std::string ProgramOf(plat::scene::Node* node) {
        GLProgramState* state = node->getGLProgramState();
        return state && state->getGLProgram() ? state->getGLProgram()->getKey() : "";
    }

    plat::gfx::Texture2D* m_texture = nullptr;
    plat::scene::Sprite* m_target = nullptr;
    int m_graphic = 0;
};

TEST_F(PostProcessTest, WithoutItsShaderFilesTheChainIsNotBuiltAndSaysSo) {
    // Emptied first, so the messages found below come from this Create.
    plat::core::Log::clear();
    CFakeHDR hdr;
    EXPECT_FALSE(hdr.Create(m_target));
    EXPECT_TRUE(plat::core::Log::contains("QUORINHALLS", "blurring.fsh cannot be read"));
    EXPECT_TRUE(plat::core::Log::contains("QUORINHALLS", "the bloom programs do not build"));
    EXPECT_EQ(hdr.GetSourceSprite(), nullptr);
    EXPECT_EQ(m_target->getGLProgramState()->value("u_sampler1"), nullptr) << "the picture shows as it is";
    hdr.render(); // nothing to run
    EXPECT_FALSE(hdr.Create(nullptr));
}

TEST_F(PostProcessTest, TheChainsPassesAndTheirUniforms) {
    ASSERT_TRUE(umbtest::WritePostProcessShaders(dir.path()));
    CFakeHDR hdr;
    ASSERT_TRUE(hdr.Create(m_target));
    plat::scene::Sprite* source = hdr.GetSourceSprite();
    EXPECT_NE(ProgramOf(source).find("blurring.fsh"), std::string::npos);
    EXPECT_EQ(Uniform(source, "resolution")->v[0], 64);
    EXPECT_EQ(Uniform(source, "resolution")->v[1], 32);
    EXPECT_FLOAT_EQ(Uniform(source, "u_BloomIntensity")->v[0], 1.0f);
    // The setter takes hundredths, 250 / 100 = 2.5, and the uniform follows at once, without a new
    // Create or a render.
    hdr.SetBloomIntensity(250);
    EXPECT_FLOAT_EQ(Uniform(source, "u_BloomIntensity")->v[0], 2.5f);
    // The 64 x 32 picture has to fill a square of 128: 128 / 64 = 2 across and 128 / 32 = 4 in
    // height.
    EXPECT_FLOAT_EQ(source->getScaleX(), 2.0f) << "shrunk (here grown) to 128 x 128";
    EXPECT_FLOAT_EQ(source->getScaleY(), 4.0f);
    // The third name is a filler: the loop compares programs for the first two sprites and leaves
    // the last one out.
    const char* programs[3] = {"example_Bloom_v.fsh", "example_Bloom.fsh", ""};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(hdr.GetRenderTexture(i)->getTexture()->getPixelsWide(), 128);
        EXPECT_EQ(hdr.GetRenderTexture(i)->getTexture()->getPixelsHigh(), 128);
        plat::scene::Sprite* sprite = hdr.GetPassSprite(i);
        EXPECT_EQ(sprite->getTexture(), hdr.GetRenderTexture(i)->getTexture());
        // One flip for the whole chain, on the last sprite; a second one would turn the picture
        // over again.
        EXPECT_EQ(sprite->isFlippedY(), i == 2);
        if (i < 2) {
            EXPECT_NE(ProgramOf(sprite).find(programs[i]), std::string::npos);
            EXPECT_EQ(Uniform(sprite, "resolution")->v[0], 128);
            EXPECT_FLOAT_EQ(Uniform(sprite, "intensity")->v[0], 1.0f);
        }
    }
    EXPECT_NE(ProgramOf(m_target).find("tonemapping.fsh"), std::string::npos);
    EXPECT_EQ(Uniform(m_target, "u_sampler1")->texture, hdr.GetRenderTexture(2)->getTexture());

    // Each pass draws the one before into its texture, from a transparent clear.
    hdr.render();
    // Pass 0 draws the original picture, pass 1 the result of pass 0 and pass 2 the result of pass
    // 1, so a wrong link shows as a wrong texture at its index.
    const plat::gfx::Texture2D* inputs[3] = {m_texture, hdr.GetRenderTexture(0)->getTexture(),
                                             hdr.GetRenderTexture(1)->getTexture()};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const plat::scene::RenderTexture* pass = hdr.GetRenderTexture(i);
        EXPECT_TRUE(pass->isCaptureCleared());
        EXPECT_EQ(pass->getCapturedClearColor().a, 0);
        ASSERT_EQ(pass->capture().size(), 1u);
        EXPECT_EQ(pass->capture()[0].texture, inputs[i]);
    }
}

TEST_F(PostProcessTest, ADistortionRunsItsSecondThenTheToneMappingComesBack) {
    ASSERT_TRUE(umbtest::WritePostProcessShaders(dir.path()));
    CFakeHDR hdr;
    ASSERT_TRUE(hdr.Create(m_target));
    hdr.SetDistortion(1);
    EXPECT_NE(ProgramOf(m_target).find("distortion.fsh"), std::string::npos);
    EXPECT_EQ(Uniform(m_target, "u_Type")->i, 1);
    EXPECT_EQ(Uniform(m_target, "u_sampler1")->texture, hdr.GetRenderTexture(2)->getTexture());
    // The uniform gets the time from before the step: it reads 0 after the first 0.4 and 0.4 after
    // the second. The third step would bring 1.2, which is held at 1.0, and returns true as the
    // sign of the end.
    EXPECT_FALSE(hdr.UpdateDistortion(0.4f));
    EXPECT_FLOAT_EQ(Uniform(m_target, "u_time")->v[0], 0.0f);
    EXPECT_FALSE(hdr.UpdateDistortion(0.4f));
    EXPECT_FLOAT_EQ(Uniform(m_target, "u_time")->v[0], 0.4f);
    EXPECT_TRUE(hdr.UpdateDistortion(0.4f));
    EXPECT_FLOAT_EQ(hdr.GetDistortionTime(), 1.0f);
    hdr.SetToneMapping();
    EXPECT_NE(ProgramOf(m_target).find("tonemapping.fsh"), std::string::npos);
    // Starting again takes the clock from 1.0 back to 0, so one object can run several distortions
    // in a row.
    hdr.SetDistortion(0);
    EXPECT_FLOAT_EQ(hdr.GetDistortionTime(), 0.0f);
    EXPECT_EQ(Uniform(m_target, "u_Type")->i, 0);
}

TEST_F(PostProcessTest, TheUiPictureBloomsWhatItsCameraDrawsEveryFrame) {
    ASSERT_TRUE(umbtest::WritePostProcessShaders(dir.path()));
    // Create copies this stored option into m_nGraphicquality, so it has to be written before the
    // call.
    plat::store::UserDefault::getInstance()->setIntegerForKey("GraphicOption", 1);
    CFakeHDR_UI hdr;
    ASSERT_TRUE(hdr.Create());
    EXPECT_EQ(CClientOption::GetInstance()->m_nGraphicquality, 1);
    FrameBuffer_EX* buffer = hdr.GetFrameBuffer();
    EXPECT_EQ(buffer->getWidth(), 1600u);
    EXPECT_EQ(buffer->getHeight(), 900u);
    EXPECT_NE(buffer->getDepthStencilTarget(), nullptr);
    plat::scene::Sprite* picture = hdr.GetPicture();
    EXPECT_EQ(picture->getTexture(), buffer->getTexture());
    EXPECT_EQ(picture->getPosition(), plat::core::Vec2(640, 360));
    // 1600 x 900 at 0.8 is 1280 x 720, and (640, 360) is the middle of that area.
    EXPECT_FLOAT_EQ(picture->getScale(), 0.8f);
    EXPECT_TRUE(picture->isFlippedY());
    EXPECT_EQ(hdr.GetTarget(), picture);
    CFakeHDRLayer* layer = hdr.GetLayer();
    EXPECT_EQ(layer->getParent(), picture);
    // A quarter of the frame buffer on both sides: 1600 / 4 = 400 and 900 / 4 = 225.
    EXPECT_EQ(layer->getContentSize().width, 400);
    EXPECT_EQ(layer->getContentSize().height, 225);
    EXPECT_EQ(layer->getCameraMask(), 2);
    plat::scene::Camera* camera = hdr.GetCamera();
    EXPECT_EQ(camera->getParent(), layer);
    // The layer's mask 2 and the camera's flag 256 have no bit in common, so the square below
    // needs a mask of its own to be drawn by this camera.
    EXPECT_EQ(static_cast<int>(camera->getCameraFlag()), 256);
    EXPECT_EQ(camera->getFrameBufferObject(), buffer);
    EXPECT_EQ(camera->getPosition3D().z, 1000);
    EXPECT_TRUE(buffer->isCaptureCleared());

    // Something for the camera: a square with its flag.
    auto* square = plat::scene::LayerColor::create(plat::core::Color4B(255, 255, 255, 255), 100, 100);
    square->setCameraMask(CFakeHDR_UI::kCameraFlag);
    layer->addChild(square);
    scene->addChild(picture);
    host.frame(1.0f / 30);
    EXPECT_EQ(hdr.GetRenderTexture(0)->capture().size(), 1u) << "the layer ran the chain";
    EXPECT_FALSE(buffer->capture().empty()) << "the camera drew into the frame buffer";
    // A frame buffer of its own kind: a camera does not clear it, only the chain after its run.
    const uint64_t version = buffer->getCaptureVersion();
    buffer->clearFBO();
    EXPECT_EQ(buffer->getCaptureVersion(), version);
    host.frame(1.0f / 30);
    EXPECT_FALSE(buffer->capture().empty());
    // Taken out while hdr is alive: hdr is a local and is gone before TearDown empties the scene.
    scene->removeChild(picture);
    plat::store::UserDefault::getInstance()->deleteValueForKey("GraphicOption");
}

} // namespace
