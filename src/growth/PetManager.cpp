/*
 * Holds the player's pets, collections and summoned pet in memory, filled from the login block and
 * then changed record by record. The summoned pet is a borrowed pointer, aimed either at a record
 * in the owned list or at the separately held temporary one, so code that destroys a record has to
 * clear that pointer first. Looting is a small cycle on the summoned pet: GetLootingPet marks it
 * busy with an item, and SetPetLootingCooltime or InitLootingItem frees it again. The settings go
 * to the user-default store under per-player keys and do not depend on the block.
 */
#include "growth/PetManager.h"

#include <new>
#include <string>

#include "core/Ar.h"
#include "core/LogText.h"
#include "core/Singleton.h"
#include "features/PropPet.h"
#include "growth/PlayerKeys.h"
#include "item/Container.h"
#include "platform/store/user_default.h"
#include "world/LoginRecordBlocks.h"
#include "world/User2D.h"

CPetManager* CPetManager::m_pInstance = nullptr;

namespace {
constexpr unsigned kPetBytes = 4;        // u16 pet, u16 count
constexpr unsigned kCollectionBytes = 7; // u16 id, u32 flags, bool

// The product is taken in 64 bits so that a large count cannot wrap round and pass. Three
// collections of 7 bytes need 21 bytes left; with 20 the block is refused before a record is read.
bool Fits(CAr& ar, unsigned count, unsigned size, const char* what) {
    if (static_cast<unsigned long long>(count) * size <= ar.GetBytesLeft()) return true;
    CLogText::LogMobile(plat::core::kInfo, "pets: %u %s claimed in %llu bytes: refused", count, what,
                        ar.GetBytesLeft());
    ar.RefuseRest();
    return false;
}

plat::store::UserDefault* Store() {
    return plat::store::UserDefault::getInstance();
}

std::string QuickKey(int slot) {
    return PlayerKey("_pet_quick_slot_" + std::to_string(slot));
}

} // namespace

IMPLEMENT_SINGLETON(CPetManager)

CPetManager::~CPetManager() {
    // The pointer owns nothing; the records go with the vector and the unique_ptr.
    m_pSummonPet = nullptr;
}

bool CPetManager::SerializeClient(CAr& ar) {
    // Cleared before its possible targets are destroyed below, so it never points at a freed
    // record.
    m_pSummonPet = nullptr;
    m_pTemporaryPet.reset();
    m_vecPet.clear();
    m_vecCollection.clear();
    const unsigned pets = ar.GetWord();
    if (!Fits(ar, pets, kPetBytes, "pets")) return false;
    // A pet id repeated in the block does not make a second record: the later count replaces the
    // earlier one.
    for (unsigned n = 0; n < pets; ++n) UpdatePet(ar);
    const unsigned collections = ar.GetWord();
    if (!Fits(ar, collections, kCollectionBytes, "collections")) return false;
    for (unsigned n = 0; n < collections; ++n) UpdatePetCollection(ar);
    const int summoned = ar.GetWord();
    const int seconds = ar.GetInt();
    const bool keep = ar.GetBool();
    const unsigned long objId = ar.GetDWord();
    // Checked before the tail is applied: on a short block the keep flag and the summon stay
    // untouched, though the pets and collections read so far remain.
    if (ar.IsShortRead()) return false;
    m_bKeep = keep;
    if (seconds > 0) {
        // Needs the pet list loaded, since ownership decides which kind of record is summoned. The
        // time is set after it because SetPetSummonTime works on the current summon.
        SetPetSummon(summoned, true, objId);
        SetPetSummonTime(seconds);
        if (CUser2D* player = CUser2D::GetActiveUser()) player->SetPetInfo(summoned, seconds);
    }
    return true;
}

void CPetManager::UpdatePet(CAr& ar) {
    const int pet = ar.GetWord();
    const int count = ar.GetWord();
    if (!ar.IsShortRead()) UpdatePet(pet, count);
}

void CPetManager::UpdatePet(int petId, int count) {
    // The count is replaced, not added: 3 held and 5 received gives 5. A count of 0 keeps the
    // record in the list.
    if (UserPet* held = GetUserPet(petId)) {
        held->m_nCount = count;
        return;
    }
    auto pet = std::make_unique<UserPet>();
    pet->m_nPetId = petId;
    pet->m_nCount = count;
    // Records live on the heap behind unique_ptr, so m_pSummonPet stays valid when the vector
    // grows.
    m_vecPet.push_back(std::move(pet));
}

