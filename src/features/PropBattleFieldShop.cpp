/*
 * Loads the battlefield shop's price list, indexed by row id, and answers price queries by item
 * with a linear search over it.
 */
#include "features/PropBattleFieldShop.h"

#include "core/Ar.h"
#include "data/ProjectTables.h"

IMPLEMENT_PROP_INSTANCE(CPropBattleFieldShop)

void CPropBattleFieldShop::Load(CAr& ar) {
    Clear();
    const TableHead head = ReadHead(ar, 12, "propbattlefieldshop");
    m_vecShop.assign(head.size, PropBattleFieldShop());
    for (unsigned i = 0; i < head.count; ++i) {
        PropBattleFieldShop row;
        row.id = ar.GetInt();
        row.itemIndex = ar.GetInt();
        row.price = ar.GetInt();
        // The row's own id picks the entry, not its place in the file, so ids the file skips keep
        // the zeroed default.
        PlaceAt(m_vecShop, row.id, row, "propbattlefieldshop");
    }
}

int CPropBattleFieldShop::GetPriceBattleFieldShopItem(int itemIndex) const {
    const PropBattleFieldShop* row =
        FindFirst(m_vecShop, [itemIndex](const PropBattleFieldShop& r) { return r.itemIndex == itemIndex; });
    // A result of 0 can mean no such item or a row priced 0.
    return row ? row->price : 0;
}

// ---- Installed by the floor list.
void InstallPropBattleFieldShop() {
    AddProjectTable<CPropBattleFieldShop>("configure/propbattlefieldshop.dat");
}
