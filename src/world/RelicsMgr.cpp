/*
 * Keeps a player's relics and the equip slots that point into them. The list owns every relic,
 * while a slot holds only a borrowed pointer, mirrored by the relic's own slot number. Loading and
 * equipping therefore first clear both sides through EmptySlot and Unequip, then set both.
 * Deleting detaches the relic before freeing it. Experience and equip checks look up the shared
 * relic table and cope with its absence.
 */
#include "world/RelicsMgr.h"

#include "core/Ar.h"
#include "core/LogText.h"
#include "features/PropRelics.h"
#include "world/LoginRecordBlocks.h"
#include "world/User2D.h"

namespace {
// Size of one archived relic: a 64-bit id and four 32-bit fields, 24 bytes. The count is checked
// against it before any relic is read.
constexpr unsigned kRelicBytes = 8 + 4 * 4;

bool SlotInRange(int slot) {
    return slot >= 1 && slot <= CRelicsMgr::kSlots;
}
} // namespace

bool CRelicsMgr::Serialize(CAr& ar) {
    m_nSelectRelicsAltar = ar.GetInt();
    m_nCoinBonusAltarCount = ar.GetInt();
    m_nRelicsRateCnt = ar.GetInt();
    const unsigned count = ar.GetUnsigned();
    if (!ar.CountFits(count, kRelicBytes, "relics", "relics", true)) return false;
    for (unsigned n = 0; n < count; ++n) {
        auto relic = std::make_unique<RelicsInfo>();
        relic->m_nId = ar.GetUInt64();
        const int slot = ar.GetInt();
        relic->m_nIndex = ar.GetInt();
        relic->m_nValue = ar.GetInt();
        relic->m_nExp = ar.GetInt();
        // Taken before the move; it stays valid because the list stores pointers, so growing it
        // never relocates the relic itself.
        RelicsInfo* held = relic.get();
        m_vecRelics.push_back(std::move(relic));
        // Only the low byte counts: 259 means slot 3, and 256 means not equipped.
        const int stored = slot & 0xFF;
        if (stored == 0) continue;
        if (!SlotInRange(stored)) {
            CLogText::LogMobile(plat::core::kInfo, "relics: relic %llu names slot %d: kept unequipped",
                                static_cast<unsigned long long>(held->m_nId), stored);
            continue;
        }
        // When two records name the same slot, the later one takes it and the earlier relic stays
        // owned with slot 0.
        EmptySlot(stored);
        Unequip(held);
        held->m_nSlot = static_cast<uint8_t>(stored);
        m_pEquipRelics[stored] = held;
    }
    return true;
}

bool CRelicsMgr::addRelics(std::unique_ptr<RelicsInfo> relic) {
    if (!relic || getRelicsInfo(relic->m_nId)) return false;
    m_vecRelics.push_back(std::move(relic));
    return true;
}

bool CRelicsMgr::deleteRelics(uint64_t id) {
    for (auto it = m_vecRelics.begin(); it != m_vecRelics.end(); ++it) {
        if ((*it)->m_nId != id) continue;
        // A slot never points at a relic that is gone.
        Unequip(it->get());
        m_vecRelics.erase(it);
        return true;
    }
    return false;
}

// With 250 experience, a first level costing 100 and a next one costing 200, the relic moves up
// once and keeps 150. Without the table the experience is still added, but no level changes.
bool CRelicsMgr::addExpRelics(uint64_t id, uint64_t exp) {
    RelicsInfo* relic = getRelicsInfo(id);
    if (!relic) return false;
    relic->m_nExp = static_cast<int>(static_cast<uint64_t>(static_cast<int64_t>(relic->m_nExp)) + exp);
    const CPropRelics* table = CPropRelics::GetInstance();
    // Each pass moves one record on; a chain that loops back is stopped after as many passes as records.
    for (int guard = table ? table->GetRecordCount() : 0; guard > 0; --guard) {
        const PropRelics* record = table->GetPropRelics(relic->m_nIndex);
        // A next id of 0 marks the last level, where experience just accumulates.
        if (!record || record->nextRelicId == 0 ||
            static_cast<long long>(relic->m_nExp) < static_cast<long long>(record->expToNext))
            break;
        relic->m_nExp -= static_cast<int>(record->expToNext);
        relic->m_nIndex = static_cast<int>(record->nextRelicId);
    }
    return true;
}

