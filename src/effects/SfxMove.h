#pragma once
#include <functional>

#include "core/Geometry.h"
#include "world/SpecialObj2D.h"

class CCtrl2D;
class CMoveToVector3;
class CZone2D;
namespace plat::scene {
class ActionInterval;
class Node;
}

// A moving effect: an effect object that knows the two controls of an attack, the target it goes to
// and the source whose attack it carries, and the two points they stood at. Each control is held by a
// reference and dropped once it is gone (destroyed or out of its zone). Created at the source point.
class CSfxMove : public CSfx {
public:
    CSfxMove(int effectId, int motion, CCtrl2D* target, CCtrl2D* source, const CVector3& targetPoint,
             const CVector3& sourcePoint);
    ~CSfxMove() override;

    // Drops the source when it is gone; true when it was gone (or there was none).
    bool ResetSource();
    // The same for the target; with `destroy`, a lost target also ends the effect.
    bool ResetTarget(bool destroy);
    // A moving effect skips the join work of an ordinary world object.
    void OnJoinZone(CZone2D*) override {}
    bool OnUpdate(float dt) override { return CSfx::OnUpdate(dt); }

    CCtrl2D* GetSource() const { return m_pSource; }
    CCtrl2D* GetTarget() const { return m_pTarget; }
    const CVector3& GetTargetPoint() const { return m_vTargetPoint; }
    const CVector3& GetSourcePoint() const { return m_vSourcePoint; }
    // The pair the client options may hide (target, source).
    bool IsHiddenPair() const;

    // Shows a section at a frame past its first (the current frame's offset for -1).
    void SetSectionPos(int section, int frame = -1);

protected:
    void InitSfxMove(CCtrl2D* target, CCtrl2D* source, const CVector3& targetPoint, const CVector3& sourcePoint);
    // The source plays its pending results of the effect's attack index, once per call.
    void ApplySourceAttack();
    // The impact effect (motion 10) where the effect is, unless the options hide the pair.
    void AddImpact();
    // The emitters' screen shake, and a shock wave of radius 350 where the node is drawn.
    static void ShakeScreen();
    void StartShockWave();
    // Runs the move, eased as EasedMove says, followed by `end`; the move is held in `held`.
    void RunMove(CMoveToVector3*& held, float seconds, const CVector3& point, int ease, float rate,
                 std::function<void()> end);
    // The move to `point` over `seconds`, eased in (0) or out (1) by `rate`, else plain; null when the
    // action cannot be made.
    static plat::scene::ActionInterval* EasedMove(CMoveToVector3* move, int ease, float rate);

    CVector3 m_vTargetPoint;
    CVector3 m_vSourcePoint;
    CCtrl2D* m_pSource = nullptr; // one reference held
    CCtrl2D* m_pTarget = nullptr; // one reference held
};

// A projectile: flies from the source to the target's body (following a moving target when the
// source is a mover), and on arrival the source plays its pending results of the shot's attack index
// with the shot's effect id as hit effect, and the impact effect (motion 10) shows where it landed.
// A shot that loses its source or target ends without an attack. With `rotate` the node turns to the
// heading; without, the heading picks one of the pack's direction sections.
class CShoot : public CSfxMove {
public:
    CShoot(int effectId, int motion, CCtrl2D* target, CCtrl2D* source, const CVector3& targetPoint,
           const CVector3& sourcePoint, bool rotate, bool unused, float secondsPer256, float unusedRate);
    ~CShoot() override;

    // Fires: from the source's action point to the target's body (homing), or from where the shot was
    // made to the target point, over `secondsPer256` per 256 units of distance (fixed at firing), eased
    // in (0) or out (1) by `rate`, or plain.
    void SetAction(int ease, float secondsPer256, float rate) override;
    // Re-aims the running move at where the target is now and turns the shot to its heading.
    void Firing(float dt);
    // The end of the flight.
    void OnEndingFire(plat::scene::Node* node);
    bool OnUpdate(float dt) override;
    // Ends the shot once its source or its target is gone.
    void UpdateTarget() override;

    bool IsRotate() const { return m_bRotate; }
    bool IsHoming() const { return m_bHoming; }
    float GetSecondsPer256() const { return m_fSecondsPer256; }
    CMoveToVector3* GetMoveAction() const { return m_pMoveAction; }
    // The heading last aimed at, in whole degrees (0 to 359).
    int GetHeading() const { return m_nHeading; }
    // The direction section a heading shows on a pack of `sections` sections.
    static int HeadingToSection(int heading, int sections);

protected:
    CMoveToVector3* m_pMoveAction = nullptr; // one reference held
    float m_fSecondsPer256 = 0;
    bool m_bRotate = true;
    bool m_bHoming = false;
    int m_nHeading = 0;
};

// Two shot kinds that add nothing to the shot (no effect id builds them).
class CIceArrow : public CShoot {
public:
    using CShoot::CShoot;
};
class CFireBall : public CShoot {
public:
    using CShoot::CShoot;
};
