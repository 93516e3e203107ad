// A mover taking the hits the server decided: damage numbers, knockback, fragments, death.
#include "core/Random.h"
#include "data/PropItem.h"
#include "data/PropMover.h"
#include "shell/ClientOption.h"
#include "shell/SoundPlayer.h"
#include "world/AIMsg.h"
#include "world/HitDisplay.h"
#include "world/Mover2D.h"
#include "world/ObjectEventHandler.h"
#include "world/User2D.h"
#include "world/Zone2D.h"

namespace {

constexpr int kDamageMotion = 18;
constexpr double kAttackToActiveUserSeconds = 3.0;
constexpr int kHitSoundSlot = 3;
constexpr int kDeathSoundSlot = 7;
// The control part's object type of a skill record.
constexpr int kSkillObjType = 2;
// The motion a pushed mover keeps when the push ends.
constexpr int kKnockbackKeepMotion = 20;

// A null pointer and any class type other than mover or user both give nullptr, so callers can
// pass an unknown attacker and test one result.
CMover2D* MoverOf(CCtrl2D* ctrl) {
    return ctrl && (ctrl->GetClassType() == OBJTYPE_MOVER || ctrl->GetClassType() == OBJTYPE_USER)
               ? static_cast<CMover2D*>(ctrl)
               : nullptr;
}

// Index 0 and negative values mean "no record", as does a table that has not been created, so
// callers need one null check.
PropItem* ItemRecord(int index) {
    CPropItem* table = CPropItem::GetInstance();
    return table && index > 0 ? table->GetPropItem(index) : nullptr;
}

// Without an options object nothing counts as hidden.
bool EffectHidden(const CObj2D* mover, const CObj2D* other) {
    CClientOption* options = CClientOption::m_pInstance;
    return options && options->IsPlayerEffectHide(mover, other);
}

void PlaySound(int id) {
    if (id <= 0) return;
    if (CSoundPlayer* sound = CSoundPlayer::GetInstance()) sound->Play3d(id, CVector3(), 1.0f, false);
}

} // namespace

void CMover2D::OnFirstAttack(CCtrl2D* target) {
    CObjectEventHandler::GetInstance()->OnFirstAttack(this, target);
}

// The base class decides how long the push takes. That figure, not the requested seconds, becomes
// both the freezing time and the return value, so callers must use the result if they need the
// real duration.
float CMover2D::Knockback(CCtrl2D* attacker, const CVector3& to, float seconds, float rate, bool flag) {
    ClearMove();
    // An attack or a skill keeps its place: only the walk it queued goes.
    const int primary = m_command.GetPrimaryActionType();
    if (primary == CAction::TYPE_SKILL || primary == CAction::TYPE_ATTACK) {
        m_command.DeleteAction(CAction::TYPE_MOVE);
    } else {
        m_command.ClearMsgAction();
        m_command.ClearAction();
    }
    const float duration = CCtrl2D::Knockback(attacker, to, seconds, rate, flag);
    m_attr.SetFreezingTime(duration);
    return duration;
}

void CMover2D::OnEndKnockbackSfx() {
    CCtrl2D::OnEndKnockbackSfx();
    // A mover still in an attack or skill motion is left alone, because stopping it here would cut
    // off the action Knockback deliberately kept. A dead mover must not be pulled out of its death
    // motion either.
    if (IsLive() && !IsAttackMotion() && !IsSkillMotion() && GetBaseMotion() != kKnockbackKeepMotion)
        m_command.DoStop(true);
}

int CMover2D::DeathMotion() const {
    // A mover that never took up a weapon has no offset yet.
    return (m_nToolMotion < 0 ? 0 : m_nToolMotion) + MTI_DIE;
}

