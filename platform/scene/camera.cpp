/*
 * Computes the matrices through which a camera sees the scene and keeps the list of cameras that
 * have entered a running tree. A camera joins the list in onEnter and leaves it in onExit or its
 * destructor; camerasOf filters and sorts that list for one scene. The view is worked out whenever
 * it is asked for, and so is a projection that depends on the design size. To get from viewport
 * points back to world space, unproject and pickRay use the inverse of the two matrices' product.
 */
#include "platform/scene/camera.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/ref.h"
#include "platform/scene/director.h"
#include "platform/scene/frame_buffer.h"
#include "platform/scene/scene.h"

namespace plat::scene {
namespace {

// Cameras in the running tree, in the order they entered it.
std::vector<Camera*> g_entered;
uint64_t g_enterSerial = 0;

} // namespace

// Set by the director for the length of each camera's visit.
const Camera* g_visitingCamera = nullptr;

Camera::Camera() = default;

Camera::~Camera() {
    // The list holds plain pointers without a reference, so a camera destroyed while still in it
    // has to take itself out.
    g_entered.erase(std::remove(g_entered.begin(), g_entered.end(), this), g_entered.end());
    if (g_visitingCamera == this) g_visitingCamera = nullptr;
    if (m_frameBuffer) m_frameBuffer->release();
}

// The orthographic width stays 0 here, which tells getProjectionMatrix to follow the design size;
// initOrthographic with a width of 0 ends up on the same path.
Camera* Camera::create() {
    return core::createAutoreleased<Camera>();
}

Camera* Camera::createPerspective(float fovDegrees, float aspect, float nearPlane, float farPlane) {
    Camera* camera = create();
    camera->initPerspective(fovDegrees, aspect, nearPlane, farPlane);
    return camera;
}

Camera* Camera::createOrthographic(float width, float height, float nearPlane, float farPlane) {
    Camera* camera = create();
    camera->initOrthographic(width, height, nearPlane, farPlane);
    return camera;
}

bool Camera::initPerspective(float fovDegrees, float aspect, float nearPlane, float farPlane) {
    m_type = Type::PERSPECTIVE;
    m_fov = fovDegrees, m_aspect = aspect, m_near = nearPlane, m_far = farPlane;
    m_projection = Mat4::perspective(fovDegrees, aspect, nearPlane, farPlane);
    return true;
}

bool Camera::initOrthographic(float width, float height, float nearPlane, float farPlane) {
    m_type = Type::ORTHOGRAPHIC;
    m_orthoWidth = width, m_orthoHeight = height, m_near = nearPlane, m_far = farPlane;
    m_aspect = height != 0 ? width / height : 1;
    m_projection = Mat4::orthographic(0, width, 0, height, nearPlane, farPlane);
    return true;
}

Camera* Camera::getDefaultCamera() {
    return Director::getInstance()->getDefaultCamera();
}

const Camera* Camera::getVisitingCamera() {
    return g_visitingCamera ? g_visitingCamera : getDefaultCamera();
}

std::vector<Camera*> Camera::camerasOf(const Scene* scene) {
    std::vector<Camera*> out;
    if (!scene) return out;
    for (Camera* c : g_entered)
        if (!c->m_default && c->getScene() == scene) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
        return a->m_depth != b->m_depth ? a->m_depth < b->m_depth : a->m_enterOrder < b->m_enterOrder;
    });
    return out;
}

void Camera::onEnter() {
    Node::onEnter();
    // A camera that leaves and enters again gets a new, higher number and so falls behind the
    // others of its depth.
    m_enterOrder = ++g_enterSerial;
    if (std::find(g_entered.begin(), g_entered.end(), this) == g_entered.end()) g_entered.push_back(this);
}

void Camera::onExit() {
    g_entered.erase(std::remove(g_entered.begin(), g_entered.end(), this), g_entered.end());
    Node::onExit();
}

void Camera::lookAt(const Vec3& target, const Vec3& up) {
    m_lookAt = true;
    m_target = target;
    m_up = up;
}

