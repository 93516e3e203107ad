#pragma once
#include <string>

#include "platform/fork/particle_kit.h"
#include "platform/scene/node.h"

// The node that plays one effect file of the particle kit. It plays from the moment it is made, is
// stepped by the kit's frame call while it is in the running scene, and when its effect ends (after
// the file's duration) it removes itself from its parent unless told not to; an effect that ends and
// stays keeps its node where it is, idle. Start shows it and plays the effect from the beginning,
// Stop hides it and stops the effect.
namespace plat::fork {

class FRKParticleNode3D : public scene::Node {
public:
    // Null, with a log line, when the file cannot be read.
    static FRKParticleNode3D* create(const std::string& effectFile, float scale = 1);
    bool initWithFile(const std::string& effectFile, float scale);

    void Start();
    void Stop();
    void SetAutoRemove(bool remove) { m_autoRemove = remove; }
    bool IsAutoRemove() const { return m_autoRemove; }
    // Draws in the 2D pass with the sprites (and not with the kit's 3D camera).
    void Set2DMode(bool on) { m_2d = on; }
    bool Is2DMode() const { return m_2d; }
    void SetEffectScale(float scale) { m_effectScale = scale; }
    float GetEffectScale() const { return m_effectScale; }

    bool isPlaying() const { return m_playing; }
    // The effect has played its duration (an effect without one never ends).
    bool isEnded() const { return m_ended; }
    float getElapsed() const { return m_elapsed; }
    float getEffectDuration() const { return m_header.duration; }
    const std::string& getFile() const { return m_file; }

    // The kit's step: advances the effect and ends it at its duration.
    void step(float dt);
    std::string describe() const override;

    FRKParticleNode3D();
    ~FRKParticleNode3D() override;

private:
    std::string m_file;
    EffectHeader m_header;
    float m_effectScale = 1;
    float m_elapsed = 0;
    bool m_playing = true;
    bool m_ended = false;
    bool m_autoRemove = true;
    bool m_2d = false;
};

} // namespace plat::fork