// Returns false when the mover is already dead and true in every other case, even if nothing was
// displayed. The hit is worked through in order: attacker's effect, fragments, stop, push, number,
// and hit points last.
bool CMover2D::ApplyDamage(CCtrl2D* attacker, AttackResult& result) {
    if (IsDeath()) return false;
    if (!attacker) {
        // The server's hit points stand even when this client does not know who struck.
        if (result.nHPAfter != 0) m_attr.SetCurValue(ATTR_HP, result.nHPAfter);
        return true;
    }
    // Null for an attacker that is neither mover nor user. Such a hit still goes on to the steps
    // below, so each use of a needs its own check.
    CMover2D* a = MoverOf(attacker);
    if (a) {
        a->ApplyAttackEffectWhenApplyHit(result.nSkillIndex);
        a->m_command.SetFirstAttackTarget(this);
        if (IsActiveObj()) a->m_tmAttackToActiveUser.Set(kAttackToActiveUserSeconds, false);
    }
    // Fragments need at least 2 damage, a mover not already in the damage motion, and a fight that
    // involves the active object or an attacking pet.
    if (GetBaseMotion() != kDamageMotion && result.nDamage > 1 &&
        (IsActiveObj() || (a && (a->IsActiveObj() || a->IsPet()))) && !EffectHidden(this, attacker))
        DropFragment(result.nDamage, 32);
    if (result.nFlags & AttackResult::kStopTarget) {
        m_command.ClearAction();
        m_command.DoStop(true);
    }
    // The position in the result is read only when both bits are set.
    if ((result.nFlags & AttackResult::kHitEffect) && (result.nFlags & AttackResult::kHasPosition)) {
        ClearMove();
        Knockback(a, result.vPos, 0, 0, true);
    }
    // A killing blow ends here with the hit points untouched. ApplyDeath shows the last number
    // from the hit points still standing and then writes the zero.
    if (result.nHPAfter == 0) return true;
    const unsigned colour = GetEffectColor(result.nSkillIndex, 0);
    CHitDisplay* display = CHitDisplay::Get();
    if (attacker->IsActiveObj() || IsActiveObj()) {
        // The sub damage is displayed separately, so it is taken out of the main number: 100 with
        // 30 inside shows 70 and 30. If nothing would remain, as with 100 and 100, the main number
        // stays. The change is made in the caller's result, not in a copy.
        if (result.nSubDamage > 0 && result.nDamage - result.nSubDamage > 0) result.nDamage -= result.nSubDamage;
        if (display)
            display->AddHit(GetPosition(), result.nDamage, !IsActiveObj(), result.nFlags, colour, false,
                            result.nSubDamage, result.bBossRaid);
        // The damage kind's hook, of a blow not a monster's on a mover shown for itself (a summon or a
        // pet for its master).
        PropItem* record = ItemRecord(result.nSkillIndex);
        const CMover2D* shown = IsSummon() || IsPet() ? MoverOf(GetMaster()) : this;
        if (a && !a->IsMonster() && record && shown)
            AddShowDamageType(a, record, result.nDamage, (result.nFlags & AttackResult::kCritical) != 0);
    } else if (!(a && a->IsMyParty()) && !IsMyParty() && ((a && a->IsMyAllServant()) || IsMyAllServant())) {
        if (display)
            display->AddHit(GetPosition(), result.nDamage, !IsActiveObj(), result.nFlags, colour, false, 0,
                            result.bBossRaid);
    }
    m_attr.SetCurValue(ATTR_HP, result.nHPAfter);
    return true;
}

