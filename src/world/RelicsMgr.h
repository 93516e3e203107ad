#pragma once
#include <cstdint>
#include <memory>
#include <vector>

class CAr;

// One owned relic.
struct RelicsInfo {
    uint64_t m_nId = 0;
    uint8_t m_nSlot = 0; // equip slot 1-9, 0 when not equipped
    int m_nIndex = 0;    // the relic table's record; compounding moves it on a level
    int m_nValue = 1;    // kept as the server sends it
    int m_nExp = 0;
};

// A player's relics: the owned relics in arrival order and the relic in each of the nine equip slots,
// with the altar fields. Lives and dies with its player object; the login record fills it and the relic
// messages change it. An equip slot only ever points at an owned relic whose slot names it.
class CRelicsMgr {
public:
    static constexpr int kSlots = 9;

    CRelicsMgr() = default;
    CRelicsMgr(const CRelicsMgr&) = delete;
    CRelicsMgr& operator=(const CRelicsMgr&) = delete;

    // The login block: i32 altar, i32 coin bonus count, i32 rate count, u32 n, n x (u64 id, i32 slot,
    // i32 table index, i32 value, i32 exp). A count the bytes left cannot hold is refused (logged, the
    // rest of the archive refused) and false returned.
    bool Serialize(CAr& ar);

    // Adds the relic unless one with its id is held (then false, and the record is dropped).
    bool addRelics(std::unique_ptr<RelicsInfo> relic);
    bool OnCreateRelics(std::unique_ptr<RelicsInfo> relic) { return addRelics(std::move(relic)); }
    // Removes the relic (out of its slot first); false when none has the id.
    bool deleteRelics(uint64_t id);
    bool OnRemoveRelics(uint64_t id) { return deleteRelics(id); }
    // Adds experience and moves the relic up the levels it now passes; false when none has the id.
    bool addExpRelics(uint64_t id, uint64_t exp);
    bool OnAddExpRelics(uint64_t id, uint64_t exp) { return addExpRelics(id, exp); }
    // Equip: empties the slot, then puts the relic there (out of any slot it held). Off: empties the
    // slot. A slot outside 1-9 changes nothing (logged).
    void OnEquipRelics(uint64_t id, int slot, bool equip);
    bool equipRelics(uint64_t id, int slot);

    RelicsInfo* getRelicsInfo(uint64_t id);
    // The relic in slot 1-9, else null.
    const RelicsInfo* GetEquipRelics(int slot) const;
    const std::vector<std::unique_ptr<RelicsInfo>>& GetRelicsList() const { return m_vecRelics; }
    // False when an equipped relic has the kind of the table record (or the record is missing).
    bool IsCanEquipRelics(int tableIndex) const;
    bool IsCanCreateRelics() const;

    void SetSelectRelicsAltar(int altar) { m_nSelectRelicsAltar = altar; }
    void SetCoinBonusAltarCount(int count) { m_nCoinBonusAltarCount = count; }
    void SetRelicsRateCnt(int count) { m_nRelicsRateCnt = count; }
    int GetSelectRelicsAltar() const { return m_nSelectRelicsAltar; }
    int GetCoinBonusAltarCount() const { return m_nCoinBonusAltarCount; }
    int GetRelicsRateCnt() const { return m_nRelicsRateCnt; }

private:
    void EmptySlot(int slot);
    void Unequip(RelicsInfo* relic);

    RelicsInfo* m_pEquipRelics[kSlots + 1] = {}; // entry 0 is never used
    std::vector<std::unique_ptr<RelicsInfo>> m_vecRelics;
    int m_nSelectRelicsAltar = 0;
    int m_nCoinBonusAltarCount = 0;
    int m_nRelicsRateCnt = 0;
};
