#include "data/PropGem.h"

#include "core/Ar.h"
#include "data/PropCashItem.h"

IMPLEMENT_PROP_INSTANCE(CPropGem)

void CPropGem::Clear() {
    m_vecSlot.clear();
    m_vecGem.clear();
}

void CPropGem::Load(CAr& ar) {
    unsigned n = BoundedCount(ar.GetDWord(), RemainingBytes(ar), 10, "propgem slots");
    for (unsigned i = 0; i < n; ++i) {
        GemItemSlot row;
        row.slotRowId = ar.GetWord();
        row.itemKind = ar.GetWord();
        row.grade = ar.GetWord();
        row.slotCount = ar.GetWord();
        row.slotPriceId = ar.GetWord();
        m_vecSlot.push_back(row);
    }
    n = BoundedCount(ar.GetDWord(), RemainingBytes(ar), 10, "propgem gems");
    for (unsigned i = 0; i < n; ++i) {
        GemItemGem row;
        row.gemKind = ar.GetWord();
        row.gemGrade = ar.GetWord();
        row.gemExtra = ar.GetWord();
        row.gemCost = ar.GetInt();
        m_vecGem.push_back(row);
    }
}

const GemItemSlot* CPropGem::FindSlot(int itemKind, int grade) const {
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
    CPropCashItem* prices = CPropCashItem::GetInstance();
    return prices ? prices->GetCashItemPrice(row->slotPriceId, true) : 0;
}

int CPropGem::GetGemCost(int itemKind, int grade) const {
    for (const GemItemGem& row : m_vecGem)
        if (row.gemKind == itemKind && row.gemGrade == grade) return row.gemCost;
    return 0;
}
