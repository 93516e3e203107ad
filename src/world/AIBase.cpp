/*
 * Runs an object's state machine. A message goes to the machine's own handler, then to the current
 * state's handler of the same type, whose result is the answer. SendAIMessage acts on two types
 * itself: 5 changes to a state, 6 returns to the one on top of the stack. A change sends type 2
 * (end) to the old state, switches, then sends type 1 (begin) to the new one. Both go out in the
 * shared m_msg, so its objects and second parameter reach both handlers. Init must come before
 * AddState, which hands the owner to the state.
 */
#include "world/AIBase.h"

#include <cstdio>

#include "world/FSMState.h"
#include "world/Mover2D.h"
#include "world/Obj2D.h"

namespace {

// A handler of the machine or of a state, by message type.
template <class T> using Handler = int (T::*)(const AIMSG&, CObj2D*, CObj2D*);

// One table serves the machine and the states, so both classes need each handler named here with
// the same signature. A type not listed, 5 and 6 among them, gives null.
template <class T> Handler<T> HandlerOf(uint32_t type) {
    switch (type) {
    case 1: return &T::OnBegin;
    case 2: return &T::OnEnd;
    case 3: return &T::OnUpdate;
    case 8: return &T::OnAttack;
    case 9: return &T::OnDamage;
    case 10: return &T::OnDamageTarget;
    case 11: return &T::OnDie;
    case 12: return &T::OnDieTarget;
    case 13: return &T::OnArrival;
    case 14: return &T::OnCollision;
    case 15: return &T::OnMoveBegn;
    case 16: return &T::OnMoveEnd;
    case 17: return &T::OnAttackBegin;
    case 18: return &T::OnAttackHit;
    case 19: return &T::OnAttackEnd;
    case 22: return &T::OnDrop;
    case 23: return &T::OnCapture;
    case 24: return &T::OnExit;
    case 25: return &T::OnIsPossible;
    case 36: return &T::OnCustom;
    case 37: return &T::OnJoinZone;
    case 38: return &T::OnLeaveZone;
    case 39: return &T::OnExecute;
    default: return nullptr;
    }
}

} // namespace

void CAIBase::Init(CObj2D* owner, bool flag) {
    m_pOwner = owner;
    m_pCurrentState = nullptr;
    m_dwCurrentState = 0;
    m_dwPreviousState = 0;
    m_dwBeginState = 0;
    m_bActive = true;
    m_bFlag = flag;
}

void CAIBase::AddState(unsigned id, CFSMState* state, const char* name) {
    if (!state) return;
    // The state is in the map before its Init runs, so its OnInit can already find it by id.
    m_mapState.Add(id, state);
    state->Init(this, m_pOwner, name);
}

CFSMState* CAIBase::GetAIState(unsigned id) {
    CFSMState* state = nullptr;
    m_mapState.Lookup(id, state);
    return state;
}

CZone2D* CAIBase::GetWorld() const {
    return m_pOwner ? m_pOwner->GetZone() : nullptr;
}

int CAIBase::UpdateMessage(const AIMSG& message) {
    Handler<CAIBase> own = HandlerOf<CAIBase>(message.dwMessage);
    if (!own) return -1;
    (this->*own)(message, message.pObj1, message.pObj2);
    // Read after the machine's handler has run: if that handler changed the state, the new state
    // is the one used. Without a state the answer is -1, though the machine has handled the
    // message.
    if (!m_pCurrentState) return -1;
    Handler<CFSMState> state = HandlerOf<CFSMState>(message.dwMessage);
    return (m_pCurrentState->*state)(message, message.pObj1, message.pObj2);
}

void CAIBase::EndCurrent(unsigned next, bool push) {
    // Id 0 means no state yet: nothing is ended, and 0 never gets onto the stack.
    if (m_dwCurrentState == 0) return;
    if (push) m_vecStateStack.push_back(m_dwCurrentState);
    m_msg.dwMessage = 2;
    // The ending state learns from the first parameter which state follows.
    m_msg.dwParam1 = next;
    UpdateMessage(m_msg);
}

int CAIBase::BeginState(unsigned id) {
    m_msg.dwMessage = 1;
    // The beginning state gets the id of the state it follows, so this must be read before
    // m_dwCurrentState is overwritten.
    m_msg.dwParam1 = m_dwCurrentState;
    m_dwPreviousState = m_dwCurrentState;
    m_dwCurrentState = id;
    // An id that was never added gives a null state: the machine's OnBegin still runs, and the
    // answer is -1.
    m_pCurrentState = GetAIState(id);
    return UpdateMessage(m_msg);
}

bool CAIBase::ReturnToStacked(unsigned id) {
    // A state already on the stack is returned to: the entries above it are dropped.
    size_t passed = 0;
    for (auto it = m_vecStateStack.rbegin(); it != m_vecStateStack.rend(); ++it, ++passed) {
        if (*it != id) continue;
        // The entry found stays on top for the caller to pop: with the stack 1, 2, 3 and id 1, two
        // entries are passed and the stack is cut to 1.
        if (passed > 0) m_vecStateStack.resize(m_vecStateStack.size() - passed);
        return true;
    }
    return false;
}

int CAIBase::SetState(unsigned id) {
    // Unlike a type 5 message, this ignores m_bActive and does not search the stack: a stacked id
    // is entered as a new state, and the current id is ended and begun again.
    m_msg.Clear();
    EndCurrent(id, true);
    return BeginState(id);
}

