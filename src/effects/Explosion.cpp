/*
 * Implements three attack effects that apply the source's attack at a chosen moment or dress up a
 * shot. CExplosion waits for a collision frame on its target, while CManaVortex waits for the
 * middle of its own animation. Both then give up one of the two controls they hold, which is what
 * keeps the attack from repeating. CDualShot leaves the flight to CShoot and adds a short-lived
 * trail sprite that closes up on the shot.
 */
#include "effects/Explosion.h"

#include "platform/scene/actions.h"
#include "platform/scene/sprite.h"
#include "render/ShaderSprite.h"
#include "resource/SprPack.h"
#include "world/Ctrl2D.h"
#include "world/Mover2D.h"
#include "world/World.h"
#include "world/Zone2D.h"

namespace act = plat::scene;

namespace {

// Takes the pointer by reference and nulls it, so a second call, such as the destructor's after a
// hit, releases nothing.
void Drop(CCtrl2D*& ctrl) {
    if (!ctrl) return;
    ctrl->release();
    ctrl = nullptr;
}

CVector3 PositionOf(CCtrl2D* ctrl) {
    return ctrl ? ctrl->GetPosition() : CVector3();
}

} // namespace

// ---- explosion -----------------------------------------------------------------------------------

CExplosion::CExplosion(int effectId, CCtrl2D* target, CCtrl2D* source)
    : CSfx(effectId, 5, PositionOf(target)), m_pSource(source), m_pTarget(target) {
    // These references keep both controls alive until Drop gives them back.
    if (m_pSource) m_pSource->retain();
    if (m_pTarget) m_pTarget->retain();
}

CExplosion::~CExplosion() {
    Drop(m_pSource);
    Drop(m_pTarget);
}

bool CExplosion::OnUpdate(float dt) {
    // Invalid controls are let go before Hit can use them. Losing either one prevents the hit, but
    // the animation plays on.
    if (IsInvalidObj(m_pSource)) Drop(m_pSource);
    if (IsInvalidObj(m_pTarget)) Drop(m_pTarget);
    if (m_pSource) Hit();
    return CSfx::OnUpdate(dt);
}

void CExplosion::Hit() {
    // The collision mark is read from the target's current frame, not from the explosion's own.
    CSprite* frame = m_pTarget ? m_pTarget->GetCurrentSprite() : nullptr;
    if (!frame || !frame->IsCollision() || m_pTarget == static_cast<CObj2D*>(this) || m_pTarget->GetBaseType() == 0 ||
        !m_pSource)
        return;
    m_pSource->ApplyAttackEffect(GetAttackIndex(), GetIndex());
    // OnUpdate calls Hit only while there is a source, so dropping it here limits the explosion to
    // one hit.
    Drop(m_pSource);
}

// ---- dual shot -----------------------------------------------------------------------------------

plat::core::Vec2 CDualShot::TrailOffset(const CVector2& source, const CVector2& target) {
    float dx = source.x - target.x, dy = source.y - target.y;
    NormalizeVector2(&dx, &dy, 1);
    // Client y grows downward and node y upward, so y is negated. A direction normalised to (1, 0)
    // gives (80, 0), and the correction for positive dx then makes it (70, 0).
    plat::core::Vec2 offset(dx * 80, -(dy * 80));
    if (dy > 0) offset.y -= 10;
    if (dx > 0) offset.x -= 10;
    return offset;
}

CDualShot::CDualShot(int effectId, CCtrl2D* target, CCtrl2D* source, const CVector3& targetPoint,
                     const CVector3& sourcePoint)
    : CShoot(effectId, 5, target, source, targetPoint, sourcePoint, false, false, 1.1f, 0) {
    CWorld* world = CWorld::GetInstance();
    CZone2D* zone = world ? world->GetActZone() : nullptr;
    if (!zone) return;
    CSprPack* pack = GetSprPack();
    CSprite* frame = GetCurrentSprite();
    if (pack && frame) {
        // The distance from the pack's first frame is the frame's index, which requires the pack
        // to store its frames contiguously.
        const int index = static_cast<int>(frame - pack->GetAt(0));
        pack->UpdateFrameSprite(index, &m_pTrail);
    }
    if (!m_pTrail) return;
    // RemoveSelf takes the trail off the shot while m_pTrail still points to it; this reference
    // keeps it alive until the destructor.
    m_pTrail->retain();
    if (CShaderSpriteColor* own = GetNodeSprite()) m_pTrail->setFlippedX(own->isFlippedX());
    if (frame->GetOrgSpr() && frame->GetOrgSpr()->IsRotated()) m_pTrail->setRotation(-90);
    addChild(m_pTrail);
    const plat::core::Vec2 offset = TrailOffset(zone->FieldToClient(sourcePoint), zone->FieldToClient(targetPoint));
    m_pTrail->setPosition(offset);
    m_pTrail->setOpacity(0);
    // The trail is a child of the shot, so (0, 0) is the shot itself. It waits 0.1 seconds, fades
    // in for 0.05 and moves for 0.2, so it is gone after 0.35.
    auto* move = act::MoveTo::create(0.2f, plat::core::Vec2(0, 0));
    m_pTrail->runAction(act::Sequence::create({act::DelayTime::create(0.1f), act::FadeIn::create(0.05f),
                                               act::EaseOut::create(move, 0.1f), act::RemoveSelf::create()}));
}

CDualShot::~CDualShot() {
    if (m_pTrail) m_pTrail->release();
}

// ---- vortex --------------------------------------------------------------------------------------

CManaVortex::CManaVortex(int effectId, CCtrl2D* target, CCtrl2D* source)
    : CSfxMove(effectId, 5, target, source, PositionOf(target), PositionOf(target)) {}

bool CManaVortex::OnUpdate(float dt) {
    ResetSource();
    ResetTarget(true);
    CSprPack* pack = GetSprPack();
    if (m_pSource && m_pTarget && pack) {
        const int section = m_animation.GetSection();
        // GetFrame counts through the whole pack, so the section's start is subtracted: in a
        // section of 10 frames starting at 20, the attack comes from frame 25 on.
        const int frame = static_cast<int>(m_animation.GetFrame()) - pack->GetSectionBegin(section);
        if (frame >= pack->GetFrameSize(section) / 2) {
            ApplySourceAttack();
            m_pTarget->release();
            // With the target cleared, the test above fails and the attack is not applied again.
            m_pTarget = nullptr;
        }
    }
    return CSfxMove::OnUpdate(dt);
}
