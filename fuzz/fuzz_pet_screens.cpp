// The pet screens' reading of the pet state, over arbitrary bytes: the first bytes make a pet table
// (u8 n, n x (u8 id, u8 grade)), the rest are pet messages read through an armed archive as the game
// connection's dispatch reads them (u8 which: the pets block, 2951, 2949, 2950; then the body). After
// each message the lists of every grade filter and page must hold each table pet at most once, owned
// pets before the others, only owned ones under the filter of all and on the quick page, only pets
// owned twice or more for synthesis; a synthesis fill must never take a pet's last copy.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "FuzzSupport.h"
#include "core/Ar.h"
#include "features/PropPet.h"
#include "growth/NetMsgServantPet.h"
#include "growth/PetManager.h"
#include "growth/PetTabs.h"
#include "world/User2D.h"

namespace {

void Fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    __builtin_trap();
}

CUser2D* Player() {
    static CUser2D* player = [] {
        auto* made = new CUser2D;
        made->SetId(0x7000);
        made->ApplyActiveObj();
        return made;
    }();
    return player;
}

void Check(const std::vector<PropPet*>& table) {
    CPetManager* pets = CPetManager::GetInstance();
    for (int grade : {0, 2, 3, 4, 5, 6, 7})
        for (int subTab : {CTabPetList::kSubInfo, CTabPetList::kSubQuick, CTabPetList::kSubSynthesis}) {
            std::set<const PropPet*> seen;
            bool unownedSeen = false;
            for (const PropPet* pet : PetListOrder(table, grade, subTab)) {
                if (!seen.insert(pet).second) Fail("a pet listed twice");
                const UserPet* owned = pets->GetUserPet(pet->petId);
                if (grade != 0 && pet->grade != grade) Fail("a pet of another grade");
                if (!owned && (grade == 0 || subTab != CTabPetList::kSubInfo))
                    Fail("an unowned pet where only owned ones show");
                if (owned && unownedSeen && grade != 0) Fail("an owned pet after an unowned one");
                if (!owned) unownedSeen = true;
                if (subTab == CTabPetList::kSubSynthesis && (!owned || owned->m_nCount < 2))
                    Fail("a pet without a spare for synthesis");
            }
        }
    for (int grade = 2; grade <= 7; ++grade) {
        std::vector<int> slots(4, 0);
        if (!FillSynthesisSlots(grade, slots)) continue;
        std::map<int, int> taken;
        for (int id : slots) ++taken[id];
        for (const auto& [id, count] : taken) {
            const UserPet* owned = pets->GetUserPet(id);
            if (!owned || count > owned->m_nCount - 1) Fail("a synthesis takes a pet's last copy");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Player();
    size_t at = 0;
    const size_t n = size > 0 ? data[at++] % 16 : 0;
    std::vector<std::unique_ptr<PropPet>> records;
    std::vector<PropPet*> table;
    for (size_t i = 0; i < n && at + 1 < size; ++i, at += 2) {
        auto pet = std::make_unique<PropPet>();
        pet->petId = data[at];
        pet->grade = data[at + 1] % 8;
        table.push_back(pet.get());
        records.push_back(std::move(pet));
    }
    CNetMsgServantPet* handler = CNetMsgServantPet::GetInstance();
    fuzzsupport::ReadMessageRun(
        data, size, at, 4, 32,
        [&](unsigned which, CAr& ar) {
            switch (which) {
            case 0: CPetManager::GetInstance()->SerializeClient(ar); break;
            case 1: handler->OnPetInfoChange(ar, nullptr); break;
            case 2: handler->OnPetCollection(ar, nullptr); break;
            default: handler->OnPetAdd(ar, nullptr); break;
            }
        },
        [&] { Check(table); });
    CPetManager::DestroyInstance();
    return 0;
}
