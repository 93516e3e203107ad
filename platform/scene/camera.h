#pragma once
#include <vector>

#include "platform/scene/mat4.h"
#include "platform/scene/node.h"
#include "platform/scene/ray.h"

// The cameras that draw the scene. A camera draws the nodes whose camera mask has its flag's bit
// (Node::setCameraMask). The default camera (flag DEFAULT, owned by the director) draws every frame; a
// camera added to the running scene draws it again after the default one, cameras of lower depth
// first (equal depths in the order they entered), each camera's commands sorted by global z on their
// own. A camera given a frame buffer draws into it instead of the screen.
//
// The default camera looks at the design area as the 2D nodes are laid out: a perspective of 60
// degrees from (w / 2, h / 2, h / 2 / tan 30deg) onto the centre, so that the plane z = 0 shows at
// design units. Other cameras are perspective (field of view, aspect, near, far) or orthographic
// (width, height, near, far); their eye is the node's world position, turned as the node is or, after
// lookAt, towards the point given.
namespace plat::scene {

class FrameBuffer;

enum class CameraFlag : unsigned short {
    DEFAULT = 1,
    USER1 = 1 << 1,
    USER2 = 1 << 2,
    USER3 = 1 << 3,
    USER4 = 1 << 4,
    USER5 = 1 << 5,
    USER6 = 1 << 6,
    USER7 = 1 << 7,
    USER8 = 1 << 8,
};

class Camera : public Node {
public:
    enum class Type { PERSPECTIVE, ORTHOGRAPHIC };

    // An orthographic camera over the design area (the default camera's projection is its own).
    static Camera* create();
    static Camera* createPerspective(float fovDegrees, float aspect, float nearPlane, float farPlane);
    static Camera* createOrthographic(float width, float height, float nearPlane, float farPlane);
    bool initPerspective(float fovDegrees, float aspect, float nearPlane, float farPlane);
    bool initOrthographic(float width, float height, float nearPlane, float farPlane);
    // The director's default camera.
    static Camera* getDefaultCamera();
    // The camera drawing now (during a frame's visit); the default camera outside one.
    static const Camera* getVisitingCamera();
    // Cameras in a running scene, as the director draws them (depth, then arrival).
    static std::vector<Camera*> camerasOf(const Scene* scene);

    CameraFlag getCameraFlag() const { return m_flag; }
    void setCameraFlag(CameraFlag flag) { m_flag = flag; }
    Type getType() const { return m_type; }
    float getFOV() const { return m_fov; }
    float getAspectRatio() const { return m_aspect; }
    float getNearPlane() const { return m_near; }
    float getFarPlane() const { return m_far; }
    void setDepth(int8_t depth) { m_depth = depth; }
    int8_t getDepth() const { return m_depth; }

    // Turns the camera towards a world point, `up` upwards; kept while the camera moves.
    void lookAt(const Vec3& target, const Vec3& up = Vec3(0, 1, 0));
    const Mat4& getProjectionMatrix() const;
    // World to eye space.
    Mat4 getViewMatrix() const;
    Mat4 getViewProjectionMatrix() const { return getProjectionMatrix() * getViewMatrix(); }

    // The world point that shows at a point of the viewport (pixels from its top-left corner) at depth
    // `src.z`, 0 on the near plane and 1 on the far one. The viewport is the frame buffer's size for a
    // camera drawing into one, else the design size.
    Vec3 unproject(const Vec3& src) const;
    Vec3 unproject(const core::Size& viewport, const Vec3& src) const;
    // The ray from the near plane through the point towards the far plane: what a finger there touches.
    Ray pickRay(const core::Vec2& point) const;
    core::Size viewportSize() const;

    // The frame buffer this camera draws into (retained); null: the screen.
    void setFrameBufferObject(FrameBuffer* frameBuffer);
    FrameBuffer* getFrameBufferObject() const { return m_frameBuffer; }

    bool isDefaultCamera() const { return m_default; }
    void onEnter() override;
    void onExit() override;
    std::string describe() const override;

    Camera();
    ~Camera() override;

private:
    friend class Director;
    void projectOntoDesign() const; // the default camera's projection and place, from the design size

    CameraFlag m_flag = CameraFlag::DEFAULT;
    Type m_type = Type::ORTHOGRAPHIC;
    float m_fov = 60, m_aspect = 1, m_near = -1024, m_far = 1024;
    float m_orthoWidth = 0, m_orthoHeight = 0; // 0: the design size
    int8_t m_depth = 0;
    bool m_default = false;
    bool m_lookAt = false;
    Vec3 m_target, m_up{0, 1, 0};
    mutable Mat4 m_projection;
    FrameBuffer* m_frameBuffer = nullptr;
    uint64_t m_enterOrder = 0;
};

} // namespace plat::scene
