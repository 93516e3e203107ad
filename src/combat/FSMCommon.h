#pragma once
#include "world/FSMState.h"

// The common base of the client's AI states: most messages count as handled. A dying mover stops its
// machine, unless the concrete state answers the death itself.
class CFSMCommon : public CFSMState {
public:
    int OnBegin(const AIMSG&, CObj2D*, CObj2D*) override { return 1; }
    int OnCollision(const AIMSG&, CObj2D*, CObj2D*) override { return 1; }
    int OnCapture(const AIMSG&, CObj2D*, CObj2D*) override { return 1; }
    int OnArrival(const AIMSG&, CObj2D*, CObj2D*) override { return 1; }
    int OnDamage(const AIMSG&, CObj2D*, CObj2D*) override { return 1; }
    int OnDie(const AIMSG&, CObj2D*, CObj2D*) override;
    int OnDamageTarget(const AIMSG&, CObj2D*, CObj2D*) override { return 1; }
    int OnDieTarget(const AIMSG&, CObj2D*, CObj2D*) override { return 1; }
};
