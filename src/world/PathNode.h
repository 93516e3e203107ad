#pragma once
#include "core/Geometry.h"

// A mover's path: up to 50 points, walked from the head index up to one before the tail.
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
    const CVector3& GetAt(int i) const { return m_aNodes[i >= 0 && i < kMaxNodes ? i : 0]; }
    void SetAt(int i, const CVector3& v) {
        if (i >= 0 && i < kMaxNodes) m_aNodes[i] = v;
    }

private:
    CVector3 m_aNodes[kMaxNodes];
    unsigned char m_nHead = 0;
    unsigned char m_nTail = 0;
};
