/*
 * Plays the skill moves that the server has already decided on the mover a message is addressed
 * to. AddMessage binds message 858 to OnSkillFunc, which filters the object, reads the function
 * number and passes the rest of the body to one handler per function. Two handlers put the mover
 * at the destination at once and fade it in. The other three work out a duration from the distance
 * and let RunDash carry the mover there. No state is kept between messages; what lasts lives in
 * the mover, its command and the actions running on it.
 */
#include "combat/NetMsgSkill.h"

#include "combat/AIAutoHunt.h"
#include "core/Ar.h"
#include "core/LogText.h"
#include "net/NetGameBase.h"
#include "platform/scene/actions.h"
#include "render/ShaderSprite.h"
#include "world/Mover2D.h"
#include "world/MoverCommand.h"
#include "world/WorldEffects.h"
#include "world/Zone2D.h"

namespace act = plat::scene;

namespace {

CNetMsgSkill s_handler;

constexpr float kFreezeSeconds = 0.5f;
constexpr float kFadeInSeconds = 0.5f;
constexpr float kDashRate = 2.0f;
constexpr int kWarpEffect = 700;
constexpr int kSlashEffect = 869;
constexpr int kDashMotion = 10;
constexpr int kSlashMotion = 12;

// Gives null for a null object and for any type other than mover or user, so the cast is reached
// only after the type check and callers need a single null test.
CMover2D* AsMover(CObj2D* obj) {
    return obj && (obj->GetClassType() == OBJTYPE_MOVER || obj->GetClassType() == OBJTYPE_USER)
               ? static_cast<CMover2D*>(obj)
               : nullptr;
}

// The own player's skill moves its auto-hunt start point along.
void FollowStartPoint(CMover2D* mover) {
    // Reads the mover's present position, so it has to be called after the mover has been moved.
    if (mover->IsActiveObj()) CAIAutoHunt::GetInstance()->SetStartAutoHuntPos(mover->GetPosition());
}

// Stops the mover where it is: no move, no queued action, a command timer that never runs out.
void StopMover(CMover2D* mover) {
    mover->ClearMove();
    mover->ClearDst();
    mover->GetCommand()->ClearAction();
    mover->GetCommand()->ResetCommandTimer(CMoverCommand::kNoTimeOut);
}

// A queued walk and a joystick walk give way to the skill's move.
void DropWalks(CMover2D* mover) {
    // Each call removes one action type, so both are needed; other queued actions stay, unlike in
    // StopMover, which clears them all.
    mover->GetCommand()->DeleteAction(CAction::TYPE_MOVE);
    mover->GetCommand()->DeleteAction(CAction::TYPE_MOVE_ANGLE);
}

void AddEffectHere(CMover2D* mover, int effect) {
    WorldEffects().AddInstantSfxWithSpi(mover->GetZone(), effect, 1, mover->GetPosition());
}

// The mover's sprite comes in from transparent.
void FadeIn(CMover2D* mover) {
    CShaderSpriteColor* sprite = mover->GetNodeSprite();
    if (!sprite) return;
    // A second warp or slash may come while the last fade still runs. The old fade is stopped by
    // its tag first, so that two fades never drive the same opacity.
    sprite->stopActionByTag(CNetMsgSkill::kFadeInTag);
    sprite->setOpacity(0);
    if (act::FadeIn* fade = act::FadeIn::create(kFadeInSeconds)) {
        fade->setTag(CNetMsgSkill::kFadeInTag);
        sprite->runAction(fade);
    }
}

} // namespace

CNetMsgSkill* CNetMsgSkill::GetInstance() {
    return &s_handler;
}

void CNetMsgSkill::AddMessage() {
    static const CNetGameBase::HandlerRow<CNetMsgSkill> kTable[] = {
        {858, &CNetMsgSkill::OnSkillFunc},
    };
    CNetGameBase::SetHandlers(this, kTable);
}

void CNetMsgSkill::OnSkillFunc(CAr& ar, CObj2D* obj) {
    CMover2D* mover = AsMover(obj);
    if (!mover) return;
    const unsigned func = ar.GetWord();
    // Tested before the switch, because after a short read the number did not come from the
    // message.
    if (ar.IsShortRead()) return;
    switch (func) {
    case kWarpPortal: OnSlayerWarpPortal(ar, mover); break;
    case kRapidGliding: OnVampireRapidGliding(ar, mover); break;
    case kBlazeWalk: OnBlazeWalk(ar, mover); break;
    case kChainSlash: OnDemonicaChainSlash(ar, mover); break;
    case kRush: OnXenocideRush(ar, mover); break;
    default: break;
    }
}

CVector3 CNetMsgSkill::ReadDestination(CAr& ar) {
    // The two words are read in separate statements, which fixes their order; as arguments of one
    // call they could be read in either order. The caller must test IsShortRead before using the
    // result.
    const float x = ar.GetWord();
    const float z = ar.GetWord();
    return CVector3(x, 0, z);
}

