#pragma once
#include <cstdint>

#include "core/Geometry.h"

class CObj2D;

// One AI message. Types: 1 begin, 2 end, 3 update, 5 change state (push), 6 return to the state on top
// of the stack (pop), 8 attack, 9 damage, 10 damage target (the killer of a victim), 11 die, 12 die
// target, 13 arrival, 14 collision, 15 move begin, 16 move end, 17 attack begin, 18 attack hit,
// 19 attack end, 22 drop, 23 capture, 24 exit, 25 is possible, 36 custom, 37 join zone, 38 leave zone,
// 39 execute (sub-code in the first value).
struct AIMSG {
    uint32_t dwMessage = 0;
    uint32_t dwParam1 = 0; // state id (5), other state (1, 2), sub-code (25, 39)
    uint32_t dwParam2 = 0;
    uint32_t dwParam3 = 0;
    uint32_t dwParam4 = 0;
    CVector3 vPos1;
    CVector3 vPos2;
    CObj2D* pObj1 = nullptr;
    CObj2D* pObj2 = nullptr;

    void Clear() { *this = AIMSG{}; }
};

// Message types that senders outside the machine use.
enum EAIMessage : unsigned {
    kAIMsgSetState = 5,
    kAIMsgDamageTarget = 10,
    kAIMsgDie = 11,
    kAIMsgArrival = 13,
    kAIMsgAttackBegin = 17,
    kAIMsgAttackEnd = 19,
    kAIMsgJoinZone = 37,
    kAIMsgLeaveZone = 38,
    kAIMsgExecute = 39,
};
// Sub-codes of the execute message (39) that the command queue sends.
enum EAIExecute : unsigned { kAIExecuteSetTarget = 3, kAIExecuteGetTarget = 4 };

// The message handlers of an AI machine and of its states, in slot order; each takes the message record
// and its two objects and answers an int.
#define AI_MESSAGE_HANDLERS(X)                                                                                         \
    X(OnBegin)                                                                                                         \
    X(OnEnd)                                                                                                           \
    X(OnUpdate) X(OnCollision) X(OnDrop) X(OnCapture) X(OnArrival) X(OnAttack) X(OnDamage) X(OnDie) X(OnDamageTarget)  \
        X(OnDieTarget) X(OnExit) X(OnIsPossible) X(OnCustom) X(OnJoinZone) X(OnLeaveZone) X(OnMoveBegn) X(OnMoveEnd)   \
            X(OnAttackBegin) X(OnAttackHit) X(OnAttackEnd) X(OnExecute)
#define AI_DECLARE_HANDLER(name)                                                                                       \
    virtual int name(const AIMSG&, CObj2D*, CObj2D*) {                                                                 \
        return 0;                                                                                                      \
    }
