#pragma once
#include "core/Timer.h"

// One pet the player owns (or the summoned pet the player does not own, held apart): its copies, the
// dropped item it was sent to loot, its object while summoned, and its loot cool time and summon time.
// Both timers have run out when the record is made.
class UserPet {
public:
    int m_nPetId = 0;
    int m_nCount = 0;                 // a record with count 0 stays in the list
    unsigned long m_dwLootItemId = 0; // 0 when idle
    unsigned long m_dwObjId = 0;      // 0 while not summoned
    CTimer<double> m_LootCoolTimer;
    CTimer<double> m_SummonTimer;

    // The loot cool time, as the pet's icon shows it.
    CTimer<double>& GetCoolTime() { return m_LootCoolTimer; }
    const CTimer<double>& GetCoolTime() const { return m_LootCoolTimer; }
};
