#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <memory>

#include "platform/core/ref.h"
#include "platform/files/file_utils.h"
#include "platform/gl/gl_renderer.h"
#include "platform/scene/camera.h"
#include "platform/scene/director.h"
#include "platform/scene/frame_buffer.h"
#include "platform/scene/gl_program_cache.h"
#include "platform/scene/gl_program_state.h"
#include "platform/scene/gl_state.h"
#include "platform/scene/layer.h"
#include "platform/scene/mesh_command.h"
#include "platform/scene/scene.h"
#include "platform/scene/sprite.h"
#include "platform/scene/sprite3d.h"
#include "support/Golden.h"
#include "support/ParticleKitHost.h"
#include "support/ParticleMesh.h"
#include "support/TempDir.h"

using namespace plat::scene;
using plat::core::Color4B;
using umbtest::matchesGolden;
using umbtest::paintedTexture;
using umbtest::renderNodes;
using umbtest::writeBeside;

namespace {

// A soft round dot: what a particle texture looks like.
Color4B Dot(int x, int y) {
    const float dx = (x - 7.5f) / 8, dy = (y - 7.5f) / 8;
    const float d = 1 - (dx * dx + dy * dy);
    return Color4B(255, 255, 255, static_cast<uint8_t>(d > 0 ? d * 255 : 0));
}

class GlMeshGolden : public umbtest::PictureTest {
protected:
    void SetUp() override {
        PictureTest::SetUp();
        dir.write("model/box.c3b", "c3b");
        plat::files::FileUtils::getInstance()->setResourceRoot(dir.path());
    }
    void TearDown() override {
        Sprite3DCache::destroyInstance();
        plat::files::FileUtils::destroyInstance();
        plat::core::PoolManager::drain();
        GLProgramStateCache::destroyInstance();
        GLProgramCache::destroyInstance();
        PictureTest::TearDown();
    }
    umbtest::TempDir dir;
};

} // namespace

TEST_F(GlMeshGolden, ParticleStripsAndAStandInModel) {
    // Left: five additive dots in one strip, red to yellow, the last two overlapping. Right: the
    // 3D sprite's stand-in cube turned about x and y, light blue, drawn with depth so its near faces
    // hide the far ones.
    auto* dot = paintedTexture(16, 16, Dot);
    std::vector<umbtest::ParticleQuad> quads;
    for (int i = 0; i < 5; ++i)
        quads.push_back(umbtest::ParticleSquare(4.0f + i * 8, 8.0f + i * 9, 16, 1, 0.25f * i, 0.1f, 0.9f));
    auto* strip = umbtest::ParticleMeshNode::create(20, dot, BlendFunc::ADDITIVE, false);
    strip->setQuads(quads);
    root->addChild(strip);
    Sprite3D* cube = Sprite3D::create("model/box.c3b");
    ASSERT_NE(cube, nullptr);
    cube->setPosition3D(Vec3(72, 32, 0));
    cube->setRotation3D(Vec3(30, 40, 0));
    cube->setScale(1.6f);
    cube->setScaleZ(1.6f);
    cube->setColor(Color3B(120, 190, 255));
    root->addChild(cube);
    dot->release();

    const auto actual = renderNodes(root, 96, 64, Color4B(20, 24, 40, 255));
    EXPECT_TRUE(matchesGolden(actual, "mesh_particles.png", 4))
        << "actual written to " << writeBeside(actual, "mesh_particles.png");
}

