#pragma once
#include <cstdint>

// A mover's attribute set. So far its experience (64-bit) and sex, which the publisher SDKs report,
// and the promotion step the character views show; the rest comes with combat.
class CAttrMover {
public:
    int64_t GetExperience() const { return m_nExperience; }
    void SetExperience(int64_t experience) { m_nExperience = experience; }
    int GetSex() const { return m_nSex; }
    void SetSex(int sex) { m_nSex = sex; }
    // Promotion step, counted from 1.
    int GetPromotion() const { return m_nPromotion; }
    void SetPromotion(int step) { m_nPromotion = step; }

private:
    int64_t m_nExperience = 0;
    int m_nSex = 0;
    int m_nPromotion = 0;
};
