#pragma once
#include <cstdint>
#include <functional>

#include "platform/scene/affine.h"

// A render command whose drawing is the owner's own callback: a node queues it from its draw at its
// global z (Renderer::addCommand), and the renderer runs the callback when the list is flushed, in z
// order with everything else. The callback draws through the GL calls of platform/scene/gl_state.h.
// The command belongs to its node (usually a member); one that goes before it ran is skipped.
namespace plat::scene {

class Renderer;

class CustomCommand {
public:
    CustomCommand() = default;
    ~CustomCommand();
    CustomCommand(const CustomCommand&) = delete;
    CustomCommand& operator=(const CustomCommand&) = delete;

    void init(float globalZ, const AffineTransform& transform, uint32_t flags) {
        m_globalZ = globalZ, m_transform = transform, m_flags = flags;
    }
    void init(float globalZ) { m_globalZ = globalZ; }
    float getGlobalZOrder() const { return m_globalZ; }
    const AffineTransform& getTransform() const { return m_transform; }
    uint32_t getFlags() const { return m_flags; }
    bool isQueued() const { return m_queuedIn != nullptr; }

    std::function<void()> func;

private:
    friend class Renderer;
    float m_globalZ = 0;
    AffineTransform m_transform;
    uint32_t m_flags = 0;
    mutable Renderer* m_queuedIn = nullptr;
};

} // namespace plat::scene
