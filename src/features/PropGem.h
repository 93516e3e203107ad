#pragma once
#include <vector>

#include "data/PropBase.h"

// Gem sockets of items of a kind and grade, and the cash-price id of opening one.
struct GemItemSlot {
    int slotRowId = 0;
    int itemKind = 0;
    int grade = 0;
    int slotCount = 0;
    int slotPriceId = 0;
};

// The cost of a gem of a kind and grade.
struct GemItemGem {
    int gemKind = 0;
    int gemGrade = 0;
    int gemExtra = 0;
    int gemCost = 0;
};

// configure/propgem.dat:
//   u32 n, n x {u16 row id, u16 item kind, u16 grade, u16 slot count, u16 price id}
//   u32 n, n x {u16 gem kind, u16 gem grade, u16 extra, i32 cost}
class CPropGem : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropGem)
public:
    using CPropBase::Load;
    void Load(CAr& ar) override;
    void Clear() override;
    int GetRecordCount() const override { return static_cast<int>(m_vecSlot.size() + m_vecGem.size()); }

    // From the first row of the kind and grade; 0 when none.
    int GetMaxSlotNum(int itemKind, int grade) const;
    // The ruby price of opening a socket (the cash-price table's first step of the row's price id).
    int GetSlotCost(int itemKind, int grade) const;
    int GetGemCost(int itemKind, int grade) const;

private:
    CPropGem() = default;
    const GemItemSlot* FindSlot(int itemKind, int grade) const;

    std::vector<GemItemSlot> m_vecSlot;
    std::vector<GemItemGem> m_vecGem;
};
DECLARE_PROP_GLOBAL(CPropGem)
