#pragma once

class UserPet;

// What the combat HUD needs of the pets floor: handing dropped items to the summoned pet, and summoning
// the saved pet and transform card again. The pets floor registers it; without it no pet loots and
// nothing is summoned.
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
    // The quick-slot automation's summons of the saved pet and of the saved transform card; false when
    // there is none to ask for.
    virtual bool SendPetAutoSummon() = 0;
    virtual bool SendTransformAutoSummon() = 0;

protected:
    ~IPetLooting() = default;
};

void SetPetLooting(IPetLooting* looting);
IPetLooting* GetPetLooting();
