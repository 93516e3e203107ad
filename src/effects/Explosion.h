#pragma once
#include "effects/SfxMove.h"

namespace plat::scene {
class Sprite;
}

// Plays at the target and lets the source play its attack as soon as the target's current frame can
// be hit (once); it ends with its animation. Held controls that go are dropped.
class CExplosion : public CSfx {
public:
    CExplosion(int effectId, CCtrl2D* target, CCtrl2D* source);
    ~CExplosion() override;

    bool OnUpdate(float dt) override;
    void Hit();

    CCtrl2D* GetSource() const { return m_pSource; }
    CCtrl2D* GetTarget() const { return m_pTarget; }

private:
    CCtrl2D* m_pSource = nullptr; // one reference held
    CCtrl2D* m_pTarget = nullptr; // one reference held
};

// A shot with a second image that trails in from behind it (80 units back along the flight, on the
// zone layer) and merges into it within 0.35 s.
class CDualShot : public CShoot {
public:
    CDualShot(int effectId, CCtrl2D* target, CCtrl2D* source, const CVector3& targetPoint, const CVector3& sourcePoint);
    ~CDualShot() override;

    plat::scene::Sprite* GetTrailImage() const { return m_pTrail; }
    // Where the trailing image starts relative to the shot, for a flight from `source` to `target`
    // (zone-layer points).
    static plat::core::Vec2 TrailOffset(const CVector2& source, const CVector2& target);

private:
    plat::scene::Sprite* m_pTrail = nullptr; // one reference held; a child of the shot while it trails
};

// Turns at the target; when its animation is half through, the source plays its attack and the
// vortex lets the target go, which ends it at the next update.
class CManaVortex : public CSfxMove {
public:
    CManaVortex(int effectId, CCtrl2D* target, CCtrl2D* source);

    bool OnUpdate(float dt) override;
};
