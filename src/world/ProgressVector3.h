#pragma once
#include "core/Geometry.h"

class CAr;

// A point moved along a straight line from a start toward an end in steps; a mover walks each stretch
// of its path with one. Arrival is decided on the line's main axis and sense (axis code: 0 x
// decreasing, 1 x increasing, 2 z decreasing, 3 z increasing), and also as soon as the point drops
// below height 0 (for the +x sense: as soon as its z becomes negative). A line with the same x and z
// at both ends only climbs or sinks and is not snapped onto its end.
//
// Archive form: nine little-endian floats, start x, y, z | end x, y, z | current x, y, z. Loading sets
// only these; the direction, length and axis code stay as they were.
class CProgressVector3 {
public:
    // The end comes first. True when start and end differ in any coordinate.
    bool SetLine(const CVector3& end, const CVector3& start);
    bool SetLine(float endX, float endY, float endZ, float startX, float startY, float startZ) {
        return SetLine(CVector3(endX, endY, endZ), CVector3(startX, startY, startZ));
    }
    // Moves the point by speed x delta (by speed itself when delta is exactly -1). True while it is
    // still under way; false once it has arrived (it then stands exactly on the end) or the line is
    // empty.
    // Inline: every walking mover takes a step each frame.
    bool Update(float delta, float speed) {
        const float step = delta == -1.0f ? speed : speed * delta;
        if (IsVertical()) return VerticalStep(step);
        m_vCurrent.x += m_vDirection.x * step;
        m_vCurrent.y += m_vDirection.y * step;
        m_vCurrent.z += m_vDirection.z * step;
        return ArrivedOnAxis(m_nAxisCode) ? Arrive() : true;
    }
    // Update, answering IsFinish afterwards: the walking frame asks both.
    bool UpdateAndIsFinish(float delta, float speed) {
        const float step = delta == -1.0f ? speed : speed * delta;
        if (IsVertical()) {
            VerticalStep(step);
            return IsFinish();
        }
        m_vCurrent.x += m_vDirection.x * step;
        m_vCurrent.y += m_vDirection.y * step;
        m_vCurrent.z += m_vDirection.z * step;
        if (!ArrivedOnAxis(m_nAxisCode)) return false;
        Arrive();
        return ArrivedOnAxis(m_nAxisCode);
    }
    // The same as Update, placing the point by the line's equation along its main axis.
    bool UpdateByEquation(float delta, float speed);
    bool IsFinish() const {
        if (IsVertical()) return m_vStart.y == m_vEnd.y || m_vCurrent.y <= 0;
        return ArrivedOnAxis(m_nAxisCode);
    }
    const CVector3& GetPosition() const { return m_vCurrent; }
    const CVector3& GetStart() const { return m_vStart; }
    const CVector3& GetEnd() const { return m_vEnd; }
    const CVector3& GetDirection() const { return m_vDirection; }
    float GetLength() const { return m_fLength; }
    int GetAxisCode() const { return m_nAxisCode; }
    void Serialize(CAr& ar);

private:
    bool IsVertical() const { return m_vStart.x == m_vEnd.x && m_vStart.z == m_vEnd.z; }
    bool VerticalStep(float step);
    bool ArrivedOnAxis(int code) const {
        switch (code) {
        case 0: return m_vCurrent.x <= m_vEnd.x || m_vCurrent.y < 0;
        case 1: return m_vCurrent.x >= m_vEnd.x || m_vCurrent.z < 0;
        case 2: return m_vCurrent.z <= m_vEnd.z || m_vCurrent.y < 0;
        case 3: return m_vCurrent.z >= m_vEnd.z || m_vCurrent.y < 0;
        default: return false;
        }
    }
    bool Arrive() {
        m_vCurrent = m_vEnd;
        return false;
    }

    CVector3 m_vCurrent;
    CVector3 m_vDirection;
    float m_fLength = 0;
    int m_nAxisCode = 0;
    CVector3 m_vStart;
    CVector3 m_vEnd;
};
