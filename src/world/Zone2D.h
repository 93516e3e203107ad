#pragma once

// A zone of the world. So far its instance type, the code that tells special zones apart (for example
// 8 battlefield, 12 siege, 26 bible war; 0 an ordinary field).
class CZone2D {
public:
    static constexpr int kInstanceBibleWar = 26;

    int GetInstanceType() const { return m_nInstanceType; }
    void SetInstanceType(int type) { m_nInstanceType = type; }
    bool IsBibleWar() const { return m_nInstanceType == kInstanceBibleWar; }

protected:
    int m_nInstanceType = 0;
};
