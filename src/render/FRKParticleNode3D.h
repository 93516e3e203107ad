#pragma once
#include <string>

#include "platform/fork/effect_node.h"

// A particle-kit effect in the scene graph, made from an effect file (".psb") read through the
// resource packs: the kit's effect node (plat::fork::EffectNode), which plays the effect for the
// duration its file gives, stepped by the kit's frame, and removes itself when it ends unless told not
// to. Emits and draws nothing; what it was asked shows in the inspector.
class FRKParticleNode3D : public plat::fork::EffectNode {
public:
    // Null, with a log line, when the file cannot be read through the resource packs.
    static FRKParticleNode3D* Create(const char* file);

    // Shows the node and plays its effect from the beginning; Stop hides it and stops the effect.
    void Start();
    void Stop();
    void SetAutoRemove(bool remove) { setAutoRemove(remove); }
    // The kit's emitter calls: play from the beginning, stop, without touching the visibility.
    void startParticleSystem() { play(); }
    void stopParticleSystem() { halt(); }
    bool IsStarted() const { return isPlaying(); }
    void Set3dMode(bool on) { set2DMode(!on); }
    bool Is3dMode() const { return !is2DMode(); }
    const std::string& GetFile() const { return getFile(); }

    std::string describe() const override;
};