void CPetManager::UpdatePetCollection(CAr& ar) {
    const int id = ar.GetWord();
    const unsigned long flags = ar.GetDWord();
    const bool active = ar.GetBool();
    if (ar.IsShortRead()) return;
    UserPetCollection* collection = GetUserPetCollection(id);
    if (!collection) {
        m_vecCollection.push_back(std::make_unique<UserPetCollection>());
        collection = m_vecCollection.back().get();
        collection->m_nCollectionId = id;
    }
    collection->m_MemberFlags.SetData(flags);
    collection->m_bActive = active;
}

UserPet* CPetManager::GetUserPet(int petId) {
    for (auto& pet : m_vecPet)
        if (pet->m_nPetId == petId) return pet.get();
    return nullptr;
}

UserPetCollection* CPetManager::GetUserPetCollection(int collectionId) {
    for (auto& collection : m_vecCollection)
        if (collection->m_nCollectionId == collectionId) return collection.get();
    return nullptr;
}

// The pointers are borrowed and last until SerializeClient rebuilds the collections.
std::vector<UserPetCollection*> CPetManager::GetUserPetCollectionList() const {
    std::vector<UserPetCollection*> list;
    for (const auto& collection : m_vecCollection) list.push_back(collection.get());
    return list;
}

std::vector<UserPet*> CPetManager::GetUserPetGradeList(int grade) const {
    std::vector<UserPet*> list;
    const CPropPet* table = CPropPet::GetInstance();
    if (!table) return list;
    for (const auto& pet : m_vecPet) {
        const PropPet* record = table->GetPetData(pet->m_nPetId);
        // An owned pet without a table record has no known grade and is left out.
        if (record && record->grade == grade) list.push_back(pet.get());
    }
    return list;
}

bool CPetManager::CheckSummonItem() const {
    CUser2D* player = CUser2D::GetActiveUser();
    return player && player->GetContainer()->SumInventoryItemNum(kSummonScroll) > 0;
}

// Compares addresses, not pet ids. The null test matters because with no summon and no temporary
// record both sides would be null and compare equal.
bool CPetManager::IsTemporary(const UserPet* pet) const {
    return pet && pet == m_pTemporaryPet.get();
}

// An owned summon survives this call; the summon pointer is dropped only when it aims at the
// record about to be freed.
void CPetManager::ReleaseTemporary() {
    if (IsTemporary(m_pSummonPet)) m_pSummonPet = nullptr;
    m_pTemporaryPet.reset();
}

// The id is used to choose the branch by ownership. When switching off, the current summon is
// dismissed whichever pet it is.
void CPetManager::SetPetSummon(int petId, bool on, unsigned long objId) {
    const bool owned = GetUserPet(petId) != nullptr;
    if (owned && on)
        InsertPetSummon(petId, objId);
    else if (owned)
        DeletePetSummon();
    else if (on)
        InsertPetSummonOnce(petId, objId);
    else
        DeletePetSummonOnce();
}

void CPetManager::InsertPetSummon(int petId, unsigned long objId) {
    UserPet* pet = GetUserPet(petId);
    if (!pet) return;
    ReleaseTemporary();
    m_pSummonPet = pet;
    pet->m_dwObjId = objId;
    // An owned record is reused between summons, so an item left pending from an earlier one must
    // go, or GetLootingPet would keep refusing.
    pet->m_dwLootItemId = 0;
    pet->m_LootCoolTimer.Set(0.0, true);
}

void CPetManager::InsertPetSummonOnce(int petId, unsigned long objId) {
    ReleaseTemporary();
    m_pTemporaryPet = std::make_unique<UserPet>();
    m_pTemporaryPet->m_nPetId = petId;
    m_pTemporaryPet->m_dwObjId = objId;
    m_pSummonPet = m_pTemporaryPet.get();
}

void CPetManager::DeletePetSummon() {
    if (!m_pSummonPet) return;
    // Written first, while the record surely exists: ReleaseTemporary may free it. The final
    // assignment then covers an owned summon, which ReleaseTemporary leaves in place.
    m_pSummonPet->m_dwObjId = 0;
    ReleaseTemporary();
    m_pSummonPet = nullptr;
}

void CPetManager::DeletePetSummonOnce() {
    ReleaseTemporary();
    m_pSummonPet = nullptr;
}

void CPetManager::SetPetSummonTime(int seconds) {
    if (m_pSummonPet) m_pSummonPet->m_SummonTimer.Set(static_cast<double>(seconds), false);
}

UserPet* CPetManager::GetLootingPet(unsigned long itemObjId) {
    // One item at a time: a nonzero item id means busy. After item 500 is handed over, item 501
    // gets null until the id is cleared and the cool time has run out.
    if (!m_pSummonPet || m_pSummonPet->m_dwLootItemId != 0 || !m_pSummonPet->m_LootCoolTimer.IsTimeOut())
        return nullptr;
    m_LootWaitTimer.Set(kLootWaitSeconds, false);
    m_pSummonPet->m_dwLootItemId = itemObjId;
    return m_pSummonPet;
}

