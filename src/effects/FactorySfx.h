#pragma once
#include "core/Geometry.h"

class CEffect;
class CObj2D;
class CZone2D;
struct PropItem;
namespace plat::scene {
class Node;
}

// The one place through which combat, skills, items, buffs and server messages put an effect on
// screen by its effect id (the index of a type-3 model of the model catalogue) and a motion index:
//   0 the model's own label        1 cast on the caster        2 on the skill target
//   3 item use on the user         4 item use on the target    5 the target effect object
//   7, 8 the two hit layers        9 a buff's lasting effect   10 the impact of a moving effect
// An effect with an owner becomes an effect node on that control (it moves with it); one without
// becomes a free sfx object in the zone. The client options hide other players' effects; a repeating
// effect that already runs on the same control is not made twice; the label's sound plays.
// Main thread only.
class CFactorySfx {
public:
    static constexpr int kEffectType = 3;

    static CFactorySfx* GetInstance();
    static void DestroyInstance();
    static void ClearInstance() { m_pInstance = nullptr; }

    virtual ~CFactorySfx() = default;

    void AddInstantSfx(CZone2D* zone, int id, const CVector3& position);
    void AddInstantSfxWithSpi(CZone2D* zone, int id, int motion, const CVector3& position);
    void AddSfx(CZone2D* zone, int id, int motion, CObj2D* owner, CObj2D* other, const CVector3& position,
                int attackIndex, int direction, int buffId, bool flag);
    // The two hit layers (motions 7 and 8) on the owner; the second position is not used.
    void AddHitSfx(CZone2D* zone, int id, CObj2D* owner, CObj2D* other, const CVector3& position,
                   const CVector3& secondPosition, int attackIndex, int direction);
    void AddItemUseSfx(CZone2D* zone, int item, CObj2D* target, CObj2D* user, const CVector3& targetPosition,
                       const CVector3& userPosition, int attackIndex, int direction);
    void AddFakeSkillSfx(CZone2D* zone, int item, CObj2D* target, CObj2D* user, const CVector3& targetPosition,
                         const CVector3& userPosition, int attackIndex, int direction);
    CObj2D* CreateItemSfx(int item, int motion, CObj2D* target, CObj2D* user, const CVector3& targetPosition,
                          const CVector3& userPosition);
    // A new effect node for the owner (not yet added to it), or null.
    CEffect* CreateEffect(int id, int motion, CObj2D* owner, CObj2D* other, int buffId, bool flag, bool unused = false);
    // A new sfx object (one reference, the caller's until a zone takes it), or null.
    CObj2D* CreateSfx(int id, int motion, const CVector3& position, bool unused = false);
    // The effect object that goes to, falls on or plays at the target, chosen and set up by a fixed
    // table of effect ids (shots, a dual shot, explosions, vortexes, bolts, plain effects and the three
    // emitters), or null for an id outside it or a model without a pack for the motion. The item record
    // gives the emitters' values: its area range is the spread, and for the line emitter extra4 the
    // first value and extra2 and extra3 (signed 16-bit) the width and length. An explosion or a vortex
    // is made only with a target control. Not yet in a zone.
    CObj2D* CreateTargetSfx(int id, int motion, CObj2D* target, CObj2D* user, const CVector3& targetPosition,
                            const CVector3& userPosition, PropItem* item);
    // The fading glow of a light-flagged effect: additive, over everything, gone in 0.2 s.
    static void AddLightSprite(plat::scene::Node* parent);

    static CFactorySfx* m_pInstance;

private:
    // Adds a target effect object to the zone; false (the object released) when the zone refuses it.
    static bool AddToZone(CZone2D* zone, CObj2D* sfx);
};
