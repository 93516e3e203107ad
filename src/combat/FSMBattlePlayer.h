#pragma once
#include "combat/FSMCommon.h"
#include "core/Timer.h"

// The player character's only state: it keeps the auto-attack target and, whenever the character
// stands idle, repeats a normal attack on it at the character's attack interval while it lives.
class CFSMBattlePlayer : public CFSMCommon {
public:
    static constexpr unsigned kStateId = 13;
    // Sub-codes of the execute message (39).
    enum { EXECUTE_CAN_ATTACK = 1, EXECUTE_NONE = 2, EXECUTE_SET_TARGET = 3, EXECUTE_GET_TARGET = 4 };

    int OnBegin(const AIMSG&, CObj2D*, CObj2D*) override { return 1; }
    int OnEnd(const AIMSG&, CObj2D*, CObj2D*) override { return 1; }
    int OnUpdate(const AIMSG&, CObj2D*, CObj2D*) override;
    int OnAttack(const AIMSG&, CObj2D*, CObj2D*) override { return 1; }
    int OnDie(const AIMSG&, CObj2D*, CObj2D*) override;
    int OnIsPossible(const AIMSG& message, CObj2D*, CObj2D*) override { return message.dwParam1 != 2 ? 1 : 0; }
    int OnAttackBegin(const AIMSG&, CObj2D* target, CObj2D*) override;
    int OnAttackEnd(const AIMSG&, CObj2D*, CObj2D*) override;
    int OnExecute(const AIMSG& message, CObj2D*, CObj2D*) override;

    CObj2D* SetTarget(CObj2D* target) { return target; }
    unsigned GetTargetId() const { return m_idTarget; }
    const CTimer<double>& GetAttackTimer() const { return m_attackTimer; }

private:
    // The attack timer runs one attack interval of the character from now.
    void ArmAttackTimer();

    unsigned m_idTarget = 0;
    CTimer<double> m_attackTimer;
};
