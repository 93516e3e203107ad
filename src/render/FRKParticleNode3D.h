#pragma once
#include <string>

#include "platform/scene/node.h"

// A particle-kit effect in the scene graph, made from an effect file (".psb"). The kit itself is not
// part of this build: the node checks that the file can be read and keeps what it was asked (started,
// 2D or 3D mode) for the inspector, but emits and draws nothing.
class FRKParticleNode3D : public plat::scene::Node {
public:
    // Null, with a log line, when the file cannot be read through the resource packs.
    static FRKParticleNode3D* Create(const char* file);

    void startParticleSystem() { m_bStarted = true; }
    void stopParticleSystem() { m_bStarted = false; }
    bool IsStarted() const { return m_bStarted; }
    void Set3dMode(bool on) { m_b3dMode = on; }
    bool Is3dMode() const { return m_b3dMode; }
    const std::string& GetFile() const { return m_strFile; }

    std::string describe() const override;

private:
    std::string m_strFile;
    bool m_bStarted = false;
    bool m_b3dMode = true;
};
