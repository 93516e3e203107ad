/*
 * Fills one page of the shop with the goods on sale in its catalogue category and keeps the rows
 * built for them. SetList filters the category, sizes m_vecRows to the result and hands the list
 * one deferred group per column; the group's second callback fills the matching places later.
 * Until then a place holds null, so code that walks m_vecRows tests for null or erases it first.
 * The page holds a reference of its own on each built row, and ReleaseBuiltRows comes before the
 * list is cleared or refilled.
 */
#include "shop/TabCashShopList.h"

#include <algorithm>
#include <cstddef>

#include "controls/ListControl.h"
#include "controls/PanelControl.h"
#include "core/ServerClock.h"
#include "shop/CashShopMgr.h"
#include "shop/PanelCashShop.h"
#include "shop/WndCashShop.h"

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
    ReleaseBuiltRows();
    // The base class and each page class have separate instance pointers; the page's destructor
    // has already dealt with its own.
    if (CTabCashShopList::m_pInstance == this) CTabCashShopList::m_pInstance = nullptr;
}

void CTabCashShopList::ReleaseBuiltRows() {
    // Columns that never came into view left null places, which go first so that ReleaseRows gets
    // only real rows.
    std::erase(m_vecRows, nullptr);
    ReleaseRows(m_vecRows);
}

std::vector<CPanelCashShop*> CTabCashShopList::GetRows() {
    if (auto* list = Control<CListControl>(kList))
        for (plat::scene::Node* item : list->GetListItems())
            if (auto* column = dynamic_cast<CPanelControl*>(item)) column->Build();
    // Taken after the loop above, since building a column writes its rows into m_vecRows. Nulls
    // are erased from the copy only: the fill callbacks find their rows by place in the member.
    std::vector<CPanelCashShop*> rows = m_vecRows;
    std::erase(rows, nullptr);
    return rows;
}

void CTabCashShopList::ClearRows() {
    ReleaseBuiltRows();
    if (auto* list = Control<CListControl>(kList)) list->ClearList();
}

void CTabCashShopList::UpdatePanel(const std::string& key) {
    // The walk does not stop at the first match, so goods listed twice are both updated. Unbuilt
    // places are passed over.
    for (CPanelCashShop* row : m_vecRows)
        if (const CashItemInfo* goods = row ? row->GetData() : nullptr; goods && goods->m_strKey == key)
            row->UpdateLimitCount();
}

void CTabCashShopList::UpdatePanelAll() {
    for (CPanelCashShop* row : m_vecRows)
        if (row && row->GetData()) row->UpdateLimitCount();
}

void CTabCashShopList::SetList() {
    CCashShopMgr* shop = CCashShopMgr::m_pInstance;
    // Until the catalogue has been received the page is left as it is, with neither rows nor list
    // touched.
    if (!CWndCashShop::GetInstance() || !shop || !shop->IsReceived()) return;
    auto* list = Control<CListControl>(kList);
    if (!list) return;
    list->SetListType(0);
    ReleaseBuiltRows();
    list->ClearList();
    // The category is looked up anew each time: a new catalogue has records of its own.
    CCashType* category = shop->GetData(m_nCategory);
    // Tested after the clearing above, so a category the catalogue lacks leaves an empty page and
    // not the former rows.
    if (!category) return;
    list->MakeScroll();
    const long long now = static_cast<long long>(client_t());
    std::vector<const CashItemInfo*> shown;
    for (const CashItemInfo* goods : category->m_vecList) {
        if (goods->m_bFix) continue; // the featured list shows them
        if (goods->IsOnSale(now)) shown.push_back(goods);
    }
    // Each column is built when it comes into view; its goods are the catalogue's, whose clearing takes
    // the list's rows first (OnCatalogueCleared).
    m_vecRows.assign(shown.size(), nullptr);
    // With five goods, first runs 0, 2, 4, and the last column is cut to one row because min(4 +
    // 2, 5) is 5.
    for (size_t first = 0; first < shown.size(); first += kRowsPerColumn) {
        const std::vector<const CashItemInfo*> column(
            shown.begin() + static_cast<std::ptrdiff_t>(first),
            shown.begin() + static_cast<std::ptrdiff_t>(std::min(first + kRowsPerColumn, shown.size())));
        // The first callback only creates the frames and the second gives them their goods. Both
        // run after this loop has moved on, so they hold copies of the column and its start, not
        // references.
        list->AddLazyPanelGroup(
            kColumnTag, static_cast<int>(first), 0,
            [count = column.size()] {
                std::vector<CFrameLayer*> frames;
                for (size_t i = 0; i < count; ++i) frames.push_back(CPanelCashShop::create());
                return frames;
            },
            [this, first, column](const std::vector<CFrameLayer*>& frames) {
                for (size_t i = 0; i < frames.size() && i < column.size(); ++i) {
                    auto* row = dynamic_cast<CPanelCashShop*>(frames[i]);
                    // A place already filled is left alone, which keeps one reference per place.
                    // In the column starting at 4, frame 1 belongs to place 5.
                    if (!row || first + i >= m_vecRows.size() || m_vecRows[first + i]) continue;
                    row->retain(); // the page's own reference, beside the column's
                    row->SetData(column[i]);
                    m_vecRows[first + i] = row;
                }
            });
    }
    list->UpdateList();
}

// ---- Installed by the floor list.
void InstallTabCashShopList() {
    // The shop window hands these page names to its tab controls as strings, so a page renamed
    // here must be renamed there too.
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