void CNetMsgSkill::OnSlayerWarpPortal(CAr& ar, CMover2D* mover) {
    StopMover(mover);
    mover->GetAttr()->SetFreezingTime(kFreezeSeconds);
    // Placed before the position changes, so the effect shows where the mover leaves, not where it
    // arrives.
    AddEffectHere(mover, kWarpEffect);
    const CVector3 destination = ReadDestination(ar);
    // The test covers both words: a body cut anywhere in the destination leaves the mover where it
    // stands.
    if (ar.IsShortRead()) {
        CLogText::LogMobile(plat::core::kWarn, "skill: a warp without its destination");
        return;
    }
    mover->SetPosition(destination);
    mover->GetCommand()->DoStop(true);
    FadeIn(mover);
    // Comes after SetPosition, so the start point taken is the destination.
    FollowStartPoint(mover);
}

void CNetMsgSkill::OnDemonicaChainSlash(CAr& ar, CMover2D* mover) {
    DropWalks(mover);
    // As with the warp, the effect belongs to the spot the mover is leaving.
    AddEffectHere(mover, kSlashEffect);
    const CVector3 destination = ReadDestination(ar);
    if (ar.IsShortRead()) {
        CLogText::LogMobile(plat::core::kWarn, "skill: a chain slash without its destination");
        return;
    }
    mover->SetPosition(destination);
    mover->GetCommand()->DoMotion(mover->GetMotionWithTool(kSlashMotion), false);
    FadeIn(mover);
}

// Runs the eased move and then the trail's end as one sequence on the mover, so the trail is not
// ended before the move is over. Any trail schedule must be started before this call, since the
// path without an action ends the trail immediately.
void CNetMsgSkill::RunDash(CMover2D* mover, const CVector3& destination, float seconds) {
    act::MoveTo* move = act::MoveTo::create(seconds, act::Vec3{destination.x, 0, destination.z});
    act::EaseIn* eased = move ? act::EaseIn::create(move, kDashRate) : nullptr;
    auto* end = act::CallFuncN::create([mover](act::Node* node) { mover->OnEndMotionBlurEffect(node); });
    if (eased && end) {
        mover->runAction(act::Sequence::create({eased, end}));
        return;
    }
    // No action to carry it: the mover arrives at once and the trail ends.
    mover->SetPosition(destination);
    // The mover passes itself as the node, which is also the node the callback gets when the
    // sequence runs on it.
    mover->OnEndMotionBlurEffect(mover);
}

void CNetMsgSkill::OnVampireRapidGliding(CAr& ar, CMover2D* mover) {
    StopMover(mover);
    const CVector3 start = mover->GetPosition();
    const CVector3 destination = ReadDestination(ar);
    if (ar.IsShortRead()) {
        CLogText::LogMobile(plat::core::kWarn, "skill: a glide without its destination");
        return;
    }
    // The direction is set first because SetSectionWithDir below takes it from GetDirection.
    mover->SetDirToDst(destination);
    // A glide of 600 units takes 600 * 0.3 / 300 = 0.6 s, and the freeze set next lasts 0.8 s,
    // outlasting the move by 0.2 s.
    const float seconds = DashSeconds(GetDistanceWithPoint(destination, start), 300.0f);
    mover->GetAttr()->SetFreezingTime(seconds + 0.2f);
    mover->SetSectionWithDir(mover->GetDirection(), kDashMotion, 0);
    mover->RunMotionBlurSchedule(
        0,
        [mover](float) {
            // Applied again on every run of the callback, so the dash motion holds during the
            // glide while the after-image and the start point follow the current position.
            mover->SetSectionWithDir(mover->GetDirection(), kDashMotion, 0);
            WorldEffects().AddAfterImage(mover, kGlideTint);
            FollowStartPoint(mover);
        },
        [mover](act::Node*) { mover->GetCommand()->DoStop(true); });
    RunDash(mover, destination, seconds);
}

// Unlike the rapid glide, this sets no freeze and no motion section, drops only the walks, and
// hands the trail no callbacks.
void CNetMsgSkill::Dash(CAr& ar, CMover2D* mover) {
    DropWalks(mover);
    const CVector3 start = mover->GetPosition();
    mover->DrawCollision(false);
    const CVector3 destination = ReadDestination(ar);
    if (ar.IsShortRead()) {
        CLogText::LogMobile(plat::core::kWarn, "skill: a dash without its destination");
        return;
    }
    mover->SetDirToDst(destination);
    // For 512 units this gives 512 * 0.3 / 256 = 0.6 s; a destination equal to the start gives 0
    // s.
    const float seconds = DashSeconds(GetDistanceWithPoint(destination, start), 256.0f);
    mover->RunMotionBlurSchedule(0, nullptr, nullptr);
    RunDash(mover, destination, seconds);
}

void CNetMsgSkill::OnBlazeWalk(CAr& ar, CMover2D* mover) {
    Dash(ar, mover);
}

void CNetMsgSkill::OnXenocideRush(CAr& ar, CMover2D* mover) {
    Dash(ar, mover);
}

void CNetMsgSkill::SendMorphSkill(int skill, bool flag) {
    // The skill number travels as 16 bits, so it has to lie within 0 to 65535.
    SendRequest(GetNetManager(), 860, static_cast<unsigned short>(skill), flag);
}

// ---- Installed by the floor list.
void InstallNetMsgSkill() {
    // Bound to the game connection by AddNetMsgHandler, in its place among the feature handlers.
    InstallNetMsgHandler<CNetMsgSkill>(370);
}
