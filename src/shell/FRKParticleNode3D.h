#pragma once
#include <functional>
#include <string>

#include "platform/scene/node.h"

namespace plat::fork {
class frkiParticleEffect;
}

// One particle kit effect in the scene graph. The node owns the kit effect, made from an effect file
// (".psb") in the kit's shared particle system (FrkISDK), starts, stops, pauses and ends it, hands its
// world transform and scale to the kit, and draws it through FrkISDK when the scene visits it. While it
// is visible it counts the effect's life down; once that is over and the kit has nothing left alive,
// the end callback runs (after the node is hidden) and the node removes itself unless told not to.
// A hidden node neither counts down nor ends.
class FRKParticleNode3D : public plat::scene::Node {
public:
    enum { STATE_STOPPED = 0, STATE_RUNNING = 1, STATE_PAUSED = 2 };

    // Null (logged) when the file is neither in the resource packs nor on disk, or the kit cannot make
    // the effect. The node is visible, its effect inactive until started.
    static FRKParticleNode3D* Create(const char* file);

    // Shows the node and plays the effect from the beginning.
    void Start();
    // Hides the node; the effect stays in the particle system as it is.
    void Stop();

    virtual void startParticleSystem();
    virtual void stopParticleSystem();
    virtual void pauseParticleSystem();
    virtual void resumeParticleSystem();

    void setEnabled(bool enabled);
    bool isEnabled() const { return m_bEnabled; }
    void SetAutoRemove(bool remove) { m_bAutoRemove = remove; }
    bool IsAutoRemove() const { return m_bAutoRemove; }
    void SetCallFunc(std::function<void()> callback) { m_callback = std::move(callback); }
    const std::function<void()>& GetCallFunc() const { return m_callback; }
    void Set3dMode(bool on);
    bool Is3dMode() const { return m_b3dMode; }

    int GetState() const { return m_nState; }
    float GetRemainingLife() const { return m_fLife; }
    plat::fork::frkiParticleEffect* GetEffect() const { return m_pEffect; }
    const std::string& GetFile() const { return m_strFile; }

    using Node::setScale;
    void setScale(float scale) override;
    void setPosition3D(const plat::scene::Vec3& position) override;
    void setRotation3D(const plat::scene::Vec3& degrees) override;
    void update(float dt) override;
    void draw(plat::scene::Renderer* renderer, const plat::scene::AffineTransform& transform, uint32_t flags) override;
    std::string describe() const override;

    FRKParticleNode3D() = default;
    ~FRKParticleNode3D() override;

private:
    // The node's world transform as the kit takes it: the kit applies the node's own scale itself.
    plat::scene::Mat4 EffectMatrix() const;
    void HandMatrix(const plat::scene::Mat4& matrix);

    plat::fork::frkiParticleEffect* m_pEffect = nullptr;
    std::string m_strFile;
    float m_fLife = 0;
    int m_nState = STATE_STOPPED;
    bool m_bEnabled = true;
    bool m_b3dMode = true;
    bool m_bAutoRemove = true;
    std::function<void()> m_callback;
};
