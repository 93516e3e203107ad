/*
 * Sets up a straight walk and advances its point by direction, by line equation or by height
 * alone. SetLine fixes the unit direction and main axis that the inline Update relies on, so it
 * has to run first. UpdateByEquation works from the two ends instead.
 */
#include "world/ProgressVector3.h"

#include <cmath>

#include "core/Ar.h"

bool CProgressVector3::SetLine(const CVector3& end, const CVector3& start) {
    m_vStart = start;
    m_vCurrent = start;
    m_vEnd = end;
    m_vDirection = end - start;
    const float squared =
        m_vDirection.x * m_vDirection.x + m_vDirection.y * m_vDirection.y + m_vDirection.z * m_vDirection.z;
    m_fLength = std::sqrt(squared);
    // Skips lines that are already unit length and empty ones, which would divide by zero. From
    // the origin to (3, 0, 4) the length is 5 and the direction (0.6, 0, 0.8).
    if (squared != 1.0f && m_fLength > 0) {
        m_vDirection.x /= m_fLength;
        m_vDirection.y /= m_fLength;
        m_vDirection.z /= m_fLength;
    }
    // A tie between the spans goes to x.
    if (std::fabs(end.x - start.x) >= std::fabs(end.z - start.z))
        m_nAxisCode = end.x < start.x ? 0 : 1;
    else
        m_nAxisCode = end.z < start.z ? 2 : 3;
    return !(start == end);
}

// The last step may overshoot: from 8 toward 10 with step 3 the height ends at 11.
bool CProgressVector3::VerticalStep(float step) {
    if (m_vStart.y == m_vEnd.y) return false;
    if (m_vEnd.y > m_vStart.y) {
        m_vCurrent.y += step;
        return !(m_vCurrent.y >= m_vEnd.y);
    }
    m_vCurrent.y -= step;
    return !(m_vCurrent.y <= m_vEnd.y);
}

bool CProgressVector3::UpdateByEquation(float delta, float speed) {
    const float step = delta == -1.0f ? speed : speed * delta;
    if (IsVertical()) return VerticalStep(step);
    const float dx = m_vEnd.x - m_vStart.x, dz = m_vEnd.z - m_vStart.z;
    // The other two coordinates follow the main one; their spans are truncated first.
    const float dy = static_cast<float>(static_cast<int>(m_vEnd.y - m_vStart.y));
    // Worked out from the ends, since loading does not restore the stored axis code. The divisor
    // below is nonzero because vertical lines have already returned.
    int code = 0;
    if (std::fabs(dx) >= std::fabs(dz)) {
        code = m_vEnd.x < m_vStart.x ? 0 : 1;
        m_vCurrent.x += code == 0 ? -step : step;
        m_vCurrent.y = m_vStart.y + (m_vCurrent.x - m_vStart.x) * dy / dx;
        m_vCurrent.z = m_vStart.z + (m_vCurrent.x - m_vStart.x) * static_cast<float>(static_cast<int>(dz)) / dx;
    } else {
        code = m_vEnd.z < m_vStart.z ? 2 : 3;
        m_vCurrent.z += code == 2 ? -step : step;
        m_vCurrent.y = m_vStart.y + (m_vCurrent.z - m_vStart.z) * dy / dz;
        m_vCurrent.x = m_vStart.x + (m_vCurrent.z - m_vStart.z) * static_cast<float>(static_cast<int>(dx)) / dz;
    }
    // Arriving copies the exact end, which removes the gap left by the truncated spans.
    return ArrivedOnAxis(code) ? Arrive() : true;
}

void CProgressVector3::Serialize(CAr& ar) {
    CVector3* const fields[] = {&m_vStart, &m_vEnd, &m_vCurrent};
    for (CVector3* v : fields) {
        if (ar.IsStoring()) {
            ar.PutFloat(v->x);
            ar.PutFloat(v->y);
            ar.PutFloat(v->z);
        } else {
            v->x = ar.GetFloat();
            v->y = ar.GetFloat();
            v->z = ar.GetFloat();
        }
    }
}
