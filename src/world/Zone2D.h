#pragma once

// A zone of the world. So far only its instance type, the code that tells special zones apart
// (for example 8 battlefield, 12 siege, 26 bible war; 0 an ordinary field).
class CZone2D {
public:
    int GetInstanceType() const { return m_nInstanceType; }
    void SetInstanceType(int type) { m_nInstanceType = type; }

protected:
    int m_nInstanceType = 0;
};
