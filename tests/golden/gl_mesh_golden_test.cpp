#include <gtest/gtest.h>

#include <array>
#include <initializer_list>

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
#include "support/TempDir.h"

using namespace plat::scene;
using plat::core::Color4B;
using umbtest::matchesGolden;
using umbtest::paintedTexture;
using umbtest::renderNodes;
using umbtest::writeBeside;

namespace {

struct ParticleVertex {
    float x, y, z, u, v, r, g, b, a;
};

// Quads drawn as one triangle strip in the 3D-particle layout (degenerate joins between quads), through
// the built-in particle program, as the particle renderers draw.
class QuadStrip : public Node {
public:
    static QuadStrip* create(const std::vector<std::array<ParticleVertex, 4>>& quads, plat::gfx::Texture2D* texture,
                             const BlendFunc& blend, bool depthTest) {
        auto* n = new QuadStrip();
        n->init();
        n->autorelease();
        n->m_texture = texture;
        if (texture) texture->retain();
        std::vector<ParticleVertex> vertices;
        std::vector<uint16_t> indices;
        for (const auto& q : quads) {
            const auto a = static_cast<uint16_t>(vertices.size());
            vertices.insert(vertices.end(), q.begin(), q.end());
            for (int k : {0, 0, 1, 2, 3, 3}) indices.push_back(static_cast<uint16_t>(a + k));
        }
        n->m_vertices = VertexBuffer::create(sizeof(ParticleVertex), static_cast<int>(vertices.size()));
        n->m_indices = IndexBuffer::create(IndexBuffer::IndexType::INDEX_TYPE_SHORT_16, static_cast<int>(indices.size()));
        n->m_vertices->updateVertices(vertices.data(), static_cast<int>(vertices.size()), 0);
        n->m_indices->updateIndices(indices.data(), static_cast<int>(indices.size()), 0);
        n->m_state = GLProgramState::create(GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_3D_PARTICLE_TEXTURE));
        n->m_state->setVertexAttribPointer(GLProgram::ATTRIBUTE_NAME_POSITION, 3, GL::FLOAT, false, 36, nullptr);
        n->m_state->setVertexAttribPointer(GLProgram::ATTRIBUTE_NAME_TEX_COORD, 2, GL::FLOAT, false, 36,
                                           reinterpret_cast<void*>(12));
        n->m_state->setVertexAttribPointer(GLProgram::ATTRIBUTE_NAME_COLOR, 4, GL::FLOAT, false, 36,
                                           reinterpret_cast<void*>(20));
        n->m_state->setUniformVec4("u_color", 1, 1, 1, 1);
        n->m_block = RenderStateBlock::create();
        n->m_block->setBlend(true);
        n->m_block->setBlendFunc(blend);
        n->m_block->setDepthTest(depthTest);
        for (plat::core::Ref* r : n->held()) r->retain();
        n->m_count = static_cast<int>(indices.size());
        return n;
    }
    ~QuadStrip() override {
        for (plat::core::Ref* r : held()) r->release();
        if (m_texture) m_texture->release();
    }
    void draw(Renderer* renderer, const AffineTransform&, uint32_t flags) override {
        m_command.init(getGlobalZOrder(), m_texture, m_state, m_block, m_vertices, m_indices, GL::TRIANGLE_STRIP,
                       GL::UNSIGNED_SHORT, m_count, getNodeToWorldTransform3D(), flags);
        m_command.setTransparent(true);
        m_command.set3D(true);
        renderer->addCommand(&m_command);
    }

private:
    std::array<plat::core::Ref*, 4> held() { return {m_vertices, m_indices, m_state, m_block}; }
    plat::gfx::Texture2D* m_texture = nullptr;
    VertexBuffer* m_vertices = nullptr;
    IndexBuffer* m_indices = nullptr;
    GLProgramState* m_state = nullptr;
    RenderStateBlock* m_block = nullptr;
    MeshCommand m_command;
    int m_count = 0;
};

std::array<ParticleVertex, 4> Square(float x, float y, float side, float r, float g, float b, float a) {
    // Strip order: bottom-left, bottom-right, top-left, top-right; v runs down the texture.
    return {{{x, y, 0, 0, 1, r, g, b, a},
             {x + side, y, 0, 1, 1, r, g, b, a},
             {x, y + side, 0, 0, 0, r, g, b, a},
             {x + side, y + side, 0, 1, 0, r, g, b, a}}};
}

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
    std::vector<std::array<ParticleVertex, 4>> quads;
    for (int i = 0; i < 5; ++i)
        quads.push_back(Square(4.0f + i * 8, 8.0f + i * 9, 16, 1, 0.25f * i, 0.1f, 0.9f));
    root->addChild(QuadStrip::create(quads, dot, BlendFunc::ADDITIVE, false));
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
