#include "shop/TabCashShopList.h"

#include "core/ServerClock.h"
#include "shop/CashShopMgr.h"
#include "shop/PanelCashShop.h"
#include "shop/WndCashShop.h"
#include "controls/ListControl.h"

FRAME_INSTANCE_IMPLEMENT(CTabCashShopList, CFrameLayer)

#define CASH_SHOP_PAGE_IMPLEMENT(cls, category)                                                                        \
    FRAME_INSTANCE_IMPLEMENT(cls, CTabCashShopList)                                                                    \
    cls::cls() : CTabCashShopList(category) {}                                                                         \
    cls::~cls() {                                                                                                      \
        if (m_pInstance == this) m_pInstance = nullptr;                                                                \
    }
CASH_SHOP_PAGE_IMPLEMENT(CTabCashShopListPackage, 1)
CASH_SHOP_PAGE_IMPLEMENT(CTabCashShopListMoney, 2)
CASH_SHOP_PAGE_IMPLEMENT(CTabCashShopListEquip, 3)
CASH_SHOP_PAGE_IMPLEMENT(CTabCashShopListPet, 4)
CASH_SHOP_PAGE_IMPLEMENT(CTabCashShopListUpgrade, 5)
CASH_SHOP_PAGE_IMPLEMENT(CTabCashShopListGeneral, 6)
CASH_SHOP_PAGE_IMPLEMENT(CTabCashShopListTier, 7)
CASH_SHOP_PAGE_IMPLEMENT(CTabCashShopListMileage, 8)

CTabCashShopList::~CTabCashShopList() {
    ReleaseRows(m_vecRows);
    if (CTabCashShopList::m_pInstance == this) CTabCashShopList::m_pInstance = nullptr;
}

void CTabCashShopList::ClearRows() {
    ReleaseRows(m_vecRows);
    if (auto* list = dynamic_cast<CListControl*>(GetNodeAt(kList))) list->ClearList();
}

void CTabCashShopList::UpdatePanel(const std::string& key) {
    for (CPanelCashShop* row : m_vecRows)
        if (const CashItemInfo* goods = row->GetData(); goods && goods->m_strKey == key) row->UpdateLimitCount();
}

void CTabCashShopList::UpdatePanelAll() {
    for (CPanelCashShop* row : m_vecRows)
        if (row->GetData()) row->UpdateLimitCount();
}

void CTabCashShopList::SetList() {
    CCashShopMgr* shop = CCashShopMgr::m_pInstance;
    if (!CWndCashShop::GetInstance() || !shop || !shop->IsReceived()) return;
    auto* list = dynamic_cast<CListControl*>(GetNodeAt(kList));
    if (!list) return;
    list->SetListType(0);
    ReleaseRows(m_vecRows);
    list->ClearList();
    // The category is looked up anew each time: a new catalogue has records of its own.
    CCashType* category = shop->GetData(m_nCategory);
    if (!category) return;
    list->MakeScroll();
    const long long now = static_cast<long long>(client_t());
    std::vector<const CashItemInfo*> shown;
    for (const CashItemInfo* goods : category->m_vecList) {
        if (goods->m_bFix) continue; // the featured list shows them
        if (goods->IsOnSale(now)) shown.push_back(goods);
    }
    plat::scene::Node* column = nullptr;
    std::vector<plat::scene::MenuItem*> buttons;
    for (size_t i = 0; i < shown.size(); ++i) {
        CPanelCashShop* row = CPanelCashShop::create();
        if (!row) continue;
        row->retain(); // the page's own reference, beside the column's
        column = list->AddPanelFrame(row, column, buttons, kRowsPerColumn, kColumnTag, static_cast<int>(i),
                                     i + 1 == shown.size(), 0);
        row->SetData(shown[i]);
        m_vecRows.push_back(row);
    }
    list->UpdateList();
}

// ---- Installed by the floor list.
void InstallTabCashShopList() {
    INSTALL_RTTI_CLASS(CTabCashShopList);
    INSTALL_RTTI_CLASS(CTabCashShopListPackage);
    INSTALL_RTTI_CLASS(CTabCashShopListMoney);
    INSTALL_RTTI_CLASS(CTabCashShopListEquip);
    INSTALL_RTTI_CLASS(CTabCashShopListPet);
    INSTALL_RTTI_CLASS(CTabCashShopListUpgrade);
    INSTALL_RTTI_CLASS(CTabCashShopListGeneral);
    INSTALL_RTTI_CLASS(CTabCashShopListTier);
    INSTALL_RTTI_CLASS(CTabCashShopListMileage);
}
