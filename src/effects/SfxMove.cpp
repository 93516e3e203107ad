/*
 * Gives moving effects their shared parts and builds the homing shot on them. CSfxMove holds a
 * counted reference to source and target, and offers the attack, impact, screen effects and eased
 * move that its subclasses combine. CShoot starts such a move in SetAction, and each update drops
 * objects that became invalid, then lets Firing steer towards the target and turn the picture.
 * When the move finishes, OnEndingFire decides whether there was a hit and destroys the shot.
 */
#include "effects/SfxMove.h"

#include <cmath>

#include "effects/FactorySfx.h"
#include "platform/scene/actions.h"
#include "render/EarthQuake.h"
#include "render/ModelManager2D.h"
#include "render/ShockWave.h"
#include "resource/SprPack.h"
#include "shell/ClientOption.h"
#include "ui/ActionFactory.h"
#include "world/Ctrl2D.h"
#include "world/Mover2D.h"
#include "world/Zone2D.h"

namespace act = plat::scene;

namespace {

void Hold(CCtrl2D* ctrl) {
    if (ctrl) ctrl->retain();
}

// Takes the pointer by reference and clears it, so dropping twice releases only once.
void Drop(CCtrl2D*& ctrl) {
    if (!ctrl) return;
    ctrl->release();
    ctrl = nullptr;
}

float Distance(const CVector3& a, const CVector3& b) {
    return GetDistanceWithPoint(a, b);
}

} // namespace

// ---- CSfxMove ----------------------------------------------------------------------------------

CSfxMove::CSfxMove(int effectId, int motion, CCtrl2D* target, CCtrl2D* source, const CVector3& targetPoint,
                   const CVector3& sourcePoint)
    : CSfx(effectId, motion, sourcePoint) {
    InitSfxMove(target, source, targetPoint, sourcePoint);
}

CSfxMove::~CSfxMove() {
    Drop(m_pSource);
    Drop(m_pTarget);
}

void CSfxMove::InitSfxMove(CCtrl2D* target, CCtrl2D* source, const CVector3& targetPoint, const CVector3& sourcePoint) {
    // The new objects are held before the old ones are dropped: if the same object is passed again
    // and ours is its last reference, the other order would destroy it.
    Hold(target);
    Hold(source);
    Drop(m_pTarget);
    Drop(m_pSource);
    m_pTarget = target;
    m_pSource = source;
    m_vTargetPoint = targetPoint;
    m_vSourcePoint = sourcePoint;
}

// True means that the source had become invalid and was let go; a source still valid stays held.
bool CSfxMove::ResetSource() {
    if (!IsInvalidObj(m_pSource)) return false;
    Drop(m_pSource);
    return true;
}

bool CSfxMove::ResetTarget(bool destroy) {
    if (!IsInvalidObj(m_pTarget)) return false;
    Drop(m_pTarget);
    if (destroy) SetDestroy();
    return true;
}

bool CSfxMove::IsHiddenPair() const {
    CClientOption* options = CClientOption::GetInstance();
    return options && options->IsPlayerEffectHide(m_pTarget, m_pSource);
}

void CSfxMove::SetSectionPos(int section, int frame) {
    CSprPack* pack = GetSprPack();
    if (!pack) return;
    // A negative frame asks to keep the place within the section: frame 23 in a section beginning
    // at 16 is offset 7. If the new section has only 7 frames or fewer, the next test starts it at
    // 0.
    if (frame < 0) frame = static_cast<int>(m_animation.GetFrame()) - pack->GetSectionBegin(m_animation.GetSection());
    if (frame < 0 || frame >= pack->GetFrameSize(section)) frame = 0;
    if (CSprite* shown = m_animation.SetSectionWithFrame(pack, section, frame)) {
        SetSpriteInfo(shown);
        SetSpriteTexture(static_cast<int>(m_animation.GetFrame()));
    }
}

void CSfxMove::ApplySourceAttack() {
    // Without a source there is nobody to deal the attack, and the call does nothing.
    if (m_pSource) m_pSource->ApplyAttackEffect(GetAttackIndex(), GetIndex());
}

void CSfxMove::AddImpact() {
    if (!IsHiddenPair()) CFactorySfx::GetInstance()->AddInstantSfxWithSpi(GetZone(), GetIndex(), 10, GetPosition());
}

void CSfxMove::ShakeScreen() {
    if (CEarthQuake* quake = CEarthQuake::GetInstance()) quake->Play(13, 5, 0.5f, 1, false);
}

void CSfxMove::StartShockWave() {
    if (CShockWaveManager* waves = CShockWaveManager::GetInstance())
        // NOLINTNEXTLINE(bugprone-parent-virtual-call): the effect node's own position
        waves->SetShockWaveEffect(act::Node::getPosition(), 350.0f);
}

// Works on the caller's own pointer. The extra reference lets the owner keep using the move, as
// Firing does to redirect it, whatever the action system does with its own. If no move can be
// made, the pointer ends up null and the end callback never runs.
void CSfxMove::RunMove(CMoveToVector3*& held, float seconds, const CVector3& point, int ease, float rate,
                       std::function<void()> end) {
    if (held) {
        stopAction(held);
        held->release();
    }
    held = CMoveToVector3::Create(seconds, point);
    if (!held) return;
    held->retain();
    if (act::ActionInterval* move = EasedMove(held, ease, rate))
        runAction(act::Sequence::create({move, act::CallFunc::create(std::move(end))}));
}

