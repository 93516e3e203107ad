#pragma once
#include "core/Geometry.h"

// The command queue of a mover. So far it records the stop requests it is given; queueing the stop
// action, the stand motion and sending the command to the server come with the movement code.
class CMoverCommand {
public:
    // A position whose three values are 0 means the mover's own position, direction -1 its own
    // direction.
    void CmdStop(const CVector3& position, int direction);

    // The attack or skill the server decided, on a target with a hit slot. Recorded for the command
    // queue, which plays the motion; a skill index of 0 is a plain attack.
    void DoAttack(unsigned targetId, int slot) { RecordAttack(0, targetId, slot); }
    void DoUseSkill(int skill, unsigned targetId, int slot) { RecordAttack(skill, targetId, slot); }
    // Stops the current action.
    void DoStop(bool) { ++m_nStopCount; }
    int GetAttackCount() const { return m_nAttackCount; }
    int GetLastAttackSkill() const { return m_nLastSkill; }
    unsigned GetLastAttackTarget() const { return m_dwLastTarget; }
    int GetLastAttackSlot() const { return m_nLastSlot; }

    int GetStopCount() const { return m_nStopCount; }
    const CVector3& GetLastStopPosition() const { return m_vLastStop; }
    int GetLastStopDirection() const { return m_nLastStopDirection; }

private:
    void RecordAttack(int skill, unsigned targetId, int slot) {
        ++m_nAttackCount;
        m_nLastSkill = skill;
        m_dwLastTarget = targetId;
        m_nLastSlot = slot;
    }

    int m_nAttackCount = 0;
    int m_nLastSkill = 0;
    unsigned m_dwLastTarget = 0;
    int m_nLastSlot = -1;
    int m_nStopCount = 0;
    CVector3 m_vLastStop;
    int m_nLastStopDirection = -1;
};
