#include "shop/CashShopMgr.h"

#include <new>

#include "core/DestroyInstance.h"
#include "edition/CashShopLink.h"
#include "net/StoreKind.h"
#include "shop/NetMsgCashShop.h"

CCashShopMgr* CCashShopMgr::m_pInstance = nullptr;
CCashShopMgr* CCashShopMgrInstance = nullptr;

CCashShopMgr* CCashShopMgr::GetInstance() {
    if (!m_pInstance) {
        m_pInstance = CCashShopMgrInstance = new (std::nothrow) CCashShopMgr;
        AddDestroyInstance(&CCashShopMgr::DestroyInstance);
    }
    return m_pInstance;
}

void CCashShopMgr::DestroyInstance() {
    delete m_pInstance;
    m_pInstance = CCashShopMgrInstance = nullptr;
}

void CCashShopMgr::PushRePriceData(const std::string& productId, const std::string& price, int value) {
    m_vecRePrice.push_back({value, price, productId});
}

std::string CCashShopMgr::getRePrice(const std::string& productId) const {
    for (const RePriceData& data : m_vecRePrice)
        if (data.m_strProductId == productId) return data.m_strPrice;
    return "";
}

void CCashShopMgr::ClearRePrice() {
    m_vecRePrice.clear();
    m_bRePrice = false;
}

namespace {

// The login requests report the shop's store (the manager is made on first ask).
SStoreKind StoreKind() {
    CCashShopMgr* shop = CCashShopMgr::GetInstance();
    if (!shop) return {};
    return {shop->m_nMarketId, shop->m_nProductType};
}

struct CStoreKindRegistrar {
    CStoreKindRegistrar() { SetStoreKindHook(&StoreKind); }
} s_storeKindRegistrar;

} // namespace

namespace {
// The SDK bridges' news for the cash shop: the store's product type changes only a shop that exists;
// the prices make the shop on first use, as they always did.
struct CCashShopLinkImpl final : ICashShopLink {
    void SetProductType(int type) override {
        if (CCashShopMgr* shop = CCashShopMgr::m_pInstance) shop->m_nProductType = type;
    }
    void PushRePriceData(const std::string& productId, const std::string& price, int value) override {
        CCashShopMgr::GetInstance()->PushRePriceData(productId, price, value);
    }
    void SetRePrice() override { CCashShopMgr::GetInstance()->SetRePrice(); }
    void SendCashShopVerification(const std::string& productId, const std::string& purchaseData) override {
        CNetMsgCashShop::GetInstance()->SendCashShopVerification(productId, purchaseData);
    }
};

const struct CCashShopLinkRegistrar {
    CCashShopLinkRegistrar() {
        static CCashShopLinkImpl link;
        SetCashShopLink(&link);
    }
} s_cashShopLinkRegistrar;
} // namespace
