/*
 * Reads the catalogue pages, files each record into lists and answers lookups on them. A first
 * page empties the catalogue, continuation pages add to it, and the one flagged last makes the
 * open window rebuild its rows. The complete list owns the records while the other lists and the
 * window point into them, so emptying has to tell the window before deleting. Store prices are
 * kept apart from the catalogue and outlive its clearing. The installer at the end connects the
 * login requests and the SDK bridges to the manager.
 */
#include "shop/CashShopMgr.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <new>

#include "core/Ar.h"
#include "core/LogText.h"
#include "core/Registered.h"
#include "core/Singleton.h"
#include "core/StringUtil.h"
#include "edition/CashShopLink.h"
#include "net/StoreKind.h"
#include "shell/Config.h"
#include "shop/NetMsgCashShop.h"
#include "shop/RetiredInstances.h"

CCashShopMgr* CCashShopMgr::m_pInstance = nullptr;
CCashShopMgr* CCashShopMgrInstance = nullptr;
// Provides s_pWindow, used below; null means no window is open, so it is tested before each call.
IMPLEMENT_REGISTERED_SLOT_GETTER(ICashShopWindow*, s_pWindow, CCashShopMgr::SetWindow, CCashShopMgr::GetWindow)

void CashItemInfo::SerializeClient(CAr& ar) {
    // The reads follow the wire order, so moving or dropping one shifts all the fields after it. A
    // change of layout also changes kMinBytes: 73 bytes of fixed fields plus one for each of the
    // five empty strings make 78.
    m_strKey = ar.GetString();
    m_nCategory = ar.GetByte();
    m_strProductId = ar.GetString();
    m_strName = ar.GetString();
    m_strDesc = ar.GetString();
    m_strDetail = ar.GetString();
    m_nPriceType = ar.GetByte();
    m_fPrice = ar.GetFloat();
    // Made from the full price; the discount, read further down, is not in this text.
    m_strPrice = Round(m_fPrice);
    m_nIcon = ar.GetWord();
    m_bBadge1 = ar.GetBool();
    m_bBadge2 = ar.GetBool();
    for (int i = 0; i < kGoodsSlots; ++i) {
        m_nItemIndex[i] = ar.GetWord();
        m_nItemCount[i] = ar.GetWord();
        m_bItemFlag[i] = ar.GetBool();
    }
    m_nShowItem = ar.GetWord();
    m_nShowCount = ar.GetWord();
    m_bSpare = ar.GetBool();
    for (int& value : m_nValue) value = ar.GetInt();
    m_nLevelMin = ar.GetByte();
    m_nLevelMax = ar.GetWord();
    m_nLimitType = ar.GetByte();
    m_nLimitCount = ar.GetByte();
    m_nSaleStart = ar.GetInt64();
    m_nSaleEnd = ar.GetInt64();
    m_nFreeInterval = ar.GetByte();
    m_bBadge3 = ar.GetBool();
    m_nDiscount = ar.GetByte();
    m_bFix = ar.GetBool();
    m_bQuantity = ar.GetBool();
    m_nGuildLevel = ar.GetByte();
}

// The discount is a percentage: 25 on a price of 20 gives 20 - 20 * 25 / 100 = 15.
float CashItemInfo::GetSalePrice() const {
    if (m_nDiscount <= 0) return m_fPrice;
    return m_fPrice - m_fPrice * static_cast<float>(m_nDiscount) / 100.0f;
}

