#pragma once
#include <string>

#include "platform/fork/particle_kit.h"
#include "platform/scene/node.h"

// The node that plays one effect file of the particle kit. It is idle until played; while it plays,
// the kit's frame call steps it (in the running scene only), and when its effect ends (after the
// file's duration) it removes itself from its parent unless told not to; an effect that ends and
// stays keeps its node where it is, idle. Playing again starts the effect from the beginning.
namespace plat::fork {

class EffectNode : public scene::Node {
public:
    // Null, with a log line, when the file cannot be read through the file utility.
    static EffectNode* create(const std::string& effectFile, float scale = 1);
    bool initWithFile(const std::string& effectFile, float scale);
    // The file's bytes as the caller read them (through the resource packs).
    bool initWithData(const std::string& effectFile, const std::string& bytes, float scale);

    void play();
    void halt();
    void setAutoRemove(bool remove) { m_autoRemove = remove; }
    bool isAutoRemove() const { return m_autoRemove; }
    // Drawn in the 2D pass with the sprites (and not with the kit's 3D camera).
    void set2DMode(bool on) { m_2d = on; }
    bool is2DMode() const { return m_2d; }

    bool isPlaying() const { return m_playing; }
    // The effect has played its duration (an effect without one never ends).
    bool isEnded() const { return m_ended; }
    float getElapsed() const { return m_elapsed; }
    float getEffectDuration() const { return m_header.duration; }
    int getEmitterCount() const { return m_header.emitters; }
    const std::string& getFile() const { return m_file; }

    // The kit's step: advances the effect and ends it at its duration.
    void step(float dt);
    // The kit's state for dumps: "playing t=0.5/2 autoremove" and the like.
    std::string kitState() const;
    std::string describe() const override;

    EffectNode();
    ~EffectNode() override;

private:
    std::string m_file;
    EffectHeader m_header;
    float m_elapsed = 0;
    bool m_playing = false;
    bool m_ended = false;
    bool m_autoRemove = true;
    bool m_2d = false;
};

} // namespace plat::fork
