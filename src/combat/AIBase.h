#pragma once

class CObj2D;

// The AI object of a world object: a message-driven state machine that the AI kinds build (the player
// AI, the pet AI). The world asks it to update and hands it messages; what it does is the combat code's.
class CAIBase {
public:
    explicit CAIBase(CObj2D* owner) : m_pOwner(owner) {}
    virtual ~CAIBase() = default;
    CAIBase(const CAIBase&) = delete;
    CAIBase& operator=(const CAIBase&) = delete;

    // One step of the AI.
    virtual void Update() {}
    // Messages the world sends: 37 the object joined a zone, 38 it left it (and the combat ones).
    virtual int SendAIMessage(int message, int a, int b, CObj2D* from, CObj2D* to) {
        (void)message, (void)a, (void)b, (void)from, (void)to;
        return 0;
    }
    CObj2D* GetOwner() const { return m_pOwner; }

private:
    CObj2D* m_pOwner;
};
