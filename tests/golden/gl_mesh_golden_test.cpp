#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/ref.h"
#include "platform/files/file_utils.h"
#include "platform/gfx/texture_cache.h"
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
#include "support/ImageFixtures.h"
#include "support/ModelFileWriter.h"
#include "support/ParticleKitHost.h"
#include "support/ParticleMesh.h"
#include "support/TempDir.h"

using namespace plat::scene;
using plat::core::Color4B;
using umbtest::matchesGolden;
using umbtest::paintedTexture;
using umbtest::renderNodes;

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
        plat::gfx::TextureCache::destroyInstance();
        plat::files::FileUtils::destroyInstance();
        plat::core::PoolManager::drain();
        GLProgramStateCache::destroyInstance();
        GLProgramCache::destroyInstance();
        PictureTest::TearDown();
    }
    umbtest::TempDir dir;
};

// An RGBA PNG painted pixel by pixel.
std::string PaintedPng(int width, int height, const std::function<Color4B(int x, int y)>& paint) {
    std::vector<uint8_t> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Color4B c = paint(x, y);
            pixels.insert(pixels.end(), {c.r, c.g, c.b, c.a});
        }
    return umbtest::encodePng(pixels, width, height, true);
}

// The scene drawn as the director draws it, every camera in turn (frame buffers first), on a back end of
// the size cleared to `clear`; the scene is ended and released.
umbtest::Picture DrawScene(Scene* scene, int width, int height, const Color4B& clear, unsigned frameBuffers) {
    scene->onEnter();
    Director* director = Director::getInstance();
    director->getRenderer()->clear();
    director->visitWithCameras(scene);
    director->getRenderer()->finish();
    umbtest::Picture picture;
    if (plat::gl::GlRenderer* gl = umbtest::sharedRenderer(width, height)) {
        gl->render(director->getRenderer()->drawList(), clear);
        EXPECT_EQ(gl->lastFrame().frameBuffers, frameBuffers);
        picture = umbtest::readPicture(*gl);
    } else {
        ADD_FAILURE() << "no GL context";
    }
    director->getRenderer()->clear();
    scene->onExit();
    scene->cleanup();
    scene->release();
    Director::destroyInstance();
    return picture;
}

// A perspective camera (flag USER1) at `eye` looking at the origin into a frame buffer of size x size
// cleared to `clear`, added to the scene; the frame buffer's texture on a sprite at `at` (flipped: GL
// rows go up), with a white frame around it.
void FilmedOnASprite(Scene* scene, const Vec3& eye, int size, const plat::core::Color4F& clear,
                     const plat::core::Vec2& at) {
    FrameBuffer* buffer = FrameBuffer::create(1, size, size);
    buffer->attachRenderTarget(RenderTarget::create(size, size));
    buffer->attachDepthStencilTarget(RenderTargetDepthStencil::create(size, size));
    buffer->setClearColor(clear);
    Camera* camera = Camera::createPerspective(50, 1, 10, 1000);
    camera->setCameraFlag(CameraFlag::USER1);
    camera->setPosition3D(eye);
    camera->lookAt(Vec3(0, 0, 0));
    camera->setFrameBufferObject(buffer);
    scene->addChild(camera);
    auto* frame = LayerColor::create(Color4B(255, 255, 255, 255), size + 8.0f, size + 8.0f);
    frame->setPosition(at.x - size / 2.0f - 4, at.y - size / 2.0f - 4);
    scene->addChild(frame);
    auto* picture = Sprite::createWithTexture(buffer->getTexture());
    picture->setFlippedY(true);
    picture->setPosition(at.x, at.y);
    scene->addChild(picture);
}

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
    EXPECT_TRUE(matchesGolden(actual, "mesh_particles.png", 4));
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
    FilmedOnASprite(scene, Vec3(0, 0, 100), 64, plat::core::Color4F(0.4f, 0.05f, 0.05f, 1), plat::core::Vec2(48, 40));
    const auto actual = DrawScene(scene, 96, 80, Color4B(30, 30, 30, 255), 1);
    EXPECT_TRUE(matchesGolden(actual, "frame_buffer_camera.png", 4));
}

TEST_F(GlMeshGolden, AKitEffectSteppedAndDrawnThroughItsRenderers) {
    // A flame from the particle kit: 1.5 s of an emitter that rises and shrinks from orange to a
    // transparent red, stepped at 30 frames a second, drawn additively through the game's quad renderer.
    auto host = std::make_unique<umbtest::ParticleKitHost>(256);
    dir.write("fx/flame.psb", "emitter flame\nblend 1\nrate 60\nlife 1 0.3\nposition 48 8 0 10 2 0\n"
                              "velocity 0 40 0 8 8 0\nsize 10 2\ncolour 255 160 40 255 200 20 0 0\n");
    plat::fork::frkiParticleEffect* flame =
        plat::fork::frkiParticleEffect::Create("fx/flame.psb", nullptr, host->system());
    ASSERT_NE(flame, nullptr);
    for (int i = 0; i < 45; ++i) host->frame(1 / 30.0f);
    host->draw(flame);
    for (umbtest::ParticleMeshNode* renderer : umbtest::ParticleKitHost::renderers()) root->addChild(renderer);
    const auto actual = renderNodes(root, 96, 64, Color4B(16, 16, 24, 255));
    flame->Destroy();
    delete flame;
    host.reset();
    EXPECT_TRUE(matchesGolden(actual, "kit_flame.png", 4));
}

