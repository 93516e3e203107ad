#pragma once
#include <string>
#include <vector>

// The cash shop. So far what the login and certification requests read of it: the product type and the
// market id (both 1 until the platform sets them at launch); and the store's prices of the products.
class CCashShopMgr {
public:
    static CCashShopMgr* GetInstance();
    static void DestroyInstance();

    // One store price of a product, as the store reported it.
    struct RePriceData {
        int m_nValue = 0;
        std::string m_strPrice;
        std::string m_strProductId;
    };
    void PushRePriceData(const std::string& productId, const std::string& price, int value);
    // The price text of the first record of that product; "" when none came.
    std::string getRePrice(const std::string& productId) const;
    // The store prices have all arrived.
    void SetRePrice() { m_bRePrice = true; }
    bool IsRePrice() const { return m_bRePrice; }
    // Forgets the store prices: the next login asks the store again.
    void ClearRePrice();

    int m_nProductType = 1;
    int m_nMarketId = 1;
    std::vector<RePriceData> m_vecRePrice;
    bool m_bRePrice = false;

    static CCashShopMgr* m_pInstance;

private:
    CCashShopMgr() = default;
};

extern CCashShopMgr* CCashShopMgrInstance;
