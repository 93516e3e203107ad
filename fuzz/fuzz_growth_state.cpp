// The growth and companion readers over arbitrary bytes, read through an armed archive as the game
// connection's dispatch reads them: the first byte picks the reader (the login blocks of the traits,
// the monster collection, the relics, the pets and the duel, the constellation and spirit records, and
// the trait, collection, relic, pet and duel messages), the rest is the body. Afterwards every equip
// slot must hold an owned relic that names it, and the summoned pet must be an owned record or the
// manager's own.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "FuzzSupport.h"
#include "core/Ar.h"
#include "growth/Characteristic.h"
#include "growth/CollectionManager.h"
#include "growth/Constellation.h"
#include "growth/NetMsgCharacteristic.h"
#include "growth/NetMsgCollection.h"
#include "growth/NetMsgConstellation.h"
#include "growth/NetMsgRelics.h"
#include "growth/NetMsgServantPet.h"
#include "growth/NetMsgTransForm.h"
#include "growth/PetManager.h"
#include "pvp/NetMsgOneOnOneMatch.h"
#include "pvp/OneOnOneMatchInfo.h"
#include "world/User2D.h"

namespace {

CUser2D* Player() {
    static CUser2D* player = [] {
        auto* made = new CUser2D;
        made->SetId(0x7000);
        made->ApplyActiveObj();
        return made;
    }();
    return player;
}

using Reader = void (*)(CAr& ar);
constexpr Reader kReaders[] = {
    [](CAr& ar) { CCharacteristic::GetInstance()->SerializeClient(ar); },
    [](CAr& ar) { CCollectionManager::GetInstance()->SerializeClient(ar); },
    [](CAr& ar) { Player()->GetRelicsMgr().Serialize(ar); },
    [](CAr& ar) { CPetManager::GetInstance()->SerializeClient(ar); },
    [](CAr& ar) { COneOnOneMatchInfo::GetInstance()->SerializeClient(ar); },
    [](CAr& ar) { CConstellationMgr::GetInstance()->Serialize(ar); },
    [](CAr& ar) {
        CSpiritSummonMgr spirit;
        spirit.SerializeClient(ar);
    },
    [](CAr& ar) { CNetMsgCharacteristic::GetInstance()->OnCharacteristicInfo(ar, nullptr); },
    [](CAr& ar) { CNetMsgCharacteristic::GetInstance()->OnCharacteristicActivationOpen(ar, nullptr); },
    [](CAr& ar) { CNetMsgCharacteristic::GetInstance()->OnCharacteristicLevelup(ar, nullptr); },
    [](CAr& ar) { CNetMsgCharacteristic::GetInstance()->OnCharacteristicPageClear(ar, nullptr); },
    [](CAr& ar) { CNetMsgCollection::GetInstance()->OnUpdateCollection(ar, nullptr); },
    [](CAr& ar) { CNetMsgRelics::GetInstance()->OnRelicsCreate(ar, Player()); },
    [](CAr& ar) { CNetMsgRelics::GetInstance()->OnRelicsEquip(ar, Player()); },
    [](CAr& ar) { CNetMsgRelics::GetInstance()->OnRelicsCompound(ar, Player()); },
    [](CAr& ar) { CNetMsgRelics::GetInstance()->OnRelicsCnt(ar, Player()); },
    [](CAr& ar) { CNetMsgServantPet::GetInstance()->OnPetSummon(ar, nullptr); },
    [](CAr& ar) { CNetMsgServantPet::GetInstance()->OnPetAroundSummon(ar, Player()); },
    [](CAr& ar) { CNetMsgServantPet::GetInstance()->OnPetItemLooting(ar, nullptr); },
    [](CAr& ar) { CNetMsgServantPet::GetInstance()->OnPetCollection(ar, nullptr); },
    [](CAr& ar) { CNetMsgServantPet::GetInstance()->OnPetInfoChange(ar, nullptr); },
    [](CAr& ar) { CNetMsgServantPet::GetInstance()->OnPetAdd(ar, nullptr); },
    [](CAr& ar) { CNetMsgConstellation::GetInstance()->OnConstellationPray(ar, nullptr); },
    [](CAr& ar) { CNetMsgConstellation::GetInstance()->OnConstellationComplete(ar, nullptr); },
    [](CAr& ar) { CNetMsgOneOnOneMatch::GetInstance()->OnOneOnOneMatchResult(ar, nullptr); },
    [](CAr& ar) { CNetMsgOneOnOneMatch::GetInstance()->OnOneOnOneMatchRewardStatus(ar, nullptr); },
    [](CAr& ar) { CNetMsgOneOnOneMatch::GetInstance()->OnOneOnOneMatchStatus(ar, nullptr); },
    [](CAr& ar) { CNetMsgTransForm::GetInstance()->OnTransformRedrawInfo(ar, nullptr); },
};

void Fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    Player();
    fuzzsupport::ReadPickedBody(data, size, kReaders);
    CRelicsMgr& relics = Player()->GetRelicsMgr();
    for (int slot = 1; slot <= CRelicsMgr::kSlots; ++slot) {
        const RelicsInfo* relic = relics.GetEquipRelics(slot);
        if (relic && (relic->m_nSlot != slot || !relics.getRelicsInfo(relic->m_nId)))
            Fail("a slot on a relic not held there");
    }
    const CPetManager* pets = CPetManager::GetInstance();
    if (const UserPet* summon = pets->GetPetSummon()) {
        bool owned = false;
        for (const auto& pet : pets->GetUserPetList()) owned = owned || pet.get() == summon;
        if (!owned && summon->m_nCount != 0) Fail("a summoned pet that is neither owned nor the manager's own");
    }
    if (relics.GetRelicsList().size() > 100000) Fail("relics without bound");
    return 0;
}
