#pragma once
#include "combat/FSMCommon.h"
#include "core/Timer.h"

// A pet's only state: while the pet is not walking it plays its idle motion every 5 to 9 seconds.
class CFSMIdle : public CFSMCommon {
public:
    static constexpr unsigned kStateId = 2;
    static constexpr int kIdleMotion = 17;

    CFSMIdle() { Arm(); }

    int OnBegin(const AIMSG&, CObj2D*, CObj2D*) override;
    int OnEnd(const AIMSG&, CObj2D*, CObj2D*) override { return 1; }
    int OnUpdate(const AIMSG&, CObj2D*, CObj2D*) override;
    int OnArrival(const AIMSG&, CObj2D*, CObj2D*) override;
    int OnAttack(const AIMSG&, CObj2D*, CObj2D*) override { return 1; }
    int OnDie(const AIMSG&, CObj2D*, CObj2D*) override { return 1; }
    int OnAttackBegin(const AIMSG&, CObj2D*, CObj2D*) override { return 1; }
    int OnAttackEnd(const AIMSG&, CObj2D*, CObj2D*) override { return 1; }

    const CTimer<double>& GetIdleTimer() const { return m_idleTimer; }

private:
    // The next idle motion comes a random 5 to 9 whole seconds from now.
    void Arm();

    CTimer<double> m_idleTimer;
};
