/*
 * Restarts a random countdown at the state's begin, on arrival and on expiry; an expiry also plays
 * the idle motion unless the pet is walking.
 */
#include "combat/FSMIdle.h"

#include "core/Random.h"
#include "world/Mover2D.h"

void CFSMIdle::Arm() {
    // Random(5) yields 0 to 4, so a draw of 3 waits 8 seconds.
    m_idleTimer.Set(static_cast<double>(CRandom::Random(5) + 5), false);
}

int CFSMIdle::OnBegin(const AIMSG&, CObj2D*, CObj2D*) {
    Arm();
    return 1;
}

int CFSMIdle::OnArrival(const AIMSG&, CObj2D*, CObj2D*) {
    Arm();
    return 1;
}

int CFSMIdle::OnUpdate(const AIMSG&, CObj2D*, CObj2D*) {
    if (!m_idleTimer.IsTimeOut()) return 1;
    Arm();
    // A walking pet keeps walking: the timer is re-armed all the same.
    CMover2D* pet = GetMover();
    if (pet && !pet->GetCommand()->IsPrimaryAction(CAction::TYPE_MOVE)) pet->GetCommand()->DoMotion(kIdleMotion, false);
    return 1;
}
