#pragma once
#include <memory>
#include <vector>

#include "data/PropBase.h"
#include "data/TableRows.h"

// One display row of the cash shop.
struct PropCashShopView {
    int value1 = 0;
    int viewId = 0;
    int value3 = 0;
    int pairs[15][2] = {};
    bool operator==(const PropCashShopView&) const = default;
};

// configure/propcashshopview.dat: u32 size word (not used) | u32 count | {3 x i32 | 15 x (i32, i32)}.
class CPropCashShopView : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropCashShopView)
public:
    using CPropBase::Load;
    void Load(CAr& ar) override;
    void Clear() override { m_vecView.clear(); }
    int GetRecordCount() const override { return static_cast<int>(m_vecView.size()); }

    const PropCashShopView* GetPropCashShopView(int viewId) const;
    const std::vector<PropCashShopView>& GetData() const { return m_vecView; }

private:
    CPropCashShopView() = default;

    std::vector<PropCashShopView> m_vecView;
};
DECLARE_PROP_GLOBAL(CPropCashShopView)
