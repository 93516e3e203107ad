#pragma once
#include "core/Rtti.h"
#include "platform/scene/grid.h"
#include "platform/scene/node.h"

// A ring lifted out of a vertex grid for the action's duration: every vertex within the radius of the
// centre (the vertical distance counts 1.8 times, so the ring is flattened) rises by
// sin(t * pi * waves * 2 + (radius - r) * 0.1) * amplitude * ((radius - r) / radius)^2 at progress t.
class CShockWave : public plat::scene::Grid3DAction {
public:
    // Null when the grid action cannot be set up.
    static CShockWave* create(float duration, const plat::core::Size& gridSize, const plat::core::Vec2& position,
                              float radius, unsigned waves, float amplitude);
    void setPosition(const plat::core::Vec2& position) { m_position = position; }
    const plat::core::Vec2& getPosition() const { return m_position; }
    CShockWave* clone() const override;
    void update(float t) override;

private:
    plat::core::Vec2 m_position;
    float m_fRadius = 0.0f;
    unsigned m_nWaves = 0;
    float m_fAmplitude = 0.0f;
    float m_fAmplitudeRate = 1.0f;
};

// Starts the shock waves of emitter effects and thunderbolts on the zone's background grid: one wave at
// a time (a request during a wave is dropped), 0.6 s each, none at all on a low device or on the phone
// models that cannot draw it. Made by the HUD as its child (its end call runs while it is in the scene).
class CShockWaveManager : public plat::scene::Node, public CRTTI {
    RTTI_DECLARE(CShockWaveManager)
public:
    static constexpr float kDuration = 0.6f;
    static constexpr float kAmplitude = 240.0f;

    // The instance from then on; on failure the instance is cleared and null returned.
    static CShockWaveManager* create();
    static CShockWaveManager* GetInstance() { return m_pInstance; }
    static void ClearInstance();

    bool init() override;
    // Enabled unless the device's model is one of the listed ones or the configuration marks a low
    // device.
    void InitShockWaveEnable();
    void SetShockWaveEffect(const plat::core::Vec2& position, float radius);
    void SetShockWave(const plat::core::Vec2& position, float radius, float duration, const plat::core::Vec2& centre);
    void SetEndCallback(float delay);
    void EndShockWaveEffect();

    bool IsEnabled() const { return m_bEnable; }
    bool IsBusy() const { return m_bBusy; }

    static CShockWaveManager* m_pInstance;

    CShockWaveManager() = default;
    ~CShockWaveManager() override;

private:
    bool m_bBusy = false;
    bool m_bEnable = true;
};
extern CShockWaveManager* CShockWaveManagerInstance;
