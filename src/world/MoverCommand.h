#pragma once
#include "core/Geometry.h"

// The command queue of a mover. So far it records the stop requests it is given; queueing the stop
// action, the stand motion and sending the command to the server come with the movement code.
class CMoverCommand {
public:
    // A position whose three values are 0 means the mover's own position, direction -1 its own
    // direction.
    void CmdStop(const CVector3& position, int direction);

    int GetStopCount() const { return m_nStopCount; }
    const CVector3& GetLastStopPosition() const { return m_vLastStop; }
    int GetLastStopDirection() const { return m_nLastStopDirection; }

private:
    int m_nStopCount = 0;
    CVector3 m_vLastStop;
    int m_nLastStopDirection = -1;
};