TEST_F(GlMeshGolden, ACameraDrawsIntoAFrameBufferShownOnASprite) {
    // A perspective camera (flag USER1) 100 units in front of a green square and the stand-in cube,
    // into a 64 x 64 frame buffer with depth and stencil cleared to dark red; the screen shows the
    // frame buffer's texture on a sprite (flipped: GL rows go up), with a white frame around it.
    Scene* scene = Scene::create();
    scene->retain();
    auto* square = LayerColor::create(Color4B(40, 200, 80, 255), 30, 30);
    square->setPosition(-15, -15);
    square->setCameraMask(static_cast<unsigned short>(CameraFlag::USER1));
    scene->addChild(square);
    Sprite3D* cube = Sprite3D::create("model/box.c3b");
    ASSERT_NE(cube, nullptr);
    cube->setPosition3D(Vec3(8, 8, 10));
    cube->setRotation3D(Vec3(20, 30, 0));
    cube->setColor(Color3B(255, 200, 60));
    cube->setCameraMask(static_cast<unsigned short>(CameraFlag::USER1));
    scene->addChild(cube);
    FrameBuffer* buffer = FrameBuffer::create(1, 64, 64);
    buffer->attachRenderTarget(RenderTarget::create(64, 64));
    buffer->attachDepthStencilTarget(RenderTargetDepthStencil::create(64, 64));
    buffer->setClearColor(plat::core::Color4F(0.4f, 0.05f, 0.05f, 1));
    Camera* camera = Camera::createPerspective(50, 1, 10, 1000);
    camera->setCameraFlag(CameraFlag::USER1);
    camera->setPosition3D(Vec3(0, 0, 100));
    camera->lookAt(Vec3(0, 0, 0));
    camera->setFrameBufferObject(buffer);
    scene->addChild(camera);
    auto* frame = LayerColor::create(Color4B(255, 255, 255, 255), 72, 72);
    frame->setPosition(12, 4);
    scene->addChild(frame);
    auto* picture = Sprite::createWithTexture(buffer->getTexture());
    picture->setFlippedY(true);
    picture->setPosition(48, 40);
    scene->addChild(picture);
    scene->onEnter();

    Director* director = Director::getInstance();
    director->getRenderer()->clear();
    director->visitWithCameras(scene);
    director->getRenderer()->finish();
    plat::gl::GlRenderer* gl = umbtest::sharedRenderer(96, 80);
    ASSERT_NE(gl, nullptr);
    gl->render(director->getRenderer()->drawList(), Color4B(30, 30, 30, 255));
    EXPECT_EQ(gl->lastFrame().frameBuffers, 1u);
    const auto actual = umbtest::readPicture(*gl);
    director->getRenderer()->clear();
    scene->onExit();
    scene->cleanup();
    scene->release();
    Director::destroyInstance();
    EXPECT_TRUE(matchesGolden(actual, "frame_buffer_camera.png", 4))
        << "actual written to " << writeBeside(actual, "frame_buffer_camera.png");
}

TEST_F(GlMeshGolden, AKitEffectSteppedAndDrawnThroughItsRenderers) {
    // A flame from the particle kit: 1.5 s of an emitter that rises and shrinks from orange to a
    // transparent red, stepped at 30 frames a second, drawn additively through the game's quad renderer.
    auto host = std::make_unique<umbtest::ParticleKitHost>(256);
    dir.write("fx/flame.psb", "emitter flame\nblend 1\nrate 60\nlife 1 0.3\nposition 48 8 0 10 2 0\n"
                              "velocity 0 40 0 8 8 0\nsize 10 2\ncolour 255 160 40 255 200 20 0 0\n");
    plat::fork::frkiParticleEffect* flame = plat::fork::frkiParticleEffect::Create("fx/flame.psb", nullptr, host->system());
    ASSERT_NE(flame, nullptr);
    for (int i = 0; i < 45; ++i) host->frame(1 / 30.0f);
    host->draw(flame);
    for (umbtest::ParticleMeshNode* renderer : umbtest::ParticleKitHost::renderers()) root->addChild(renderer);
    const auto actual = renderNodes(root, 96, 64, Color4B(16, 16, 24, 255));
    flame->Destroy();
    delete flame;
    host.reset();
    EXPECT_TRUE(matchesGolden(actual, "kit_flame.png", 4)) << "actual written to " << writeBeside(actual, "kit_flame.png");
}
