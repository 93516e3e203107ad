#pragma once
#include <string>
#include <vector>

#include "platform/fork/fork_sdk.h"
#include "support/ParticleMesh.h"

namespace plat::scene {
class Camera;
}

// What a game gives the particle kit, the least a test needs: a display list over a quad budget, a
// file system over the file utility, a camera over an engine camera and a graphics handler whose quad
// renderers are particle mesh nodes (the kit's vertices copied into the 3D-particle layout). The host
// opens the integration layer, makes the SDK and the particle system, and closes everything again.
namespace umbtest {

class ParticleKitHost {
public:
    explicit ParticleKitHost(int quads = 1024);
    ~ParticleKitHost();

    // One kit frame as the game steps it: lock, update, count back to 0, unlock.
    void frame(float dt);
    // Draws every emitter of the effect through the handler (the quad renderers take their vertices).
    void draw(plat::fork::frkiParticleEffect* effect);
    void setCamera(const plat::scene::Camera* camera);

    plat::fork::frkiParticleSystem* system() const { return m_system; }
    // What the handler was asked, in order: "texture NAME", "alpha N", "render kind=0 first=F count=C
    // indices=I 3d=1" and the like.
    std::vector<std::string>& calls();
    // The quad renderers the kit asked for (held until the kit destroys them).
    static std::vector<ParticleMeshNode*>& renderers();

    class DisplayList;
    class Graphics;
    class Files;
    class Eye;

private:
    DisplayList* m_list;
    Graphics* m_graphics;
    Files* m_files;
    Eye* m_camera;
    plat::fork::frkiForkSDK m_sdk;
    plat::fork::frkiParticleSystem* m_system = nullptr;
};

} // namespace umbtest