void CPetManager::SetPetLootingCooltime(int seconds) {
    if (!m_pSummonPet) return;
    // Clearing the item ends the hand-off; from here the cool timer alone holds the pet back. With
    // 5 seconds the buff is added for 5; with 0 a buff still present is removed at once.
    m_pSummonPet->m_dwLootItemId = 0;
    m_pSummonPet->m_LootCoolTimer.Set(static_cast<double>(seconds), false);
    CUser2D* player = CUser2D::GetActiveUser();
    if (!player) return;
    if (seconds > 0) {
        player->GetBuff()->Add(kLootCoolBuff, static_cast<float>(seconds));
        m_bLootCoolBuff = true;
    } else if (player->GetBuff()->Find(kLootCoolBuff, 0)) {
        player->GetBuff()->Delete(kLootCoolBuff, 0);
    }
}

// The cool timer is not touched, so a cooled-down pet can take another item straight away.
void CPetManager::InitLootingItem() {
    if (!m_pSummonPet || m_pSummonPet->m_dwLootItemId == 0) return;
    m_pSummonPet->m_dwLootItemId = 0;
    m_LootWaitTimer.Set(0.0, true);
}

void CPetManager::OnUpdate(float) {
    CUser2D* player = CUser2D::GetActiveUser();
    // The flag spares the buff lookup in frames after the buff has been dealt with. Without a
    // player it stays set, and the removal waits.
    if (!player || !m_pSummonPet || !m_pSummonPet->m_LootCoolTimer.IsTimeOut() || !m_bLootCoolBuff) return;
    if (player->GetBuff()->Find(kLootCoolBuff, 0)) player->GetBuff()->Delete(kLootCoolBuff, 0);
    m_bLootCoolBuff = false;
}

// The member caches the last grade read. A stored 1 is returned as 2, and a member still at 0 also
// gives 2 when there is no player.
int CPetManager::ReadGrade(const char* suffix, int& member) {
    // Without a player the keys would name no character: the grade read last stands (the lowest before).
    if (!CUser2D::GetActiveUser()) return member < kLowestGrade ? kLowestGrade : member;
    member = Store()->getIntegerForKey(PlayerKey(suffix).c_str(), kLowestGrade);
    if (member < kLowestGrade) member = kLowestGrade;
    return member;
}

int CPetManager::GetRootingItemGrade() {
    return ReadGrade("_root_item_grade", m_nRootingItemGrade);
}

int CPetManager::GetRootingEquipItemGrade() {
    return ReadGrade("_root_Equip_item_grade", m_nRootingEquipItemGrade);
}

// Stores the grade as given; the lower limit is applied on reading.
void CPetManager::SetRootingItemGrade(unsigned grade) {
    Store()->setIntegerForKey(PlayerKey("_root_item_grade").c_str(), static_cast<int>(grade));
    m_nRootingItemGrade = static_cast<int>(grade);
}

void CPetManager::SetRootingEquipItemGrade(unsigned grade) {
    Store()->setIntegerForKey(PlayerKey("_root_Equip_item_grade").c_str(), static_cast<int>(grade));
    m_nRootingEquipItemGrade = static_cast<int>(grade);
}

void CPetManager::SetPetQuick(int petId, int slot) {
    if (slot < 0 || slot >= kQuickSlots) return;
    // The list in memory is the source for all six keys written below, and GetPetQuickList is what
    // loads it from the store.
    m_vecQuickSlot[static_cast<size_t>(slot)] = petId;
    for (int n = 0; n < kQuickSlots; ++n)
        Store()->setIntegerForKey(QuickKey(n).c_str(), m_vecQuickSlot[static_cast<size_t>(n)]);
}

std::vector<int> CPetManager::GetPetQuickList() {
    for (int n = 0; n < kQuickSlots; ++n)
        m_vecQuickSlot[static_cast<size_t>(n)] = Store()->getIntegerForKey(QuickKey(n).c_str(), 0);
    return m_vecQuickSlot;
}

void CPetManager::SetPetSave(int petId) {
    if (!GetUserPet(petId)) return;
    Store()->setIntegerForKey(PlayerKey("_pet_save").c_str(), petId);
}

// Gives 0 when nothing is saved. Ownership is checked on saving, not here.
int CPetManager::GetPetSave() const {
    return Store()->getIntegerForKey(PlayerKey("_pet_save").c_str(), 0);
}

// ---- Installed by the floor list.
void InstallPetManager() {
    // The short-read test also catches a block that ran out inside a record, where the record
    // readers just skip the update.
    SetLoginBlockReader(ELoginBlock::kPets,
                        [](CAr& ar) { return CPetManager::GetInstance()->SerializeClient(ar) && !ar.IsShortRead(); });
}
