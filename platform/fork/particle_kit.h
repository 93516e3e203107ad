#pragma once
#include <memory>
#include <string>
#include <vector>

// The particle effects kit: effect files (".psb") played by effect nodes, stepped once a frame by
// the game (the kit has no clock of its own) and drawn with one camera.
//
// Effect files are the kit's own; the stand-in reads only their header, text lines "key value" up to
// the first blank line or the first line that is not text:
//   duration 2.5     seconds the effect plays before it ends; absent, 0 or negative: it loops until
//                    stopped
//   emitters 3       how many emitters it has (kept for dumps)
// Anything after the header is not read; a value that is not a number is not taken. No particles are
// simulated or drawn: the nodes keep their state for the game and the inspector.
namespace plat::scene {
class Camera;
}

namespace plat::fork {

class EffectNode;

struct EffectHeader {
    float duration = 0;
    int emitters = 0;
};

// Reads the header of an effect file's bytes.
EffectHeader readEffectHeader(const std::string& bytes);

class ParticleKit {
public:
    static ParticleKit* getInstance();
    // Null before the kit was first used.
    static ParticleKit* peekInstance();
    static void destroyInstance();

    // Shuts the kit down and starts it again: the draw camera goes back to the default one.
    void reset();
    // One step of every live effect node in the running scene (the game calls it once a frame).
    void frame(float dt);
    // The camera the kit draws with; null: the engine's default camera.
    void setDrawCamera(const scene::Camera* camera);
    const scene::Camera* getDrawCamera() const { return m_camera; }

    int resetCount() const { return m_resets; }
    int frameCount() const { return m_frames; }
    double time() const { return m_time; } // seconds stepped since the last reset
    const std::vector<EffectNode*>& nodes() const { return m_nodes; }
    // What the kit was asked, in order (the inspector shows it).
    const std::vector<std::string>& log() const { return m_log; }

    // The nodes register themselves.
    void add(EffectNode* node);
    void remove(EffectNode* node);

private:
    ParticleKit() = default;
    void note(std::string line);

    std::vector<EffectNode*> m_nodes;
    const scene::Camera* m_camera = nullptr;
    int m_resets = 0;
    int m_frames = 0;
    double m_time = 0;
    std::vector<std::string> m_log;
};

} // namespace plat::fork
