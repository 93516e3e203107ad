#pragma once

// The cash shop's client state. So far what start-up and the return to the server list ask of it:
// the store's market id (1 unless the platform names one at start-up), the product type, and the
// clearing of the cached shop data.
class CCashShopMgr {
public:
    // Created on first use and registered with the teardown registry.
    static CCashShopMgr* GetInstance();
    static void DestroyInstance();

    void ClearData() { ++m_nClearDataCount; }
    void ClearRePrice() { ++m_nClearRePriceCount; }

    int m_nMarketId = 1;
    int m_nProductType = 1;
    int m_nClearDataCount = 0;
    int m_nClearRePriceCount = 0;

private:
    CCashShopMgr() = default;

    static CCashShopMgr* m_pInstance;
};
