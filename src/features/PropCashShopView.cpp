/*
 * Loads the cash shop's display rows in file order and finds one by its view id. Rows are
 * appended, not placed by id, so the list has no empty entries.
 */
#include "features/PropCashShopView.h"

#include "core/Ar.h"
#include "data/ProjectTables.h"

IMPLEMENT_PROP_INSTANCE(CPropCashShopView)

void CPropCashShopView::Load(CAr& ar) {
    Clear();
    const TableHead head = ReadHead(ar, 12 + 120, "propcashshopview");
    AppendRows(ar, head.count, m_vecView, [](CAr& in, PropCashShopView& row) {
        row.value1 = in.GetInt();
        row.viewId = in.GetInt();
        row.value3 = in.GetInt();
        for (auto& pair : row.pairs) {
            pair[0] = in.GetInt();
            pair[1] = in.GetInt();
        }
    });
}

const PropCashShopView* CPropCashShopView::GetPropCashShopView(int viewId) const {
    // View ids needn't be unique in the file; the first row in file order wins.
    return FindFirst(m_vecView, [viewId](const PropCashShopView& row) { return row.viewId == viewId; });
}

// ---- Installed by the floor list.
void InstallPropCashShopView() {
    AddProjectTable<CPropCashShopView>("configure/propcashshopview.dat");
}