void Camera::projectOntoDesign() const {
    const core::Size size = Director::getInstance()->getWinSize();
    const float w = size.width > 0 ? size.width : 1, h = size.height > 0 ? size.height : 1;
    // At this distance a 60 degree view is exactly h tall. For h = 640 the eye stands 320 / tan
    // 30deg, about 554.3, in front of the plane z = 0, and the far plane lies 874.3 from the eye,
    // 320 behind that plane. The default camera's view matrix computes the same distance, and the
    // two must stay equal or z = 0 no longer shows at design units.
    const float eye = h / 2 / std::tan(30.0f * 3.14159265358979f / 180.0f);
    m_projection = Mat4::perspective(60, w / h, 10, eye + h / 2);
}

// The reference is to m_projection, which later calls rebuild for the default camera and for one
// that follows the design size; copy the matrix to keep its values.
const Mat4& Camera::getProjectionMatrix() const {
    if (m_default) {
        projectOntoDesign();
    } else if (m_type == Type::ORTHOGRAPHIC && m_orthoWidth == 0) {
        // Made by create(): the design area, whatever its size now.
        const core::Size size = Director::getInstance()->getWinSize();
        m_projection = Mat4::orthographic(0, size.width, 0, size.height, m_near, m_far);
    }
    return m_projection;
}

Mat4 Camera::getViewMatrix() const {
    if (m_default) {
        const core::Size size = Director::getInstance()->getWinSize();
        const float eye = size.height / 2 / std::tan(30.0f * 3.14159265358979f / 180.0f);
        const Vec3 centre(size.width / 2, size.height / 2, 0);
        return Mat4::lookAt(centre + Vec3(0, 0, eye), centre, Vec3(0, 1, 0));
    }
    const Mat4 world = getNodeToWorldTransform3D();
    // Only the position is taken from the node here: once lookAt was called, the node's rotation
    // has no effect on the view.
    if (m_lookAt) return Mat4::lookAt(world.getTranslation(), m_target, m_up);
    return world.inverse();
}

void Camera::setFrameBufferObject(FrameBuffer* frameBuffer) {
    if (frameBuffer == m_frameBuffer) return;
    if (frameBuffer) frameBuffer->retain();
    if (m_frameBuffer) m_frameBuffer->release();
    m_frameBuffer = frameBuffer;
}

std::string Camera::describe() const {
    std::string out = "flag=" + std::to_string(static_cast<unsigned>(m_flag));
    if (m_default) return out;
    char buf[128];
    if (m_type == Type::PERSPECTIVE)
        std::snprintf(buf, sizeof buf, " perspective fov=%g near=%g far=%g", m_fov, m_near, m_far);
    else
        std::snprintf(buf, sizeof buf, " orthographic near=%g far=%g", m_near, m_far);
    out += buf;
    if (m_depth) out += " depth=" + std::to_string(m_depth);
    if (m_frameBuffer) out += " into frame buffer " + std::to_string(m_frameBuffer->getFID());
    return out;
}

core::Size Camera::viewportSize() const {
    if (m_frameBuffer)
        return core::Size(static_cast<float>(m_frameBuffer->getWidth()),
                          static_cast<float>(m_frameBuffer->getHeight()));
    Director* director = Director::peekInstance();
    return director ? director->getWinSize() : core::Size();
}

Vec3 Camera::unproject(const Vec3& src) const {
    return unproject(viewportSize(), src);
}

Vec3 Camera::unproject(const core::Size& viewport, const Vec3& src) const {
    // An empty viewport would mean a division by zero below, so it yields the origin. On a 960 x
    // 640 viewport the point (480, 160) at depth 0 becomes the device point (0, 0.5, -1), since
    // (640 - 160) / 640 * 2 - 1 is 0.5.
    if (viewport.width <= 0 || viewport.height <= 0) return Vec3();
    // Pixels (top-left origin) to normalised device space, y up, depth -1 (near) .. 1 (far).
    const Vec3 device(src.x / viewport.width * 2 - 1, (viewport.height - src.y) / viewport.height * 2 - 1,
                      src.z * 2 - 1);
    return getViewProjectionMatrix().inverse().project(device);
}

Ray Camera::pickRay(const core::Vec2& point) const {
    const core::Size viewport = viewportSize();
    const Vec3 nearPoint = unproject(viewport, Vec3(point.x, point.y, 0));
    const Vec3 farPoint = unproject(viewport, Vec3(point.x, point.y, 1));
    // The direction is the plain difference of the two points, not scaled to length 1 here. For an
    // empty viewport both points are the origin and the direction is zero.
    return Ray(nearPoint, farPoint - nearPoint);
}

} // namespace plat::scene
