#pragma once
#include "core/Geometry.h"
#include "world/AIMsg.h"

class CAIBase;
class CMover2D;
class CObj2D;
class CZone2D;

// One state of an AI machine. Every handler answers 0 (not handled) unless a state overrides it; the
// machine hands each message to its own handler first and then to the current state's.
class CFSMState {
public:
    CFSMState() = default;
    virtual ~CFSMState() = default;
    CFSMState(const CFSMState&) = delete;
    CFSMState& operator=(const CFSMState&) = delete;

    virtual void OnInit() {}
    AI_MESSAGE_HANDLERS(AI_DECLARE_HANDLER)

    // Binds the state to its machine and mover; a name becomes "AIMng[<object id + 1>].<name>".
    void Init(CAIBase* machine, CObj2D* mover, const char* name);

    CMover2D* GetMover() const;
    CObj2D* GetOwnerObj() const { return m_pMover; }
    CAIBase* GetMachine() const { return m_pMachine; }
    CZone2D* GetWorld() const;
    CVector3 GetPos() const;
    const char* GetName() const { return m_szName; }
    // Posts a message to the owning machine (five-value form).
    int SendAIMessage(unsigned type, unsigned first = 0, unsigned second = 0, CObj2D* obj1 = nullptr,
                      CObj2D* obj2 = nullptr);

private:
    char m_szName[64] = {};
    CAIBase* m_pMachine = nullptr;
    CObj2D* m_pMover = nullptr;
};