TEST_F(GlMeshGolden, AModelsTexturedMeshesItsAttachedChildAndNoHiddenMesh) {
    // A card on a stone plinth, turned a little, through the perspective camera into a frame buffer: the
    // card's face shows its texture (a dark frame, a yellow diamond on a blue to purple ground) on every
    // face of its box, the plinth a brown and grey checker; a magenta shell around both is hidden and
    // must not show; a gem (the stand-in cube, green) stands on the card's attach point "top".
    dir.write("model/card.png", PaintedPng(16, 24, [](int x, int y) {
                  if (x < 2 || y < 2 || x > 13 || y > 21) return Color4B(30, 20, 10, 255);
                  if (std::abs(x - 8) + std::abs(y - 12) < 5) return Color4B(250, 220, 40, 255);
                  return Color4B(static_cast<uint8_t>(40 + y * 6), 60, 220, 255);
              }));
    dir.write("model/stone.png", PaintedPng(8, 8, [](int x, int y) {
                  return (x / 2 + y / 2) % 2 ? Color4B(140, 100, 60, 255) : Color4B(170, 170, 160, 255);
              }));
    dir.write("model/shell.png", PaintedPng(4, 4, [](int, int) { return Color4B(255, 0, 255, 255); }));
    umbtest::StandInModelSpec spec;
    spec.meshes = {{"face", "model/card.png", true, {-10, -12, -1, 10, 18, 1}},
                   {"plinth", "model/stone.png", true, {-14, -20, -6, 14, -12, 6}},
                   {"shell", "model/shell.png", false, {-18, -22, -9, 18, 22, 9}}};
    spec.attaches = {{"top", {0, 18, 0}}};
    dir.write("model/card.c3b", umbtest::BuildC3bFile(umbtest::BuildStandInModel(spec), "model data"));

    Scene* scene = Scene::create();
    scene->retain();
    Sprite3D* card = Sprite3D::create("model/card.c3b");
    ASSERT_NE(card, nullptr);
    card->setRotation3D(Vec3(15, 30, 0));
    Sprite3D* gem = Sprite3D::create("model/box.c3b");
    ASSERT_NE(gem, nullptr);
    gem->setScale(0.5f);
    gem->setScaleZ(0.5f);
    gem->setRotation3D(Vec3(0, 45, 0));
    gem->setColor(Color3B(90, 230, 120));
    Node* top = card->getAttachNode("top");
    ASSERT_NE(top, nullptr);
    top->addChild(gem);
    scene->addChild(card);
    card->setCameraMask(static_cast<unsigned short>(CameraFlag::USER1), true);
    FilmedOnASprite(scene, Vec3(0, 0, 70), 144, plat::core::Color4F(0.1f, 0.12f, 0.2f, 1), plat::core::Vec2(80, 80));
    const auto actual = DrawScene(scene, 160, 160, Color4B(30, 30, 30, 255), 1);
    EXPECT_TRUE(matchesGolden(actual, "textured_model.png", 4));
}

TEST_F(GlMeshGolden, AMeshBlendsOverTheFrameUnlessEveryAlphaOfItIsFull) {
    // An orange square over a blue frame: its texture's alpha times its vertices' alpha is what shows of
    // it, however it is drawn.
    struct Case {
        uint8_t textureAlpha;
        float vertexAlpha;
    };
    for (const Case& c : {Case{255, 1}, Case{128, 1}, Case{255, 0.5f}, Case{0, 1}}) {
        SCOPED_TRACE(std::to_string(c.textureAlpha) + " " + std::to_string(c.vertexAlpha));
        auto* texture = paintedTexture(4, 4, [&](int, int) { return Color4B(200, 100, 0, c.textureAlpha); });
        auto* square = umbtest::ParticleMeshNode::create(4, texture, BlendFunc::ALPHA_NON_PREMULTIPLIED, true);
        square->setQuads({umbtest::ParticleSquare(16, 16, 32, 1, 1, 1, c.vertexAlpha)});
        root->addChild(square);
        texture->release();
        const auto actual = renderNodes(root, 64, 64, Color4B(0, 0, 200, 255));
        root->removeAllChildren();
        const float a = c.textureAlpha / 255.0f * c.vertexAlpha;
        const uint8_t* centre = actual.at(32, 32);
        EXPECT_NEAR(centre[0], 200 * a, 2);
        EXPECT_NEAR(centre[1], 100 * a, 2);
        EXPECT_NEAR(centre[2], 200 * (1 - a), 2);
    }
}

TEST_F(GlMeshGolden, AModelBehindWhereTheLastFramesModelStoodIsDrawn) {
    // The screen's depth from one frame does not hide the next frame's model: a near red cube, then a
    // green one farther back in the same place.
    for (const auto& [z, colour] : {std::pair(15.0f, Color3B(255, 0, 0)), std::pair(-15.0f, Color3B(0, 255, 0))}) {
        Sprite3D* cube = Sprite3D::create("model/box.c3b");
        ASSERT_NE(cube, nullptr);
        cube->setPosition3D(Vec3(32, 32, z));
        cube->setColor(colour);
        root->addChild(cube);
        const auto actual = renderNodes(root, 64, 64, Color4B(0, 0, 0, 255));
        root->removeAllChildren();
        const uint8_t* centre = actual.at(32, 32);
        EXPECT_GT(colour.r ? centre[0] : centre[1], 60) << "at z " << z;
        EXPECT_LT(colour.r ? centre[1] : centre[0], 10) << "at z " << z;
    }
}