// Returns false for a mover already dead, so a repeated death has no second effect. The killer may
// be null; each step that needs one tests for it.
bool CMover2D::ApplyDeath(CCtrl2D* killer, AttackResult& result) {
    if (IsDeath()) return false;
    if (!IsPlayer() && killer) OnDeath(killer);
    if (IsPlayer() && m_pZone && m_pZone->IsBibleWar()) RemoveBibleEff();
    const unsigned colour = GetEffectColor(result.nSkillIndex, 0);
    if (CMover2D* k = MoverOf(killer)) k->ApplyAttackEffectWhenApplyHit(result.nSkillIndex);
    if (!EffectHidden(this, killer)) DropFragment(100, 32);
    // The number shown is the hit points the mover still had, not the damage in the result, so
    // this must run before they are set to 0 below.
    if ((killer && killer->IsActiveObj()) || IsActiveObj())
        if (CHitDisplay* display = CHitDisplay::Get())
            display->AddHit(GetPosition(), static_cast<int>(m_attr.GetHP()), !IsActiveObj(), result.nFlags, colour,
                            false, result.nSubDamage, result.bBossRaid);
    m_command.DoMotion(DeathMotion(), true);
    if (const PropMover* prop = GetPropMover(true)) PlaySound(prop->soundIds[kDeathSoundSlot]);
    ClearDst();
    SendAIMessage(kAIMsgDie, 0, 0, nullptr, nullptr);
    if (killer) killer->SendAIMessage(kAIMsgDamageTarget, 0, 0, nullptr, nullptr);
    m_attr.SetCurValue(ATTR_HP, 0);
    setLocalZOrder(-1);
    return true;
}

// Index 0 stands for a plain attack and takes the effect of the active item. Another index without
// a record shows no effect and does not fall back to that item.
void CMover2D::ApplyAttackEffectWhenApplyHit(int itemIndex) {
    const PropItem* record = itemIndex != 0 ? ItemRecord(itemIndex) : GetActiveItemProp();
    if (record) ApplyAttackEffect(m_command.GetLastAttackSlot(), record->sfx);
}

// The second index is consulted only when the first has no record. For the player's own side, red
// or blue replaces whatever colour the record gave.
unsigned CMover2D::GetEffectColor(int itemIndex, int secondIndex) const {
    // The colour kind of a record is its hit colour byte (4: blue hits).
    constexpr int kBlueHits = 4;
    unsigned colour = 0;
    bool blue = false;
    if (const PropItem* record = ItemRecord(itemIndex)) {
        colour = record->GetObjType() == kSkillObjType && record->GetYellowHit() != 0 ? CHitDisplay::HITCOLOR_YELLOW
                                                                                      : CHitDisplay::HITCOLOR_WHITE;
        blue = record->socketColor == kBlueHits;
    } else {
        const PropItem* second = ItemRecord(secondIndex);
        blue = second && second->socketColor == kBlueHits;
    }
    CMover2D* active = GetActiveMover();
    const bool ownSide = (active && active == this) || (IsPlayer() && IsMyParty()) || IsMyPet() || IsMyCombatServant();
    if (ownSide) return blue ? CHitDisplay::HITCOLOR_BLUE : CHitDisplay::HITCOLOR_RED;
    return colour;
}

void CMover2D::PlayHitSound(int itemIndex, bool critical) {
    // Item records carry no hit sounds yet: only the mover's own hit sound of a critical plays.
    if (!ItemRecord(itemIndex)) return;
    if (critical)
        if (const PropMover* prop = GetPropMover(true)) PlaySound(prop->soundIds[kHitSoundSlot]);
}

// A player flinches from a blow of at least a tenth of maximum hit points: of 2000, 200 gives 10
// and passes, 199 is cut to 9 and does not. For others a random draw decides and the damage is
// ignored.
bool CMover2D::IsMotionDelay(int damage) const {
    if (IsPlayer()) {
        const double maxHP = m_attr.GetMaxHP();
        return maxHP > 0 && static_cast<int>(damage * 100 / maxHP) >= 10;
    }
    return CRandom::Random(3) == 0;
}

// Puts the mover straight into the death pose, where ApplyDeath plays the motion through the
// command. With the path emptied and the move status at 0, MoveToTarget returns at once and cannot
// walk the body on.
void CMover2D::DeadMotion() {
    m_pathNode.Clear();
    m_animation.SetStatus(false);
    CAction stay;
    stay.SetType(CAction::TYPE_MOTION);
    m_command.AddAction(stay);
    SetSectionWithDir(m_nDir, DeathMotion(), 0);
    m_animation.SetStatus(false);
    m_nMoveStatus = 0;
    // Lies on the ground: no height.
    SetPosition(CVector3(GetPosition().x, 0, GetPosition().z));
}
