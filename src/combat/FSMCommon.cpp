#include "combat/FSMCommon.h"

int CFSMCommon::OnDie(const AIMSG&, CObj2D*, CObj2D*) {
    // State 0 stops the machine: it ignores every message until a state is set again.
    SendAIMessage(5, 0);
    return 1;
}