// Only the wrapper differs: the caller's pointer still refers to the inner move. Any ease other
// than 0 or 1 returns that move itself, unwrapped.
act::ActionInterval* CSfxMove::EasedMove(CMoveToVector3* move, int ease, float rate) {
    if (!move) return nullptr;
    if (ease == 0) return act::EaseIn::create(move, rate);
    if (ease == 1) return act::EaseOut::create(move, rate);
    return move;
}

// ---- CShoot ------------------------------------------------------------------------------------

CShoot::CShoot(int effectId, int motion, CCtrl2D* target, CCtrl2D* source, const CVector3& targetPoint,
               const CVector3& sourcePoint, bool rotate, bool, float secondsPer256, float)
    : CSfxMove(effectId, motion, target, source, targetPoint, sourcePoint), m_fSecondsPer256(secondsPer256),
      m_bRotate(rotate), m_bHoming(source && source->GetBaseType() == 5) {
    // The label's light flag (the motion's day-and-night flag of the catalogue) adds a fading glow.
    CModelManager2D* models = CModelManager2D::GetInstance();
    const CSpriteLabel* label =
        models ? models->GetLabelWithMotion(CFactorySfx::kEffectType, effectId, motion) : nullptr;
    if (label && label->m_bEnvEffect) CFactorySfx::AddLightSprite(this);
}

CShoot::~CShoot() {
    if (m_pMoveAction) m_pMoveAction->release();
}

void CShoot::SetAction(int ease, float secondsPer256, float rate) {
    CVector3 start = GetPosition();
    CVector3 destination = m_vTargetPoint;
    // A homing shot starts at the source's action point and aims at the target's body; any other
    // starts where it stands and flies to the stored target point.
    if (m_pSource && m_pTarget && m_bHoming) {
        start = m_pSource->GetActionPtz();
        destination = m_pTarget->GetBodyPtz();
    }
    SetPosition(start);
    m_fSecondsPer256 = secondsPer256;
    // Scaling the time with the distance keeps the speed the same: at 0.5 s per 256 units, 512
    // units take 1 s.
    const float duration = secondsPer256 * Distance(destination, start) / 256.0f;
    RunMove(m_pMoveAction, duration, destination, ease, rate, [this] { OnEndingFire(this); });
    // Sets heading and picture right away, so that the shot does not show a wrong direction before
    // its first update.
    Firing(0);
}

// Adds a fifth of a section to the heading before dividing. With 8 sections of 45 degrees that is
// 9: heading 35 gives 8 * 44 / 360 = 0, heading 36 gives 1, and 355 wraps to 4 and gives 0 again.
int CShoot::HeadingToSection(int heading, int sections) {
    if (sections < 1) return 0;
    int a = static_cast<int>(heading + (360 / sections) * 0.2);
    a %= 360;
    return sections * a / 360;
}

void CShoot::Firing(float) {
    const CVector3 destination = m_pTarget ? m_pTarget->GetBodyPtz() : m_vTargetPoint;
    const float distance = Distance(destination, GetPosition());
    // Only a move that is still running on this node is redirected. The time is worked out anew
    // from the distance left: 128 units at 0.5 s per 256 need 0.25 s.
    if (m_pMoveAction && m_pMoveAction->getTarget() == this && !m_pMoveAction->isDone())
        m_pMoveAction->SetEndPosition(m_fSecondsPer256 * distance / 256.0f, destination);
    m_nHeading = static_cast<int>(GetAngleWithPointXZ(destination, GetPosition()));
    // A rotating shot turns its single picture and leaves the section alone; otherwise the heading
    // selects one of the drawn directions.
    if (m_bRotate) {
        setRotation(static_cast<float>(m_nHeading % 360));
        return;
    }
    SetSectionPos(HeadingToSection(m_nHeading, GetSectionSize()));
}

void CShoot::OnEndingFire(act::Node*) {
    // A source or target that went since the last update carries no attack.
    ResetSource();
    // No destroy is asked for here because the function ends with SetDestroy in any case.
    ResetTarget(false);
    CSprite* frame = m_pTarget ? m_pTarget->GetCurrentSprite() : nullptr;
    // A hit needs a target whose current image is marked for collision, that is not the shot
    // itself and whose base type is not 0. The source is needed only for the attack, so the impact
    // also appears without one.
    if (m_pTarget && frame && frame->IsCollision() && m_pTarget != static_cast<CObj2D*>(this) &&
        m_pTarget->GetBaseType() != 0) {
        if (m_pSource) ApplySourceAttack();
        AddImpact();
    }
    SetDestroy();
}

bool CShoot::OnUpdate(float dt) {
    // Invalid objects are dropped before Firing, which calls into the target. Losing the target
    // ends the shot, while losing the source does not; in that last update Firing falls back to
    // the stored target point.
    ResetSource();
    ResetTarget(true);
    Firing(dt);
    return CSfxMove::OnUpdate(dt);
}

// Stricter than OnUpdate: an invalid source ends the shot here as well.
void CShoot::UpdateTarget() {
    if (IsInvalidObj(m_pSource)) {
        SetDestroy();
        if (m_pSource) {
            m_pSource->release();
            m_pSource = nullptr;
        }
    }
    if (IsInvalidObj(m_pTarget)) {
        SetDestroy();
        if (m_pTarget) {
            m_pTarget->release();
            m_pTarget = nullptr;
        }
    }
}