// The upper bound of 1.8e19 lies just under 2^64, so the casts to unsigned long long stay defined.
std::string CashItemInfo::Round(float value) {
    // A price the server cannot mean (negative, not a number, beyond any wallet) shows as 0 rather
    // than through a conversion with no defined result.
    if (!(value >= 0.0f) || !std::isfinite(value) || value >= 1.8e19f) return "0";
    // Leaving here also bounds the product below: under 1e15, value * 100 stays near 1e17 at most
    // and fits a long long.
    if (value >= 1e15f) return NumberToComma(static_cast<unsigned long long>(value)); // no cents left
    const long long cents = static_cast<long long>(value * 100.0f) % 100;
    // Less than a full cent counts as whole: 5.001 shows as "5".
    if (cents == 0) return NumberToComma(static_cast<unsigned long long>(value));
    const long long whole = static_cast<long long>(value);
    const float fraction = value - static_cast<float>(whole);
    // The 0.0025 lifts fractions that a float stores slightly low. For 12.99 the fraction is about
    // 0.9899998, which becomes 9924 ten-thousandths; 12.9924 then prints as "12.99".
    const long long tenThousandths = static_cast<long long>((static_cast<double>(fraction) + 0.0025) * 10000.0);
    char text[48];
    std::snprintf(text, sizeof text, "%.2f",
                  static_cast<double>(whole) + static_cast<double>(tenThousandths) / 10000.0);
    return text;
}

CCashShopMgr* CCashShopMgr::GetInstance() {
    if (!m_pInstance)
        CCashShopMgrInstance =
            MakeSingleton(m_pInstance, &CCashShopMgr::DestroyInstance, [] { return new (std::nothrow) CCashShopMgr; });
    return m_pInstance;
}

void CCashShopMgr::DestroyInstance() {
    DeleteInstances(m_pInstance);
    CCashShopMgrInstance = nullptr;
}

void CCashShopMgr::ClearInstance() {
    // The records stay until teardown: rows that still point into them read what they showed.
    RetireInstance(m_pInstance);
    CCashShopMgrInstance = nullptr;
}

CCashShopMgr::~CCashShopMgr() {
    ClearData();
}

void CCashShopMgr::SerializeClient(CAr& ar, bool first) {
    // Done before the count is read, so a first page with no records still empties the catalogue.
    if (first) ClearData();
    const unsigned count = ar.GetByte();
    for (unsigned i = 0; i < count; ++i) {
        // A count the bytes left cannot hold is cut there, before records of zeros are filed.
        if (ar.GetBytesLeft() < CashItemInfo::kMinBytes) {
            CLogText::LogMobile(plat::core::kInfo, "cash shop: the catalogue page holds %u of its %u records", i,
                                count);
            ar.RefuseRest();
            return;
        }
        // Held until filed: an armed archive throws out of a record cut short.
        std::unique_ptr<CashItemInfo> info(new (std::nothrow) CashItemInfo);
        if (!info) return;
        info->SerializeClient(ar);
        // The cut record is freed on return, while those filed before it stay in the catalogue.
        if (ar.IsShortRead()) {
            CLogText::LogMobile(plat::core::kInfo, "cash shop: record %u of the catalogue page is cut short", i);
            return;
        }
        // Ownership passes to m_vecAllList here; ClearData deletes the record later.
        PushData(info.release());
    }
    // A first page carries no last-page flag, so it neither marks the catalogue as received nor
    // rebuilds the window.
    if (first) return;
    const bool last = ar.GetBool();
    if (ar.IsShortRead()) {
        CLogText::LogMobile(plat::core::kInfo, "cash shop: the catalogue page has no last-page flag");
        return;
    }
    m_bReceived = true;
    // Earlier pages are filed silently, so the window builds its rows once, from the whole
    // catalogue.
    if (last && s_pWindow) s_pWindow->SetList();
}

// One record can sit in four lists at once; only m_vecAllList owns it, so never delete through the
// others.
void CCashShopMgr::PushData(CashItemInfo* info) {
    if (!info) return;
    m_vecAllList.push_back(info);
    if (info->m_nPriceType == CashItemInfo::PRICE_MONEY) m_vecMoneyList.push_back(info);
    if (info->m_bFix) m_vecFixList.push_back(info);
    CCashType* type = GetData(info->m_nCategory);
    if (!type) {
        // A category is made by its first record, which leaves the categories in order of first
        // appearance.
        type = new CCashType;
        type->m_nType = info->m_nCategory;
        m_vecTypeList.push_back(type);
    }
    type->m_vecList.push_back(info);
}

