// The combat HUD hands drops to the summoned pet through the pet manager and the pet messages.
#include "data/features/PropPet.h"
#include "growth/NetMsgServantPet.h"
#include "growth/PetManager.h"
#include "hud/PetLooting.h"

namespace {
struct CPetLootingLink final : IPetLooting {
    CPetLootingLink() { SetPetLooting(this); }
    UserPet* GetPetSummon() override {
        CPetManager* pets = CPetManager::PeekInstance();
        return pets ? pets->GetPetSummon() : nullptr;
    }
    int GetLootingRange(const UserPet& pet) override {
        const CPropPet* table = CPropPet::GetInstance();
        const PropPet* record = table ? table->GetPetData(pet.m_nPetId) : nullptr;
        return record ? record->lootingRange : 0;
    }
    bool IsLootingItem() override { return CPetManager::GetInstance()->IsLootingItem(); }
    bool IsLootWaitOver() override { return CPetManager::GetInstance()->IsLootWaitOver(); }
    void InitLootingItem() override { CPetManager::GetInstance()->InitLootingItem(); }
    UserPet* GetLootingPet(unsigned long itemObjId) override { return CPetManager::GetInstance()->GetLootingPet(itemObjId); }
    int GetRootingItemGrade() override { return CPetManager::GetInstance()->GetRootingItemGrade(); }
    int GetRootingEquipItemGrade() override { return CPetManager::GetInstance()->GetRootingEquipItemGrade(); }
    void SendPetItemLooting(unsigned long itemObjId) override { CNetMsgServantPet::GetInstance()->SendPetItemLooting(itemObjId); }
} s_petLootingLink;
} // namespace