int CAIBase::SendAIMessage(unsigned type, unsigned first, unsigned second, CObj2D* obj1, CObj2D* obj2) {
    if (!m_bActive) return -1;
    // Going back to a stacked state unwinds instead of growing the stack. From state 1, changes to
    // 2 and 3 leave 1, 2 stacked; a change to 1 then cuts the stack to 1, becomes type 6 and pops
    // it, so state 1 runs with an empty stack.
    if (type == 5 && ReturnToStacked(first)) type = 6;
    if (type == 5) {
        if (first == 0) {
            m_pCurrentState = nullptr;
            m_vecStateStack.clear();
            return UpdateMessage(m_msg);
        }
        if (first == m_dwCurrentState) return UpdateMessage(m_msg);
        m_msg.dwParam1 = first;
        m_msg.dwParam2 = second;
        m_msg.pObj1 = obj1;
        m_msg.pObj2 = obj2;
        EndCurrent(first, true);
        return BeginState(first);
    }
    if (type == 6) {
        if (m_vecStateStack.empty()) return UpdateMessage(m_msg);
        const unsigned next = m_vecStateStack.back();
        // Popped before the end message goes out, so the handlers see the stack without the state
        // being returned to.
        m_vecStateStack.pop_back();
        m_msg.dwParam1 = next;
        m_msg.dwParam2 = second;
        m_msg.pObj1 = obj1;
        m_msg.pObj2 = obj2;
        // The state being left is not pushed, so a return cannot lead back to it.
        EndCurrent(next, false);
        return BeginState(next);
    }
    m_msg.dwMessage = type;
    m_msg.dwParam1 = first;
    m_msg.dwParam2 = second;
    m_msg.pObj1 = obj1;
    m_msg.pObj2 = obj2;
    return UpdateMessage(m_msg);
}

int CAIBase::SendAIMessage(const AIMSG& message) {
    if (!m_bActive) return -1;
    uint32_t type = message.dwMessage;
    const uint32_t first = message.dwParam1;
    if (type == 5 && ReturnToStacked(first)) type = 6;
    if (type == 5) {
        if (first == 0) {
            // Unlike the five-value form, the stack is kept.
            m_pCurrentState = nullptr;
            return UpdateMessage(m_msg);
        }
        if (first == m_dwCurrentState) return UpdateMessage(m_msg);
        // Takes the whole message over; EndCurrent and BeginState then rewrite only its type and
        // first parameter.
        m_msg = message;
        EndCurrent(first, true);
        return BeginState(first);
    }
    if (type == 6) {
        if (m_vecStateStack.empty()) return UpdateMessage(m_msg);
        const unsigned next = m_vecStateStack.back();
        m_vecStateStack.pop_back();
        m_msg = message;
        // For a plain type 6 the sender's first parameter is not the target, so the popped id
        // replaces it.
        m_msg.dwParam1 = next;
        EndCurrent(next, false);
        return BeginState(next);
    }
    m_msg = message;
    return UpdateMessage(m_msg);
}

void CAIBase::Update() {
    if (!m_bActive) return;
    if (m_dwBeginState != 0) {
        const unsigned begin = m_dwBeginState;
        // Cleared before the change is sent, so a begin state requested by a handler during it is
        // kept for the next Update. The new state also gets its first type 3 message in this same
        // call.
        m_dwBeginState = 0;
        SendAIMessage(5, begin, 0, nullptr, nullptr);
    }
    if (!m_pCurrentState) return;
    m_msg.dwMessage = 3;
    m_msg.dwParam1 = 0;
    m_msg.dwParam2 = 0;
    UpdateMessage(m_msg);
}

// ---- CFSMState ------------------------------------------------------------------------------------

void CFSMState::Init(CAIBase* machine, CObj2D* mover, const char* name) {
    m_pMachine = machine;
    m_pMover = mover;
    // A mover with id 4 and the name "Idle" give "AIMng[5].Idle"; without a mover the number is 1.
    // A name too long for the buffer is cut, and a null or empty one leaves m_szName as it was.
    if (name && *name) std::snprintf(m_szName, sizeof(m_szName), "AIMng[%u].%s", mover ? mover->GetId() + 1 : 1u, name);
    // Comes last, so OnInit can use the machine, the mover and the name.
    OnInit();
}

CMover2D* CFSMState::GetMover() const {
    if (!m_pMover) return nullptr;
    const int type = m_pMover->GetClassType();
    // The class type is what makes the static cast valid; an object of another type gives null, so
    // callers must check.
    return (type == OBJTYPE_MOVER || type == OBJTYPE_USER) ? static_cast<CMover2D*>(m_pMover) : nullptr;
}

CZone2D* CFSMState::GetWorld() const {
    return m_pMover ? m_pMover->GetZone() : nullptr;
}

CVector3 CFSMState::GetPos() const {
    return m_pMover ? m_pMover->GetPosition() : CVector3();
}

int CFSMState::SendAIMessage(unsigned type, unsigned first, unsigned second, CObj2D* obj1, CObj2D* obj2) {
    // Without a machine the answer is -1, the same as from an inactive one.
    return m_pMachine ? m_pMachine->SendAIMessage(type, first, second, obj1, obj2) : -1;
}
