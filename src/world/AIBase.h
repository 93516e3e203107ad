#pragma once
#include <vector>

#include "core/STLTypes.h"
#include "world/AIMsg.h"

class CFSMState;
class CObj2D;
class CZone2D;

// The AI of a world object: a message-driven state machine. States are registered by id (the table does
// not own them), one runs at a time, earlier ones wait on a stack. Every message goes through the one
// stored record: the machine's own handler sees it first (its answer is dropped), then the current
// state's, whose answer is returned.
class CAIBase {
public:
    CAIBase() { Init(nullptr, false); }
    explicit CAIBase(CObj2D* owner, bool flag = false) { Init(owner, flag); }
    CAIBase(const CAIBase&) = delete;
    CAIBase& operator=(const CAIBase&) = delete;

    virtual void OnInit() {}
    AI_MESSAGE_HANDLERS(AI_DECLARE_HANDLER)
    // Owner set, no current state, ids 0, active. The flag is kept and never read.
    virtual void Init(CObj2D* owner, bool flag);
    // The per-frame step: enters a pending begin state, then sends type 3 to the current state.
    virtual void Update();
    virtual ~CAIBase() = default;

    // Registers a state (a taken id keeps its first state) and initialises it either way.
    void AddState(unsigned id, CFSMState* state, const char* name = nullptr);
    void SetBeginState(unsigned id) { m_dwBeginState = id; }
    CFSMState* GetAIState(unsigned id);
    CZone2D* GetWorld() const;
    // Ends the current state (also when it is `id`) and begins `id`.
    int SetState(unsigned id);

    // Posts a message; -1 when the machine is not active, else as UpdateMessage.
    int SendAIMessage(unsigned type, unsigned first = 0, unsigned second = 0, CObj2D* obj1 = nullptr,
                      CObj2D* obj2 = nullptr);
    int SendAIMessage(const AIMSG& message);
    // Hands the record to the machine's handler, then to the current state's; -1 without a state or a
    // handler for the type.
    int UpdateMessage(const AIMSG& message);

    CObj2D* GetOwner() const { return m_pOwner; }
    CFSMState* GetCurrentState() const { return m_pCurrentState; }
    unsigned GetCurrentStateId() const { return m_dwCurrentState; }
    unsigned GetPreviousStateId() const { return m_dwPreviousState; }
    const std::vector<unsigned>& GetStateStack() const { return m_vecStateStack; }
    const AIMSG& GetStoredMessage() const { return m_msg; }
    bool IsActive() const { return m_bActive; }

private:
    // Steps 3 and 4 of a change of state: the stored record becomes type 1 and is dispatched to `id`.
    int BeginState(unsigned id);
    // Cuts the stack down to the nearest entry of `id`, if it has one, for a pop to return to it.
    bool ReturnToStacked(unsigned id);
    // Step 2: the current state, if any, is ended (pushed first unless popping).
    void EndCurrent(unsigned next, bool push);

    CObj2D* m_pOwner = nullptr;
    CSTLMap<unsigned, CFSMState*> m_mapState;
    CFSMState* m_pCurrentState = nullptr;
    unsigned m_dwCurrentState = 0;
    unsigned m_dwPreviousState = 0;
    std::vector<unsigned> m_vecStateStack;
    unsigned m_dwBeginState = 0;
    AIMSG m_msg;
    bool m_bActive = false;
    bool m_bFlag = false;
};
