#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "core/TemplateBitArray.h"

class CAr;

// One card collection as the server reports it.
struct TransFormCollection {
    int m_nCollectionId = 0;
    CTemplateBitArray<unsigned long> m_MemberFlags; // kept as received
    bool m_bActive = false;                         // completed: its bonus is on
};

// One freshly drawn card that may still be drawn again until it expires.
struct TransFormRedraw {
    int m_nSerial = 0;
    int m_nTransformId = 0;
    int64_t m_nExpireTime = 0; // seconds on the client clock
    int m_nRedrawUsed = 0;
};

// The player's transform cards: how many of each card the player owns, the collections, the six quick
// slots and the saved card, the redraw records and the trial (keep) flag. The login state and the card
// messages fill it; the transformed look asks it whether a card is the player's own.
class CTransForm {
public:
    static constexpr int kQuickSlots = 6;
    // The transform buff's record and the summon scroll share this item index.
    static constexpr int kTransformItem = 31000;

    static CTransForm* GetInstance(); // made on first use
    static void DestroyInstance();
    static void ClearInstance() { m_pInstance = nullptr; }
    static CTransForm* m_pInstance;

    int Init() { return 1; }

    // The login state's block:
    //   u16 n, n x (u16 card, u16 count) | u16 m, m x collection | redraw list |
    //   u16 equipped card (0 = none), i32 seconds left, bool trial
    //   collection: u16 id, u32 member flags, bool active
    //   redraw list: u16 n, n x (u32 serial, u32 card, i64 expiry, u8 redraws used)
    // then puts the equipped card on the player without the change effect. A count larger than the
    // bytes left can hold is refused before anything of its list is stored (logged); false then, and
    // the rest of the block is not read.
    bool SerializeClient(CAr& ar, bool unused);

    // Stores the count of a card (a count of 0 keeps the card's entry).
    void SetCountTransForm(int id, int count) { m_mapCount[id] = count; }
    // The count of a card, 0 when the player has none.
    int GetCountTransForm(int id) const {
        const auto found = m_mapCount.find(id);
        return found == m_mapCount.end() ? 0 : found->second;
    }
    const std::map<int, int>& GetCountMap() const { return m_mapCount; }

    // Reads one collection (u16 id, u32 flags, bool active): a known id is updated in place, a new one
    // appended.
    void SetCollection(CAr& ar);
    const TransFormCollection* GetCollection(int id) const;
    std::vector<const TransFormCollection*> GetCollectionList() const;

    // Replaces every redraw record with the list read (a repeated serial keeps the last); false when the
    // count cannot fit the bytes left (nothing replaced).
    bool SetRedrawInfo(CAr& ar);
    // One redraw update: kind 0 (drawn) and 1 (drawn again) store the record, 2 (confirmed) erases its
    // serial. Returns the kind read.
    int OnTransformRedrawInfo(CAr& ar, TransFormRedraw* record);
    const std::map<int, TransFormRedraw>& GetRedarwInfo() const { return m_mapRedraw; }
    bool IsOwnedRedrawCard(int id) const;
    // Reports every record whose expiry has come (ascending serial, one 3194 each) and forgets it.
    void UpdateRedrawExpireTime();

    // Quick slots and the saved card live in the user-default store under the player's user id:
    // "<id>_transform_quick_slot_<n>" and "<id>_transform_save".
    void SetTransformQuick(int id, int slot);
    std::vector<int> GetTransformQuickList();
    void SetTransformSave(int id);
    int GetTransformSave() const;

    // (card, count) of every card (a count of 0 too) whose record has the grade, in ascending card id;
    // cards without a record are skipped.
    std::vector<std::pair<int, int>> GetUserTransformGradeList(int grade) const;
    // Whether the player's inventory holds a transform summon scroll.
    bool CheckTransformItem() const;

    // 1 melee (classes 1, 3, 6, 8), 2 ranged (2, 7), else 0.
    static int GetAttackType(int classValue);

    bool GetKeep() const { return m_bKeep; }
    void SetKeep(bool keep) { m_bKeep = keep; }
    bool GetShowRedrawBtn() const { return m_bShowRedrawBtn; }
    void SetShowRedrawBtn(bool show) { m_bShowRedrawBtn = show; }

private:
    CTransForm() = default;

    std::map<int, int> m_mapCount;
    std::vector<std::unique_ptr<TransFormCollection>> m_vecCollection;
    std::vector<int> m_vecQuickSlot = std::vector<int>(kQuickSlots, 0);
    std::map<int, TransFormRedraw> m_mapRedraw;
    bool m_bKeep = false;
    bool m_bShowRedrawBtn = false;
};