void CCashShopMgr::ClearData() {
    // The window lets go of its rows first: they point into the records deleted here.
    if (s_pWindow && !m_vecAllList.empty()) s_pWindow->OnCatalogueCleared();
    for (CashItemInfo* info : m_vecAllList) delete info;
    for (CCashType* type : m_vecTypeList) delete type;
    m_vecAllList.clear();
    m_vecMoneyList.clear();
    m_vecTypeList.clear();
    m_vecFixList.clear();
    m_bReceived = false;
}

CCashType* CCashShopMgr::GetData(int category) {
    for (CCashType* type : m_vecTypeList)
        if (type->m_nType == category) return type;
    return nullptr;
}

// Both tests run on each record in turn, so an earlier record matching the product id wins over a
// later one matching the key. Pass an empty string to search by the other alone.
CashItemInfo* CCashShopMgr::GetCashItemInfo(const std::string& key, const std::string& productId) const {
    for (CashItemInfo* info : m_vecAllList) {
        if (!key.empty() && info->m_strKey == key) return info;
        if (!productId.empty() && info->m_strProductId == productId) return info;
    }
    return nullptr;
}

int CCashShopMgr::GetRubyCoin(const std::string& productId) const {
    // The price is cut to whole coins, 4.99 giving 4. The 2e9 bound keeps the cast within int, and
    // a price that is not a number fails the comparison and gives 0.
    for (const CashItemInfo* info : m_vecMoneyList)
        if (info->m_strProductId == productId)
            return info->m_fPrice >= 0 && info->m_fPrice < 2e9f ? static_cast<int>(info->m_fPrice) : 0;
    return 0;
}

// Looks through real-money goods alone, so a product priced in another currency gives "".
std::string CCashShopMgr::GetPriceString(const std::string& productId) const {
    for (const CashItemInfo* info : m_vecMoneyList)
        if (info->m_strProductId == productId) return info->m_strPrice;
    return "";
}

void CCashShopMgr::PushRePriceData(const std::string& productId, const std::string& price, int value) {
    // Appended without looking for an earlier entry: getRePrice returns the first match, so a
    // product reported twice keeps its first price until the list is cleared.
    m_vecRePrice.push_back({value, price, productId});
}

std::string CCashShopMgr::getRePrice(const std::string& productId) const {
    if (productId.empty()) return "";
    for (const RePriceData& data : m_vecRePrice)
        if (data.m_strProductId == productId) return data.m_strPrice;
    return "";
}

void CCashShopMgr::ClearRePrice() {
    m_vecRePrice.clear();
}

void CCashShopMgr::RePrice() {
    if (CConfig::GetInstance()->m_eIPTarget == IP_TARGET_VORN) m_vecRePrice.clear();
}

namespace {

// The login requests report the shop's store (the manager is made on first ask).
SStoreKind StoreKind() {
    CCashShopMgr* shop = CCashShopMgr::GetInstance();
    if (!shop) return {};
    // Filled by position: market id first, then product type.
    return {shop->m_nMarketId, shop->m_nProductType};
}

} // namespace

namespace {
// The SDK bridges' news for the cash shop, which each makes on first use: a product type the store
// reports before anything asked for the shop is kept for it.
struct CCashShopLinkImpl final : ICashShopLink {
    void SetProductType(int type) override {
        if (CCashShopMgr* shop = CCashShopMgr::GetInstance()) shop->m_nProductType = type;
    }
    void PushRePriceData(const std::string& productId, const std::string& price, int value) override {
        CCashShopMgr::GetInstance()->PushRePriceData(productId, price, value);
    }
    void SetRePrice() override { CCashShopMgr::GetInstance()->SetRePrice(); }
    void SendCashShopVerification(const std::string& productId, const std::string& purchaseData) override {
        CNetMsgCashShop::GetInstance()->SendCashShopVerification(productId, purchaseData);
    }
};

} // namespace

// ---- Installed by the floor list.
void InstallCashShopMgr() {
    SetStoreKindHook(&StoreKind);
    {
        // Static because the link is registered by address and has to outlive this call.
        static CCashShopLinkImpl link;
        SetCashShopLink(&link);
    }
}
