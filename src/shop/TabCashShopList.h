#pragma once
#include <string>
#include <vector>

#include "ui/FrameLayer.h"

class CPanelCashShop;

// A list page of the cash shop window (frame 1097): the goods of one catalogue category, in catalogue
// order, as goods rows two to a column in a horizontally scrolling list (1423). Featured goods and goods
// outside their sale window are left out. Eight page classes, one per tab, differ only in the category.
class CTabCashShopList : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CTabCashShopList)
public:
    static constexpr int kFrameId = 1097;
    static constexpr int kList = 1423;
    static constexpr int kRowsPerColumn = 2;
    static constexpr int kColumnTag = 1000;

    CTabCashShopList() = default;
    explicit CTabCashShopList(int category) : m_nCategory(category) {}
    ~CTabCashShopList() override;
    int GetFrameId() const override { return kFrameId; }

    virtual void UpdatePanel(const std::string& key);
    virtual void UpdatePanelAll();
    virtual void SetList();
    // Forgets the rows (the catalogue they show is gone).
    void ClearRows();
    int GetCategory() const { return m_nCategory; }
    // Every goods row in list order; columns the list had not built yet (it builds those that come
    // into view) are built now.
    std::vector<CPanelCashShop*> GetRows();

private:
    void ReleaseBuiltRows();

    int m_nCategory = 0;
    std::vector<CPanelCashShop*> m_vecRows; // by place in the list, null until built; one reference each
};

#define CASH_SHOP_PAGE_DECLARE(cls)                                                                                    \
    class cls : public CTabCashShopList {                                                                              \
        FRAME_INSTANCE_DECLARE(cls)                                                                                    \
    public:                                                                                                            \
        cls();                                                                                                         \
        ~cls() override;                                                                                               \
    };
CASH_SHOP_PAGE_DECLARE(CTabCashShopListPackage)
CASH_SHOP_PAGE_DECLARE(CTabCashShopListMoney)
CASH_SHOP_PAGE_DECLARE(CTabCashShopListEquip)
CASH_SHOP_PAGE_DECLARE(CTabCashShopListPet)
CASH_SHOP_PAGE_DECLARE(CTabCashShopListUpgrade)
CASH_SHOP_PAGE_DECLARE(CTabCashShopListGeneral)
CASH_SHOP_PAGE_DECLARE(CTabCashShopListTier)
CASH_SHOP_PAGE_DECLARE(CTabCashShopListMileage)
