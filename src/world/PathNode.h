#pragma once
#include "core/Geometry.h"

// A mover's path: up to 50 points, filled once at the tail and walked from the head; taking a point does
// not move the others. Head <= tail <= 50 always holds: a 51st point is not stored.
class CPathNode {
public:
    static constexpr int kMaxNodes = 50;

    void Clear() { m_nHead = m_nTail = 0; }
    int GetHead() const { return m_nHead; }
    int GetTail() const { return m_nTail; }
    int GetLength() const { return m_nTail - m_nHead; }
    bool IsEmpty() const { return m_nTail <= m_nHead; }
    // Head and tail within 0..50 and head <= tail; false (nothing changes) otherwise.
    bool SetRange(int head, int tail) {
        if (head < 0 || tail > kMaxNodes || head > tail) return false;
        m_nHead = static_cast<unsigned char>(head);
        m_nTail = static_cast<unsigned char>(tail);
        return true;
    }
    // Point i of the array whatever head and tail say; the zero point outside 0..49.
    const CVector3& GetAt(int i) const { return i >= 0 && i < kMaxNodes ? m_aNodes[i] : Zero(); }
    void SetAt(int i, const CVector3& v) {
        if (i >= 0 && i < kMaxNodes) m_aNodes[i] = v;
    }
    // Appends at the tail; nothing once 50 points are held.
    void Push(const CVector3& v) {
        if (m_nTail < kMaxNodes) m_aNodes[m_nTail++] = v;
    }
    // Takes the point at the head; the zero point for an empty path.
    CVector3 Pop() { return IsEmpty() ? CVector3() : m_aNodes[m_nHead++]; }
    CVector3 GetHeadNode() const { return IsEmpty() ? CVector3() : m_aNodes[m_nHead]; }
    CVector3 GetTailNode() const { return IsEmpty() ? CVector3() : m_aNodes[m_nTail - 1]; }
    void DeleteTail() {
        if (!IsEmpty()) --m_nTail;
    }

private:
    static const CVector3& Zero() {
        static const CVector3 zero;
        return zero;
    }

    CVector3 m_aNodes[kMaxNodes];
    unsigned char m_nHead = 0;
    unsigned char m_nTail = 0;
};
