#pragma once
#include "core/Timer.h"

// A pet of the player, as far as its icon needs it: the pet's own cool time.
class UserPet {
public:
    CTimer<double>& GetCoolTime() { return m_coolTime; }
    const CTimer<double>& GetCoolTime() const { return m_coolTime; }

private:
    CTimer<double> m_coolTime;
};
