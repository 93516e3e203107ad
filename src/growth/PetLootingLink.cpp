// The combat HUD hands drops to the summoned pet and summons the saved pet and card again through the
// pet manager and the pet and transform messages; the zone's frames drive the pet's cool-time buff; the
// quick-slot settings let a transform or pet item be used automatically once a card or pet is saved; the
// potion pane and the item window open the two quick popups.
#include "core/Registered.h"
#include "features/PropPet.h"
#include "growth/NetMsgServantPet.h"
#include "growth/NetMsgTransForm.h"
#include "growth/PetManager.h"
#include "growth/PetWindows.h"
#include "growth/TransForm.h"
#include "growth/TransformQuickPopup.h"
#include "hud/CardQuickPopups.h"
#include "hud/PetLooting.h"
#include "hud/WndRightPotionSetting.h"
#include "world/ZoneLayer2D.h"

namespace {
struct CPetLootingLink final : IPetLooting {
    CPetLootingLink() {
        SetPetLooting(this);
        // The zone's frames take the cool-time buff off once the pet has cooled down.
        CZoneLayer2D::SetCompanionFrameHook([](float dt) {
            if (CPetManager* pets = CPetManager::PeekInstance()) pets->OnUpdate(dt);
        });
        // A first transform or pet summon saves its card or pet.
        CWndRightPotionSetting::SetCompanionSavedHook([](int kind2) {
            if (kind2 == CWndRightPotionSetting::kTransformKind) {
                const CTransForm* cards = CTransForm::GetInstance();
                return cards && cards->GetTransformSave() > 0;
            }
            if (kind2 == CWndRightPotionSetting::kPetKind) {
                const CPetManager* pets = CPetManager::GetInstance();
                return pets && pets->GetPetSave() > 0;
            }
            return false;
        });
    }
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
    UserPet* GetLootingPet(unsigned long itemObjId) override {
        return CPetManager::GetInstance()->GetLootingPet(itemObjId);
    }
    int GetRootingItemGrade() override { return CPetManager::GetInstance()->GetRootingItemGrade(); }
    int GetRootingEquipItemGrade() override { return CPetManager::GetInstance()->GetRootingEquipItemGrade(); }
    void SendPetItemLooting(unsigned long itemObjId) override {
        CNetMsgServantPet::GetInstance()->SendPetItemLooting(itemObjId);
    }
    bool SendPetAutoSummon() override { return CNetMsgServantPet::GetInstance()->SendPetAutoSummon(); }
    bool SendTransformAutoSummon() override { return CNetMsgTransForm::GetInstance()->SendTransformAutoSummon(); }
};
struct CCardQuickPopupsLink final : ICardQuickPopups {
    void OpenPetQuickPopup() override { CWndPetQuickPopup::OpenWindow(); }
    void OpenTransformQuickPopup() override { CWndTransformQuickPopup::OpenWindow(); }
};
} // namespace

// ---- Installed by the floor list.
void InstallPetLootingLink() {
    static CPetLootingLink s_petLootingLink;
    static CCardQuickPopupsLink s_quickPopups;
    CRegistered<ICardQuickPopups>::Set(&s_quickPopups);
}
