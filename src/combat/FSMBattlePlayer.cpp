/*
 * Repeats the player's normal attack on a target held by id, which OnUpdate looks up in the id
 * registry again before use. OnAttackBegin or an execute message supplies the id, and OnUpdate
 * then issues attacks paced by the attack timer. An id of 0 means no target; attack end, death and
 * a lost target all go back to it.
 */
#include "combat/FSMBattlePlayer.h"

#include "combat/AIAutoHunt.h"
#include "world/Ctrl2D.h"
#include "world/IdMgr.h"
#include "world/Mover2D.h"

void CFSMBattlePlayer::ArmAttackTimer() {
    CMover2D* mover = GetMover();
    m_attackTimer.Set(mover ? mover->GetAttr()->GetAttackSpeed() : 0.0, false);
}

int CFSMBattlePlayer::OnAttackBegin(const AIMSG&, CObj2D* target, CObj2D*) {
    if (!target) return 1;
    // A change of target keeps the attack rhythm; a first or repeated target starts it anew.
    if (m_idTarget == 0 || m_idTarget == target->GetId()) ArmAttackTimer();
    m_idTarget = target->GetId();
    return 1;
}

int CFSMBattlePlayer::OnAttackEnd(const AIMSG&, CObj2D*, CObj2D*) {
    m_idTarget = 0;
    return 1;
}

// Unlike the base class, this sends no message that stops the machine, so a later attack needs no
// new state.
int CFSMBattlePlayer::OnDie(const AIMSG&, CObj2D*, CObj2D*) {
    m_idTarget = 0;
    return 1;
}

int CFSMBattlePlayer::OnExecute(const AIMSG& message, CObj2D*, CObj2D*) {
    switch (message.dwParam1) {
    case EXECUTE_CAN_ATTACK: return m_idTarget != 0 && m_attackTimer.IsTimeOut() ? 1 : 0;
    case EXECUTE_NONE: return 0;
    // Takes the id as sent and leaves the timer alone, unlike OnAttackBegin.
    case EXECUTE_SET_TARGET: m_idTarget = message.dwParam2; return 1;
    case EXECUTE_GET_TARGET: return static_cast<int>(m_idTarget);
    default: return 1;
    }
}

int CFSMBattlePlayer::OnUpdate(const AIMSG&, CObj2D*, CObj2D*) {
    if (m_idTarget == 0) return 0;
    CMover2D* mover = GetMover();
    CIdMgr* ids = CIdMgr::m_pInstance;
    CCtrl2D* target = ids ? ids->GetObj(m_idTarget) : nullptr;
    if (!mover || !target || target->IsDeath()) {
        m_idTarget = 0;
        return 0;
    }
    // An invincible mover that is not a player is dropped, while an invincible player stays the
    // target.
    if (target->GetClassType() == OBJTYPE_MOVER && target->IsInvincible() && !target->IsPlayer()) {
        m_idTarget = 0;
        return 0;
    }
    // The attack or skill in progress, or the walk, finishes first.
    CMoverCommand* command = mover->GetCommand();
    if (command->IsPrimaryAction(CAction::TYPE_ATTACK) || command->IsPrimaryAction(CAction::TYPE_SKILL) ||
        !mover->IsStop())
        return 1;
    // A skill auto-hunting has ready goes first: the normal attack waits.
    if (CAIAutoHunt* hunt = CAIAutoHunt::m_pInstance; hunt && hunt->IsAutoHunting())
        if (hunt->FindValidSkill(nullptr, hunt->GetAttackPlayTime())) return 1;
    // The timer runs on through the early returns above, so an overdue attack goes out on the
    // first free update.
    if (m_attackTimer.IsTimeOut()) {
        mover->ClearDst();
        command->CmdAttack(target);
        ArmAttackTimer();
    }
    return 1;
}
