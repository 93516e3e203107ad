#pragma once
#include "combat/Buff.h"
#include "world/Obj2D.h"

// Content types of a servant: a mover that serves a master (a pet and two other kinds).
enum EContentType {
    CONTENT_SERVANT_A = 4,
    CONTENT_PET = 6,
    CONTENT_SERVANT_B = 8,
};

// A world object that takes part in the game (can be targeted, fought, followed). So far only what the
// client options ask of it.
class CCtrl2D : public CObj2D {
public:
    explicit CCtrl2D(int classType = OBJTYPE_CTRL) : CObj2D(classType) {}

    int GetContentType() const { return m_nContentType; }
    void SetContentType(int type) { m_nContentType = type; }
    // The buffs on the control.
    CBuff* GetBuff() { return &m_buff; }
    bool IsServant() const {
        return m_nContentType == CONTENT_SERVANT_A || m_nContentType == CONTENT_PET ||
               m_nContentType == CONTENT_SERVANT_B;
    }

protected:
    int m_nContentType = 0;
    CBuff m_buff;
};
