/*
 * Holds two row lists, one for sockets and one for gems, and answers count and cost queries by
 * kind and grade. Socket queries share FindSlot; the socket price is not in this table but is
 * fetched through CPropCashItem with the row's price id. The queries give 0 when no row matches.
 */
#include "features/PropGem.h"

#include "core/Ar.h"
#include "data/ProjectTables.h"
#include "data/TableRows.h"
#include "features/PropCashItem.h"

IMPLEMENT_PROP_INSTANCE(CPropGem)

void CPropGem::Clear() {
    m_vecSlot.clear();
    m_vecGem.clear();
}

void CPropGem::Load(CAr& ar) {
    // A row is five words, 10 bytes.
    ReadRows(ar, 10, "propgem slots", m_vecSlot, [](CAr& in, GemItemSlot& row) {
        row.slotRowId = in.GetWord();
        row.itemKind = in.GetWord();
        row.grade = in.GetWord();
        row.slotCount = in.GetWord();
        row.slotPriceId = in.GetWord();
    });
    // Also 10 bytes, but split differently: three words and a 4-byte cost.
    ReadRows(ar, 10, "propgem gems", m_vecGem, [](CAr& in, GemItemGem& row) {
        row.gemKind = in.GetWord();
        row.gemGrade = in.GetWord();
        row.gemExtra = in.GetWord();
        row.gemCost = in.GetInt();
    });
}

const GemItemSlot* CPropGem::FindSlot(int itemKind, int grade) const {
    // Rows stay in file order and duplicates are not merged, so the earliest row of a kind and
    // grade decides.
    for (const GemItemSlot& row : m_vecSlot)
        if (row.itemKind == itemKind && row.grade == grade) return &row;
    return nullptr;
}

int CPropGem::GetMaxSlotNum(int itemKind, int grade) const {
    const GemItemSlot* row = FindSlot(itemKind, grade);
    return row ? row->slotCount : 0;
}

int CPropGem::GetSlotCost(int itemKind, int grade) const {
    const GemItemSlot* row = FindSlot(itemKind, grade);
    if (!row) return 0;
    // The price table is looked up at call time, so the two tables may load in either order.
    // Without an instance the cost is 0.
    CPropCashItem* prices = CPropCashItem::GetInstance();
    return prices ? prices->GetCashItemPrice(row->slotPriceId, true) : 0;
}

int CPropGem::GetGemCost(int itemKind, int grade) const {
    for (const GemItemGem& row : m_vecGem)
        if (row.gemKind == itemKind && row.gemGrade == grade) return row.gemCost;
    return 0;
}

// ---- Installed by the floor list.
void InstallPropGem() {
    AddProjectTable<CPropGem>("configure/propgem.dat");
}
