// Picking in 3D: rays against boxes standing in the world or turned with their model, and the rays a
// camera gives for a point of its viewport, on the screen or into a frame buffer.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/scene/camera.h"
#include "platform/scene/frame_buffer.h"
#include "platform/scene/ray.h"
#include "scene_fixture.h"

using plat::scene::AABB;
using plat::scene::Camera;
using plat::scene::Mat4;
using plat::scene::Ray;
using plat::scene::Vec3;

namespace {

constexpr float kPi = 3.14159265f;

TEST(Picking, ARayMeetsAnAxisAlignedBoxWhereItEntersIt) {
    const AABB box(Vec3(-1, -1, -1), Vec3(1, 1, 1));
    const struct {
        const char* what{};
        Vec3 from, towards;
        bool hit{};
        float distance{};
    } cases[] = {
        {"straight on", {-5, 0, 0}, {1, 0, 0}, true, 4},
        {"slanting, through a corner's faces", {-5, -5, 0}, {1, 1, 0}, true, 4 * std::sqrt(2.0f)},
        {"beside it", {-5, 2, 0}, {1, 0, 0}, false, 0},
        {"away from it", {-5, 0, 0}, {-1, 0, 0}, false, 0},
        {"from inside", {0.5f, 0, 0}, {0, 0, 1}, true, 0},
        {"along a face", {-5, 1, 0}, {1, 0, 0}, true, 4},
        {"parallel outside", {-5, 0, 3}, {1, 0, 0}, false, 0},
        {"no direction", {-5, 0, 0}, {0, 0, 0}, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        float distance = -1;
        EXPECT_EQ(Ray(c.from, c.towards).intersects(box, &distance), c.hit);
        if (c.hit) { EXPECT_NEAR(distance, c.distance, 1e-4); }
    }
    EXPECT_FALSE(Ray(Vec3(-5, 0, 0), Vec3(1, 0, 0)).intersects(AABB::empty()));
}

TEST(Picking, ATurnedBoxIsMetWhereItStandsNotWhereItsWorldBoxWouldBe) {
    // A cube of side 2 turned 45 degrees about y and moved 10 along x: its corners reach sqrt 2 out.
    const AABB cube(Vec3(-1, -1, -1), Vec3(1, 1, 1));
    const Mat4 model = Mat4::translation(Vec3(10, 0, 0)) * Mat4::rotationY(kPi / 4);
    const AABB world = cube.transformed(model);
    EXPECT_NEAR(world.min.x, 10 - std::sqrt(2.0f), 1e-4);
    EXPECT_NEAR(world.max.z, std::sqrt(2.0f), 1e-4);
    // Along x at z = 1.2 the ray passes the corner: inside the world box, and inside the turned cube
    // only where |x - 10| + 1.2 <= sqrt 2.
    float distance = 0;
    ASSERT_TRUE(Ray(Vec3(0, 0, 1.2f), Vec3(1, 0, 0)).intersects(cube, model, &distance));
    EXPECT_NEAR(distance, 10 - (std::sqrt(2.0f) - 1.2f), 1e-4);
    // Between the cube's slanted faces and its world box's corners the turned test refuses what the
    // world box takes.
    EXPECT_FALSE(Ray(Vec3(0, 0, 1), Vec3(0, 0, -1)).intersects(cube, model)) << "far from both";
    // Beside the cube's near-left face and parallel to it, through the world box's corner.
    const Ray corner(Vec3(7, 0, 7 - 8.286f), Vec3(1, 0, 1));
    EXPECT_TRUE(corner.intersects(world));
    EXPECT_FALSE(corner.intersects(cube, model));
    // Scaled twice and with a distance in world units.
    const Mat4 doubled = Mat4::translation(Vec3(10, 0, 0)) * Mat4::scaling(Vec3(2, 2, 2));
    ASSERT_TRUE(Ray(Vec3(0, 0, 0), Vec3(1, 0, 0)).intersects(cube, doubled, &distance));
    EXPECT_NEAR(distance, 8, 1e-4);
    // A model squashed flat has no inside.
    EXPECT_FALSE(Ray(Vec3(0, 0, 0), Vec3(1, 0, 0)).intersects(cube, Mat4::scaling(Vec3(0, 1, 1))));
}

class PickingCameraTest : public SceneTest {};

TEST_F(PickingCameraTest, AViewportPointUnprojectsOntoTheRayThatShowsIt) {
    auto* camera = Camera::createPerspective(60, 1280.0f / 720, 1, 1000);
    camera->setPosition3D(Vec3(0, 0, 100));
    camera->lookAt(Vec3(0, 0, 0));
    scene->addChild(camera);
    // The centre of the design area looks straight down the camera's axis.
    const Ray centre = camera->pickRay({640, 360});
    EXPECT_NEAR(centre.origin.z, 99, 1e-2) << "from the near plane";
    EXPECT_NEAR(centre.direction.z, -1, 1e-5);
    float distance = 0;
    ASSERT_TRUE(centre.intersects(AABB(Vec3(-5, -5, -5), Vec3(5, 5, 5)), &distance));
    EXPECT_NEAR(distance, 94, 1e-2);
    // A world point and the pixel it shows at: the pixel's ray passes through the point.
    const Mat4 vp = camera->getViewProjectionMatrix();
    for (const Vec3& point : {Vec3(20, 10, 0), Vec3(-30, 5, -40), Vec3(0, -12, 30)}) {
        const Vec3 device = vp.project(point);
        const plat::core::Vec2 pixel((device.x + 1) / 2 * 1280, 720 - (device.y + 1) / 2 * 720);
        const Ray ray = camera->pickRay(pixel);
        const Vec3 toPoint = point - ray.origin;
        const Vec3 off = toPoint - ray.direction * plat::scene::dot(toPoint, ray.direction);
        EXPECT_LT(plat::scene::length(off), 1e-2) << point.x << " " << point.y << " " << point.z;
        const Vec3 back = camera->unproject(Vec3(pixel.x, pixel.y, (device.z + 1) / 2));
        EXPECT_LT(plat::scene::length(back - point), 0.05f);
    }
    // A tap that picks the card of two: the nearer box the ray meets.
    const Mat4 left = Mat4::translation(Vec3(-20, 0, 0)), right = Mat4::translation(Vec3(20, 0, 0));
    const AABB card(Vec3(-8, -12, -1), Vec3(8, 12, 1));
    const Vec3 onRight = vp.project(Vec3(20, 0, 0));
    const Ray tap = camera->pickRay({(onRight.x + 1) / 2 * 1280, 720 - (onRight.y + 1) / 2 * 720});
    EXPECT_TRUE(tap.intersects(card, right));
    EXPECT_FALSE(tap.intersects(card, left));
}

TEST_F(PickingCameraTest, ACameraDrawingIntoAFrameBufferUnprojectsOverItsSize) {
    auto* buffer = plat::scene::FrameBuffer::create(1, 200, 100);
    ASSERT_NE(buffer, nullptr);
    auto* camera = Camera::createPerspective(60, 2, 1, 1000);
    camera->setPosition3D(Vec3(0, 0, 100));
    camera->lookAt(Vec3(0, 0, 0));
    camera->setFrameBufferObject(buffer);
    scene->addChild(camera);
    EXPECT_EQ(camera->viewportSize(), plat::core::Size(200, 100));
    const Ray centre = camera->pickRay({100, 50});
    EXPECT_NEAR(centre.direction.x, 0, 1e-5);
    EXPECT_NEAR(centre.direction.y, 0, 1e-5);
    // The top edge's middle: up by half the view's height.
    const Vec3 top = camera->unproject(Vec3(100, 0, 0));
    EXPECT_NEAR(top.y / (100 - top.z), std::tan(kPi / 6), 1e-3);
}

} // namespace
