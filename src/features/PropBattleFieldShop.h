#pragma once
#include <vector>

#include "data/PropBase.h"
#include "data/TableRows.h"

// One item of the battlefield shop.
struct PropBattleFieldShop {
    int id = 0;
    int itemIndex = 0; // 0: an empty entry, not shown
    int price = 0;
    bool operator==(const PropBattleFieldShop&) const = default;
};

// configure/propbattlefieldshop.dat: u32 size word S | u32 count | {i32 id | i32 item | i32 price},
// each in entry [id] of a list of S.
class CPropBattleFieldShop : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropBattleFieldShop)
public:
    using CPropBase::Load;
    void Load(CAr& ar) override;
    void Clear() override { m_vecShop.clear(); }
    int GetRecordCount() const override { return static_cast<int>(m_vecShop.size()); }

    // Every entry, empty ones included.
    const std::vector<PropBattleFieldShop>& GetPropSmallBattleFieldShop() const { return m_vecShop; }
    // The price of the first entry selling the item; 0 when none does.
    int GetPriceBattleFieldShopItem(int itemIndex) const;

private:
    CPropBattleFieldShop() = default;

    std::vector<PropBattleFieldShop> m_vecShop;
};
DECLARE_PROP_GLOBAL(CPropBattleFieldShop)
