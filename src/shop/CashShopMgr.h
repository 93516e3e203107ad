#pragma once

// The cash shop. So far what the login and certification requests read of it: the product type and the
// market id (both 1 until the platform sets them at launch).
class CCashShopMgr {
public:
    static CCashShopMgr* GetInstance();
    static void DestroyInstance();

    int m_nProductType = 1;
    int m_nMarketId = 1;

    static CCashShopMgr* m_pInstance;

private:
    CCashShopMgr() = default;
};

extern CCashShopMgr* CCashShopMgrInstance;
