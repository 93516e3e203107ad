/*
 * Checks the 3D side of the scene by running frames and reading back what was recorded: matrix
 * maths on its own first, then node transforms, camera order, frame buffers, mesh commands and 3D
 * sprites. The camera tests share one pattern: a node's camera mask is matched against a camera's
 * flag, frame() visits the scene, and the result is read from a renderer's draw list, a frame
 * buffer's capture or a probe node's own record. Nodes and cameras have to be in the scene before
 * the frame that is to show them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/scene/camera.h"
#include "platform/scene/frame_buffer.h"
#include "platform/scene/gl_program_cache.h"
#include "platform/scene/gl_program_state.h"
#include "platform/scene/gl_state.h"
#include "platform/scene/layer.h"
#include "platform/scene/mesh_command.h"
#include "platform/scene/sprite3d.h"
#include "scene_fixture.h"

using namespace plat::scene;

namespace {

// Compares component by component, so a failure tells which axis is off. The default tolerance
// leaves room for float rounding after matrix products and an inverse; some projection checks pass
// a tighter one.
void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(Mat4, TransformsPointsAndInverts) {
    // The matrix must take `in` to `out` and its inverse must take `out` back to `in`, so an entry
    // needs a matrix that can be inverted.
    struct Case {
        const char* what{};
        Mat4 m;
        Vec3 in, out;
    };
    const float quarter = 3.14159265f / 2;
    // A product applies its right-hand matrix first: in "move after turn" (1, 0, 0) turns to (0,
    // 1, 0) and is then moved to (5, 1, 0). The affine case works out as x = 0*1 - 1*0 + 3 = 3 and
    // y = 1*1 + 0*0 + 4 = 5, while z = 7 passes through.
    const Case cases[] = {
        {"translation", Mat4::translation({1, 2, 3}), {1, 1, 1}, {2, 3, 4}},
        {"scaling", Mat4::scaling({2, 3, 4}), {1, 1, 1}, {2, 3, 4}},
        {"quarter about z", Mat4::rotationZ(quarter), {1, 0, 0}, {0, 1, 0}},
        {"quarter about x", Mat4::rotationX(quarter), {0, 1, 0}, {0, 0, 1}},
        {"quarter about y", Mat4::rotationY(quarter), {0, 0, 1}, {1, 0, 0}},
        {"move after turn", Mat4::translation({5, 0, 0}) * Mat4::rotationZ(quarter), {1, 0, 0}, {5, 1, 0}},
        {"look down -z from z=10", Mat4::lookAt({0, 0, 10}, {0, 0, 0}, {0, 1, 0}), {1, 2, 0}, {1, 2, -10}},
        {"affine", Mat4::fromAffine(AffineTransform::make(0, 1, -1, 0, 3, 4)), {1, 0, 7}, {3, 5, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectNear(c.m.transformPoint(c.in), c.out);
        ExpectNear(c.m.inverse().transformPoint(c.out), c.in);
    }
    // A scale of 0 puts all points on the plane x = 0, so the old x cannot be recovered.
    Mat4 singular = Mat4::scaling({0, 1, 1});
    EXPECT_TRUE(singular.inverse().isIdentity()) << "a matrix without inverse gives the identity";
    // Perspective: the near plane onto -1, the far plane onto +1.
    const Mat4 p = Mat4::perspective(90, 2, 1, 100);
    EXPECT_NEAR(p.project({0, 0, -1}).z, -1, 1e-5);
    EXPECT_NEAR(p.project({0, 0, -100}).z, 1, 1e-4);
    // At 90 degrees the half height at distance 1 is tan 45 = 1, and the aspect of 2 makes the
    // half width 2, so (2, 1, -1) is the top right corner of the near plane.
    ExpectNear(p.project({2, 1, -1}), {1, 1, -1}, 1e-5f);
}

class CameraTest : public SceneFilesTest {
protected:
    // The name is what drawnNames() reports after a frame; the bits of the mask select the cameras
    // that draw the layer.
    LayerColor* layer(const std::string& name, unsigned short mask) {
        auto* l = LayerColor::create(Color4B(255, 255, 255, 255), 10, 10);
        l->setName(name);
        l->setCameraMask(mask);
        scene->addChild(l);
        return l;
    }
    // Hands out the renderer's own list, not a copy, so a reference into it must not be used once
    // another frame has recorded over it.
    const std::vector<DrawCommand>& list() { return Director::getInstance()->getRenderer()->drawList(); }
};

TEST_F(CameraTest, NodeTransform3DIsTheAffineOneWithDepthAndTurns) {
    auto* parent = Node::create();
    parent->setPosition(100, 50);
    parent->setScale(2);
    auto* child = Node::create();
    child->setContentSize(Size(10, 10));
    child->setAnchorPoint(Vec2(0.5f, 0.5f));
    child->setPosition(5, 5);
    child->setRotation(90);
    child->setPositionZ(7);
    parent->addChild(child);
    scene->addChild(parent);
    const Mat4 flat = child->getNodeToWorldTransform3D();
    // The 2D conversion is the reference for x and y. The depth arrives as 7, where applying the
    // parent's scale of 2 to z would give 14.
    const Vec2 corner = child->convertToWorldSpace(Vec2(10, 0));
    ExpectNear(flat.transformPoint({10, 0, 0}), {corner.x, corner.y, 7}); // 2D scales leave z alone

    // A turn of 90 degrees about y lays the node's x axis along -z (the z scale as well).
    child->setRotation3D(Vec3(0, 90, 0));
    child->setScaleZ(3);
    const Mat4 turned = child->getNodeToParentTransform3D();
    ExpectNear(turned.transformPoint({5, 5, 0}), {5, 5, 7}); // the anchor stays on the position
    // Seen from the anchor at (5, 5) this point lies 5 along x, which now runs along -z: 7 - 5 =
    // 2. The next one lies 1 along z, which the z scale stretches to 3 and the turn lays along x:
    // 5 + 3 = 8.
    ExpectNear(turned.transformPoint({10, 5, 0}), {5, 5, 2});
    ExpectNear(turned.transformPoint({5, 5, 1}), {8, 5, 7});
}

TEST_F(CameraTest, EachCameraDrawsItsMaskAfterTheDefaultOneInDepthOrder) {
    layer("default", 1);
    layer("user1", 2);
    layer("both", 3);
    // Added to the scene before the other USER1 camera but given the higher depth, so the expected
    // order can come only from the depth and not from the order of the children.
    auto* near = Camera::createPerspective(60, 16.0f / 9, 1, 1000);
    near->setCameraFlag(CameraFlag::USER1);
    near->setDepth(2);
    auto* first = Camera::createOrthographic(1280, 720, -10, 10);
    first->setCameraFlag(CameraFlag::USER1);
    first->setDepth(1);
    scene->addChild(near);
    scene->addChild(first);
    frame(0.016f);
    // The default camera matches masks 1 and 3, the two USER1 cameras match 2 and 3. Three cameras
    // with two layers apiece give six commands, and each camera's group starts at index 0, 2 or 4.
    EXPECT_EQ(drawnNames(), (std::vector<std::string>{"default", "both", "user1", "both", "user1", "both"}));
    ASSERT_EQ(list().size(), 6u);
    EXPECT_TRUE(list()[0].camera->isDefaultCamera());
    EXPECT_EQ(list()[2].camera, first) << "the lower depth draws first";
    EXPECT_EQ(list()[4].camera, near);
    EXPECT_EQ(near->describe(), "flag=2 perspective fov=60 near=1 far=1000 depth=2");

    // Global z sorts within one camera's draws, never across cameras.
    scene->getChildByName("user1")->setGlobalZOrder(-5);
    near->removeFromParent();
    frame(0.016f);
    EXPECT_EQ(drawnNames(), (std::vector<std::string>{"default", "both", "user1", "both"}));
    EXPECT_EQ(Camera::getVisitingCamera(), Camera::getDefaultCamera()) << "outside a visit";
}

TEST_F(CameraTest, TheVisitingCameraIsTheOneDrawing) {
    // Notes the camera at the moment of each draw. A node is drawn once per matching camera, so
    // one frame leaves one entry for each of them.
    struct Probe : Node {
        std::vector<const Camera*> seen;
        void draw(Renderer*, const AffineTransform&, uint32_t) override { seen.push_back(Camera::getVisitingCamera()); }
    };
    auto* probe = new Probe();
    probe->init();
    probe->autorelease();
    // 1 | 4 shares one bit with the default camera and one with USER2, which gives two entries in
    // a single frame.
    probe->setCameraMask(1 | 4);
    scene->addChild(probe);
    auto* camera = Camera::create();
    camera->setCameraFlag(CameraFlag::USER2);
    scene->addChild(camera);
    frame(0.016f);
    EXPECT_EQ(probe->seen, (std::vector<const Camera*>{Camera::getDefaultCamera(), camera}));
}

TEST_F(CameraTest, PerspectiveCameraLooksAtItsTarget) {
    auto* camera = Camera::createPerspective(60, 1, 10, 8000);
    camera->setPosition3D(Vec3(0, 0, 1000));
    camera->lookAt(Vec3(0, 0, 0));
    scene->addChild(camera);
    const Mat4 vp = camera->getViewProjectionMatrix();
    // The expected depth is taken from the projection itself, so this pins down x and y: the
    // target lands in the centre of the view.
    ExpectNear(vp.project({0, 0, 0}), {0, 0, vp.project({0, 0, 0}).z});
    // At the distance of 1000 the half height of a 60-degree view is 1000 tan 30.
    const float half = 1000 * std::tan(3.14159265f / 6);
    // The half height is 1000 * 0.57735, about 577.35, so a point that far above the target
    // touches the upper edge of the view, where y is 1.
    EXPECT_NEAR(vp.project({0, half, 0}).y, 1, 1e-4);
    EXPECT_LT(vp.project({0, 0, 500}).z, vp.project({0, 0, 0}).z) << "nearer is smaller depth";
    // The default camera shows the plane z = 0 at design units.
    const Mat4 design = Camera::getDefaultCamera()->getViewProjectionMatrix();
    // The design area of 1280 x 720 fills the view exactly: its lower left corner goes to (-1, -1)
    // and its upper right one to (1, 1).
    ExpectNear(design.project({0, 0, 0}), {-1, -1, design.project({0, 0, 0}).z}, 1e-4f);
    ExpectNear(design.project({1280, 720, 0}), {1, 1, design.project({1280, 720, 0}).z}, 1e-4f);
}

// Clears on its own terms, as a game's post-process buffer does.
struct ManualClearBuffer : FrameBuffer {
    // Doing nothing here lets the capture grow by the camera's draws of each frame until clear()
    // is called.
    void clearFBO() override {}
};

TEST_F(CameraTest, ACameraWithAFrameBufferDrawsIntoItsCapture) {
    layer("screen", 1);
    layer("offscreen", 2);
    FrameBuffer* buffer = FrameBuffer::create(1, 160, 90);
    ASSERT_NE(buffer, nullptr);
    // The refusal leaves the buffer usable: a target of its own 160 x 90 is accepted right after.
    EXPECT_FALSE(buffer->attachRenderTarget(RenderTarget::create(100, 90))) << "another size is refused";
    ASSERT_TRUE(buffer->attachRenderTarget(RenderTarget::create(160, 90)));
    ASSERT_TRUE(buffer->attachDepthStencilTarget(RenderTargetDepthStencil::create(160, 90)));
    buffer->setClearColor(Color4F(0, 0, 1, 1));
    auto* camera = Camera::createPerspective(50, 16.0f / 9, 10, 8000);
    camera->setCameraFlag(CameraFlag::USER1);
    camera->setFrameBufferObject(buffer);
    scene->addChild(camera);
    frame(0.016f);
    // The second frame is what makes the capture's size telling: without a clear in between it
    // would hold two draws instead of one.
    frame(0.016f);
    // The USER1 layer goes to the buffer's capture and not to the renderer's list, which keeps
    // only the default camera's draw.
    EXPECT_EQ(drawnNames(), std::vector<std::string>{"screen"});
    ASSERT_EQ(buffer->capture().size(), 1u) << "cleared before each drawing";
    EXPECT_EQ(buffer->capture()[0].target, buffer->getTexture());
    EXPECT_EQ(buffer->capture()[0].camera, camera);
    EXPECT_TRUE(buffer->isCaptureCleared());
    EXPECT_EQ(buffer->getCapturedClearColor(), Color4F(0, 0, 1, 1));
    EXPECT_TRUE(buffer->hasCapturedViewProjection());
    EXPECT_EQ(FrameBuffer::forTexture(buffer->getTexture()), buffer);
    // A width of 0 yields no buffer at all.
    EXPECT_EQ(FrameBuffer::create(2, 0, 90), nullptr);

    // A frame buffer that clears itself keeps what was drawn until it does.
    auto* manual = new ManualClearBuffer();
    manual->init(3, 160, 90);
    manual->autorelease();
    manual->attachRenderTarget(RenderTarget::create(160, 90));
    camera->setFrameBufferObject(manual);
    // One matching layer over three frames without a clear makes three captured draws.
    frames(3, 0.016f);
    EXPECT_EQ(manual->capture().size(), 3u);
    manual->clear(Color4F(), 1, 0);
    EXPECT_TRUE(manual->capture().empty());
}

// Nine floats, 36 bytes. The stride given to the vertex attributes is that same 36, and the
// position comes first, at offset 0, so a change of fields or their order has to be carried over
// to those calls.
struct ParticleVertex {
    float x, y, z, u, v, r, g, b, a;
};

TEST_F(CameraTest, MeshCommandsRecordTheirBuffersStateAndCamera) {
    GLProgram* program = GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_3D_PARTICLE_TEXTURE);
    ASSERT_NE(program, nullptr);
    GLProgramState* state = GLProgramState::create(program);
    EXPECT_TRUE(state->setVertexAttribPointer(GLProgram::ATTRIBUTE_NAME_POSITION, 3, GL::FLOAT, false, 36, nullptr));
    // A refused name adds nothing to the state, which is why a single attribute is expected in the
    // recorded mesh.
    EXPECT_FALSE(state->setVertexAttribPointer("a_normal", 3, GL::FLOAT, false, 36, nullptr));
    EXPECT_TRUE(state->setUniformVec4("u_color", 1, 0.5f, 1, 1));
    VertexBuffer* vertices = VertexBuffer::create(sizeof(ParticleVertex), 4, GL::STATIC_DRAW);
    IndexBuffer* indices = IndexBuffer::create(IndexBuffer::IndexType::INDEX_TYPE_SHORT_16, 6);
    ASSERT_TRUE(vertices && indices);
    EXPECT_EQ(VertexBuffer::create(36, 0), nullptr);
    const ParticleVertex quad[4] = {{0, 0, 0, 0, 1, 1, 1, 1, 1},
                                    {10, 0, 0, 1, 1, 1, 1, 1, 1},
                                    {0, 10, 0, 0, 0, 1, 1, 1, 1},
                                    {10, 10, 0, 1, 0, 1, 1, 1, 1}};
    EXPECT_TRUE(vertices->updateVertices(quad, 4, 0));
    // Four vertices starting at index 1 would need five places in a buffer of four; starting at 0
    // they fit exactly.
    EXPECT_FALSE(vertices->updateVertices(quad, 4, 1)) << "past the end";
    // The doubled ends make triangles without area: the strip reads (0,0,1), (0,1,2), (1,2,3),
    // (2,3,3), and only the middle two cover the quad.
    const uint16_t strip[6] = {0, 0, 1, 2, 3, 3};
    EXPECT_TRUE(indices->updateIndices(strip, 6, 0));
    RenderStateBlock* block = RenderStateBlock::create();
    block->setBlend(true);
    block->setBlendFunc(BlendFunc::ADDITIVE);
    block->setDepthTest(true);
    // The command's owner holds what it draws with.
    for (plat::core::Ref* r : std::initializer_list<plat::core::Ref*>{state, vertices, indices, block}) r->retain();

    // The command is a member, so the address given to the renderer stays valid as long as the
    // node does. The node's own transform is ignored; the recorded one is the matrix passed to
    // init().
    struct MeshNode : Node {
        MeshCommand command;
        void draw(Renderer* renderer, const AffineTransform&, uint32_t) override { renderer->addCommand(&command); }
    };
    auto* node = new MeshNode();
    node->init();
    node->autorelease();
    // Mask 2 keeps the default camera from drawing the node, so the USER1 camera's draw is the
    // only one in the list.
    node->setCameraMask(2);
    node->command.init(3, nullptr, state, block, vertices, indices, GL::TRIANGLE_STRIP, GL::UNSIGNED_SHORT, 6,
                       Mat4::translation({1, 2, 3}), 0);
    node->command.setTransparent(true);
    node->command.set3D(true);
    scene->addChild(node);
    auto* camera = Camera::createPerspective(60, 1, 1, 100);
    camera->setCameraFlag(CameraFlag::USER1);
    scene->addChild(camera);
    frame(0.016f);
    ASSERT_EQ(list().size(), 1u);
    const DrawCommand& c = list()[0];
    ASSERT_EQ(c.kind, DrawCommand::Kind::Mesh);
    const MeshDraw& mesh = *c.extras().mesh;
    EXPECT_EQ(mesh.vertices, vertices);
    EXPECT_EQ(mesh.indices->indexAt(2), 1);
    EXPECT_EQ(mesh.primitive, GL::TRIANGLE_STRIP);
    EXPECT_EQ(mesh.indexCount, 6);
    // Blending and the depth test were switched on in the block; depth writing and culling were
    // not and have to come out as off.
    EXPECT_TRUE(mesh.blend && mesh.depthTest && !mesh.depthWrite && !mesh.cullFace);
    EXPECT_EQ(mesh.blendFunc, BlendFunc::ADDITIVE);
    EXPECT_TRUE(mesh.transparent && mesh.is3D);
    EXPECT_EQ(mesh.programKey, GLProgram::SHADER_3D_PARTICLE_TEXTURE);
    EXPECT_EQ(mesh.attributes.size(), 1u);
    EXPECT_EQ(mesh.transform, Mat4::translation({1, 2, 3}));
    EXPECT_EQ(mesh.projection, camera->getProjectionMatrix());
    EXPECT_EQ(c.globalZ, 3);
    bool colour = false;
    // The 0.5 in the second component tells this value apart from one that is all ones. The order
    // of the uniforms does not matter.
    for (const UniformValue& u : mesh.uniforms) colour |= u.name == "u_color" && u.v[1] == 0.5f;
    EXPECT_TRUE(colour);

    // The draw holds its buffers past the command's own life.
    const int64_t live = plat::core::Ref::liveCount();
    // The count of 0 decides here, although the index buffer still holds six indices. The retains
    // above keep the four objects alive when the earlier draw goes, so the live count must not
    // move.
    node->command.init(0, nullptr, state, block, vertices, indices, GL::TRIANGLES, GL::UNSIGNED_SHORT, 0, Mat4(), 0);
    frame(0.016f);
    EXPECT_TRUE(list().empty()) << "no indices: nothing recorded";
    EXPECT_EQ(plat::core::Ref::liveCount(), live);
    for (plat::core::Ref* r : std::initializer_list<plat::core::Ref*>{state, vertices, indices, block}) r->release();
}

TEST_F(CameraTest, ASprite3DDrawsItsStandInWithColourOpacityAndTransform) {
    // The file holds just the text "c3b" and no mesh data, yet the sprite is created and draws 36
    // indices: 12 triangles, as many as a box of six faces takes.
    dir.write("model/box.c3b", "c3b");
    Sprite3D* model = Sprite3D::create("model/box.c3b");
    ASSERT_NE(model, nullptr);
    model->setColor(Color3B(255, 0, 0));
    model->setOpacity(128);
    model->setPosition3D(Vec3(100, 200, 5));
    scene->addChild(model);
    frame(0.016f);
    ASSERT_EQ(list().size(), 1u);
    const MeshDraw& visited = *list()[0].extras().mesh;
    EXPECT_EQ(visited.transform, Mat4::translation({100, 200, 5}));
    EXPECT_EQ(visited.indexCount, 36);
    EXPECT_TRUE(visited.depthTest && visited.depthWrite && visited.cullFace);
    for (const UniformValue& u : visited.uniforms) {
        // Opacity travels as the fourth component of the colour: 128 / 255 is about 0.502.
        if (u.name == "u_color") { EXPECT_NEAR(u.v[3], 128 / 255.0f, 1e-6); }
    }

    // A renderer of its own records apart from the scene's. The matrix passed to draw() is used as
    // it is: the node's position (100, 200, 5) does not show in the result.
    Renderer recorder;
    model->draw(&recorder, Mat4::scaling({2, 2, 2}), 0);
    ASSERT_EQ(recorder.drawList().size(), 1u);
    EXPECT_EQ(recorder.drawList()[0].extras().mesh->transform, Mat4::scaling({2, 2, 2}));
}

} // namespace
