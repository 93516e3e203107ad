#pragma once
#include "platform/scene/node.h"

// The cameras that draw the scene. The stand-in has one, the default camera, with flag DEFAULT: it
// draws the nodes whose camera mask has that bit (Node::setCameraMask). The director owns it.
namespace plat::scene {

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
    static Camera* create();
    // The director's default camera.
    static Camera* getDefaultCamera();
    // The camera drawing now: the default camera, the only one there is.
    static const Camera* getVisitingCamera();

    CameraFlag getCameraFlag() const { return m_flag; }
    void setCameraFlag(CameraFlag flag) { m_flag = flag; }
    std::string describe() const override;

private:
    CameraFlag m_flag = CameraFlag::DEFAULT;
};

} // namespace plat::scene
