#pragma once
#include <memory>
#include <vector>

#include "combat/UserPet.h"
#include "core/TemplateBitArray.h"
#include "core/Timer.h"

class CAr;

// One pet collection as the server reports it.
struct UserPetCollection {
    int m_nCollectionId = 0;
    bool m_bActive = false;                         // completed: its options are on
    CTemplateBitArray<unsigned long> m_MemberFlags; // kept as received
};

// The player's pets: the owned pets and their copies, the collections, the summoned pet (an owned
// record, or one of its own for a pet the player does not own), the hand-off of one dropped item at a
// time to the summoned pet, and four per-character settings in the user-default store (two loot filter
// grades, six quick slots, the saved pet). The server owns the truth; the player's record and the pet
// messages fill it.
class CPetManager {
public:
    static constexpr int kQuickSlots = 6;
    static constexpr int kSummonScroll = 21614; // also the buff that shows the summon time
    static constexpr int kLootCoolBuff = 21616;
    static constexpr double kLootWaitSeconds = 10.0;
    static constexpr int kLowestGrade = 2;

    static CPetManager* GetInstance(); // made on first use
    static CPetManager* PeekInstance() { return m_pInstance; }
    static void DestroyInstance();
    static void ClearInstance() { m_pInstance = nullptr; }
    static CPetManager* m_pInstance;

    ~CPetManager();

    // The pets block: u16 n, n x (u16 pet, u16 count) | u16 m, m x (u16 collection, u32 flags, bool) |
    // u16 summoned pet, i32 seconds left, bool trial, u32 pet object. Replaces the whole state. A count
    // the bytes left cannot hold is refused (logged, the rest of the archive refused); false then.
    bool SerializeClient(CAr& ar);
    // u16 pet, u16 count: the record's count replaced, or a record appended.
    void UpdatePet(CAr& ar);
    void UpdatePet(int petId, int count);
    // u16 collection, u32 flags, bool active: updated in place, or appended.
    void UpdatePetCollection(CAr& ar);

    UserPet* GetUserPet(int petId);
    UserPetCollection* GetUserPetCollection(int collectionId);
    std::vector<UserPetCollection*> GetUserPetCollectionList() const;
    const std::vector<std::unique_ptr<UserPet>>& GetUserPetList() const { return m_vecPet; }
    // The owned records whose pet record has the grade, in list order.
    std::vector<UserPet*> GetUserPetGradeList(int grade) const;
    // Whether the player's inventory holds a pet summon scroll.
    bool CheckSummonItem() const;

    bool GetKeep() const { return m_bKeep; }
    void SetKeep(bool keep) { m_bKeep = keep; }

    UserPet* GetPetSummon() const { return m_pSummonPet; }
    bool IsLootingItem() const { return m_pSummonPet && m_pSummonPet->m_dwLootItemId != 0; }
    bool IsLootWaitOver() const { return m_LootWaitTimer.IsTimeOut(); }

    // Summons an owned pet, or makes a record of its own for one the player does not own; off dismisses.
    void SetPetSummon(int petId, bool on, unsigned long objId);
    void SetPetSummonTime(int seconds);
    void DeletePetSummon();
    void DeletePetSummonOnce();
    void InsertPetSummon(int petId, unsigned long objId);
    void InsertPetSummonOnce(int petId, unsigned long objId);

    // Hands the item to the summoned pet when it is idle and cooled down: the wait starts and the pet is
    // returned; else null.
    UserPet* GetLootingPet(unsigned long itemObjId);
    // The server's answer to a hand-off: the cool time (shown as buff 21616 while above 0).
    void SetPetLootingCooltime(int seconds);
    // Cancels a pending hand-off.
    void InitLootingItem();
    // Every frame: the cool-time buff goes once the pet's cool time has run out.
    void OnUpdate(float dt);

    // The settings, per character. A stored grade below 2 reads as 2; read only with an active player.
    int GetRootingItemGrade();
    int GetRootingEquipItemGrade();
    void SetRootingItemGrade(unsigned grade);
    void SetRootingEquipItemGrade(unsigned grade);
    // Slot 0-5 takes the pet (0 empties it); all six keys are written. Another slot changes nothing.
    void SetPetQuick(int petId, int slot);
    std::vector<int> GetPetQuickList();
    // Only an owned pet is saved.
    void SetPetSave(int petId);
    int GetPetSave() const;

private:
    CPetManager() = default;
    bool IsTemporary(const UserPet* pet) const;
    void ReleaseTemporary();
    int ReadGrade(const char* suffix, int& member);

    bool m_bLootCoolBuff = false;
    int m_nRootingItemGrade = 0;
    int m_nRootingEquipItemGrade = 0;
    UserPet* m_pSummonPet = nullptr;
    std::unique_ptr<UserPet> m_pTemporaryPet; // the summoned pet the player does not own
    CTimer<double> m_LootWaitTimer;
    bool m_bKeep = false;
    std::vector<std::unique_ptr<UserPet>> m_vecPet;
    std::vector<std::unique_ptr<UserPetCollection>> m_vecCollection;
    std::vector<int> m_vecQuickSlot = std::vector<int>(kQuickSlots, 0);
};
