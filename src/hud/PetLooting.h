#pragma once

class UserPet;

// What the combat HUD needs of the pets floor to hand dropped items to the summoned pet. The pets floor
// registers it; without it no pet loots.
struct IPetLooting {
    virtual UserPet* GetPetSummon() = 0;
    // The looting range of the pet's record (0 without one).
    virtual int GetLootingRange(const UserPet& pet) = 0;
    virtual bool IsLootingItem() = 0;
    virtual bool IsLootWaitOver() = 0;
    virtual void InitLootingItem() = 0;
    virtual UserPet* GetLootingPet(unsigned long itemObjId) = 0;
    virtual int GetRootingItemGrade() = 0;
    virtual int GetRootingEquipItemGrade() = 0;
    virtual void SendPetItemLooting(unsigned long itemObjId) = 0;

protected:
    ~IPetLooting() = default;
};

void SetPetLooting(IPetLooting* looting);
IPetLooting* GetPetLooting();