// The slot is emptied before the id is looked up, so equipping an unknown id leaves it empty.
// Taking off ignores the id.
void CRelicsMgr::OnEquipRelics(uint64_t id, int slot, bool equip) {
    if (!SlotInRange(slot)) {
        CLogText::LogMobile(plat::core::kInfo, "relics: an equip names slot %d: nothing changed", slot);
        return;
    }
    EmptySlot(slot);
    if (equip) equipRelics(id, slot);
}

// Both checks come before any change, so a refused call leaves every slot as it was.
bool CRelicsMgr::equipRelics(uint64_t id, int slot) {
    RelicsInfo* relic = getRelicsInfo(id);
    if (!relic || !SlotInRange(slot)) return false;
    EmptySlot(slot);
    Unequip(relic); // one relic fills one slot
    relic->m_nSlot = static_cast<uint8_t>(slot);
    m_pEquipRelics[slot] = relic;
    return true;
}

// The list keeps ownership; the pointer is good until that relic is deleted.
RelicsInfo* CRelicsMgr::getRelicsInfo(uint64_t id) {
    for (auto& relic : m_vecRelics)
        if (relic->m_nId == id) return relic.get();
    return nullptr;
}

const RelicsInfo* CRelicsMgr::GetEquipRelics(int slot) const {
    return SlotInRange(slot) ? m_pEquipRelics[slot] : nullptr;
}

// Kinds are compared, not table indexes, so two different records of one kind exclude each other.
// A worn relic without a record blocks nothing.
bool CRelicsMgr::IsCanEquipRelics(int tableIndex) const {
    const CPropRelics* table = CPropRelics::GetInstance();
    const PropRelics* wanted = table ? table->GetPropRelics(tableIndex) : nullptr;
    if (!wanted) return false;
    for (int slot = 1; slot <= kSlots; ++slot) {
        if (!m_pEquipRelics[slot]) continue;
        const PropRelics* worn = table->GetPropRelics(m_pEquipRelics[slot]->m_nIndex);
        if (worn && worn->kind == wanted->kind) return false;
    }
    return true;
}

// Holding exactly the maximum already refuses, as does a missing table.
bool CRelicsMgr::IsCanCreateRelics() const {
    const CPropRelics* table = CPropRelics::GetInstance();
    return table && static_cast<long long>(m_vecRelics.size()) < table->GetRelicsInvenMax();
}

// Indexes the array unchecked: callers must have passed the slot through SlotInRange.
void CRelicsMgr::EmptySlot(int slot) {
    if (RelicsInfo* held = m_pEquipRelics[slot]) held->m_nSlot = 0;
    m_pEquipRelics[slot] = nullptr;
}

// Searches by pointer through all slots instead of relying on the relic's own slot number.
void CRelicsMgr::Unequip(RelicsInfo* relic) {
    for (int slot = 1; slot <= kSlots; ++slot)
        if (m_pEquipRelics[slot] == relic) m_pEquipRelics[slot] = nullptr;
    relic->m_nSlot = 0;
}

// ---- Installed by the floor list.
void InstallRelicsMgr() {
    // The login block fills the active player's relics; without one it is read into a manager of its own,
    // so that the blocks behind it stay in place.
    SetLoginBlockReader(ELoginBlock::kRelics, [](CAr& ar) {
        CUser2D* player = CUser2D::GetActiveUser();
        CRelicsMgr scratch;
        // A short read fails the block even if Serialize itself returned true.
        return (player ? player->GetRelicsMgr() : scratch).Serialize(ar) && !ar.IsShortRead();
    });
}
