/*
 * Sends the cash shop's requests and turns the server's answers into calls on the shop, package,
 * draw result and store SDK objects. A catalogue request carries the key of the catalogue held,
 * and the answer is read or dropped by comparing keys. A store purchase takes two handlers: 2053
 * hands the product to the SDK, and 1943 later settles the product info under its key. Fields are
 * read in wire order, and a handler that tests IsShortRead does so before it changes anything.
 */
#include "shop/NetMsgCashShop.h"

#include <algorithm>

#include "core/Ar.h"
#include "core/LogText.h"
#include "data/LocalText.h"
#include "edition/TargetSDK.h"
#include "itemwindows/ItemPopups.h"
#include "net/NetChatting.h"
#include "net/NetGameBase.h"
#include "shell/Config.h"
#include "shell/SystemNotice.h"
#include "shop/CashShopMgr.h"
#include "shop/CashShopSpecial.h"
#include "shop/PackageCashItemMgr.h"
#include "world/User2D.h"

namespace {
CNetMsgCashShop s_handler;

// Falls back to 0 while no shop manager exists, so a request can still be built; the value is
// narrowed to the single byte the messages carry.
unsigned char ProductType() {
    CCashShopMgr* shop = CCashShopMgr::GetInstance();
    return static_cast<unsigned char>(shop ? shop->m_nProductType : 0);
}

bool IsVorn() {
    return CConfig::GetInstance()->m_eIPTarget == IP_TARGET_VORN;
}

// A null object counts as no player, which lets the package handlers test it before they read the
// body.
bool IsPlayer(const CObj2D* obj) {
    return obj && obj->GetClassType() == OBJTYPE_USER;
}

void ShopNotice(const char* key) {
    ShowSystemNotice(LocalText(key), {255, 255, 128}, 6, {0, 0, 0}, true, 3.0f, false);
}

// One entry of a draw's results: i32 item index, i32 value, bool.
constexpr unsigned kDrawEntryBytes = 9;
} // namespace

CNetMsgCashShop* CNetMsgCashShop::GetInstance() {
    return &s_handler;
}

void CNetMsgCashShop::AddMessage() {
    static const CNetGameBase::HandlerRow<CNetMsgCashShop> kTable[] = {
        {2048, &CNetMsgCashShop::OnCashShopInfo},         {2054, &CNetMsgCashShop::OnCashShopReLoad},
        {2052, &CNetMsgCashShop::OnCashItemResult},       {2050, &CNetMsgCashShop::OnAddCashItemResult},
        {2053, &CNetMsgCashShop::OnAddCashShopProoduct},  {1944, &CNetMsgCashShop::OnCashItemBuyLimitUpdate},
        {1945, &CNetMsgCashShop::OnCashItemBuyLimitInfo}, {1943, &CNetMsgCashShop::OnCashShopVerification},
        {1929, &CNetMsgCashShop::OnPackageCashItem},      {1930, &CNetMsgCashShop::OnDeletePackageCashItem},
        {2918, &CNetMsgCashShop::OnBuyTimeLimitItem},
    };
    CNetGameBase::SetHandlers(this, kTable);
}

// A change of race resets the key to 0, so the request no longer names the catalogue loaded for
// the former race. Without an active user the race and key stay as they were.
void CNetMsgCashShop::SendCashShopInfo() {
    if (CUser2D* user = CUser2D::GetActiveUser(); user && user->GetRace() != m_nRace) {
        m_nRace = user->GetRace();
        m_nKey = 0;
    }
    SendRequest(GetNetManager(), 2048, m_nKey, ProductType());
}

// Nothing is sent unless IsBuyCashShop accepts the goods. The count is clamped before it is
// narrowed to 16 bits: 70000 goes out as 65535 and -1 as 0, where a bare cast would wrap them to
// 4464 and 65535.
void CNetMsgCashShop::SendAddCashItem(const CashItemInfo* goods, int count) {
    if (!goods) return;
    CCashShopSpecial* special = CCashShopSpecial::GetInstance();
    if (!special || !special->IsBuyCashShop(goods, true)) return;
    SendRequest(GetNetManager(), 2049, goods->m_strKey, int32_t{0}, "", ProductType(),
                static_cast<unsigned short>(std::clamp(count, 0, 0xFFFF)));
}

// 1943 out: string product id | string purchase data | u8 the cash shop's product type
void CNetMsgCashShop::SendCashShopVerification(const std::string& productId, const std::string& purchaseData) {
    SendRequest(GetNetManager(), 1943, productId, purchaseData, ProductType());
}

void CNetMsgCashShop::OnCashShopInfo(CAr& ar, CObj2D*) {
    const int key = ar.GetInt();
    const bool first = ar.GetBool();
    if (ar.IsShortRead()) return;
    // The catalogue held is the server's current one: its first page is not read again.
    if (key == m_nKey && first) return;
    // Later pages carry the same key with the first flag false, so they pass the test above. With
    // key 7 held, a first page of 7 is dropped, a following page of 7 is read, and a page of 8 is
    // read and replaces the key.
    m_nKey = key;
    if (CCashShopMgr* shop = CCashShopMgr::GetInstance()) shop->SerializeClient(ar, first);
}

// Also called by the chatting connection's forward with a null object, so the object must stay
// unused here. With the shop window closed nothing is requested.
void CNetMsgCashShop::OnCashShopReLoad(CAr&, CObj2D*) {
    if (CCashShopMgr::GetWindow()) SendCashShopInfo();
}

void CNetMsgCashShop::OnAddCashItemResult(CAr& ar, CObj2D*) {
    // The string is read only to reach the result byte behind it.
    ar.GetString();
    const int result = ar.GetByte();
    if (ar.IsShortRead()) return;
    if (result == 1)
        ShopNotice("아이템 판매기간이 종료되어서 구입할 수 없습니다");
    else if (result == 2)
        ShopNotice("해당 상품을 구입할 수 있는 레벨이 아닙니다.");
}

void CNetMsgCashShop::OnAddCashShopProoduct(CAr& ar, CObj2D* obj) {
    if (!obj || !obj->IsActiveObj()) return;
    const std::string productId = ar.GetString();
    const std::string payload = ar.GetString();
    if (ar.IsShortRead()) {
        CLogText::LogMobile(plat::core::kInfo, "cash shop: a store product is cut short");
        return;
    }
    CTargetSDK* sdk = CTargetSDK::GetInstance();
    // Both texts must pass their length limits before either tracking or the purchase starts.
    if (!sdk || !CTargetSDK::IsSdkText(productId, kMaxProductIdBytes, "the store product id (2053)") ||
        !CTargetSDK::IsSdkText(payload, kMaxPayloadBytes, "the store product's payload (2053)"))
        return;
    if (IsVorn() && productId == "a") sdk->SendTracking("Tap Buy Ruby", 0);
    sdk->SendPurchase(productId, payload);
}

void CNetMsgCashShop::OnCashItemBuyLimitUpdate(CAr& ar, CObj2D*) {
    // The reader is passed on whole; UpdateBuyLimit does the parsing.
    if (CCashShopSpecial* special = CCashShopSpecial::GetInstance()) special->UpdateBuyLimit(ar);
}

void CNetMsgCashShop::OnCashItemBuyLimitInfo(CAr& ar, CObj2D*) {
    if (CCashShopSpecial* special = CCashShopSpecial::GetInstance()) special->SerializeClient(ar);
}

void CNetMsgCashShop::OnBuyTimeLimitItem(CAr& ar, CObj2D*) {
    if (CCashShopSpecial* special = CCashShopSpecial::GetInstance()) special->UpdateBuyTimeLimitItem(ar);
}

void CNetMsgCashShop::OnCashShopVerification(CAr& ar, CObj2D*) {
    const int result = ar.GetInt();
    const std::string key = ar.GetString();
    if (result == 1) ar.GetString(); // not used
    if (ar.IsShortRead()) {
        CLogText::LogMobile(plat::core::kInfo, "cash shop: a verification result is cut short");
        return;
    }
    CTargetSDK* sdk = CTargetSDK::GetInstance();
    if (!sdk || !CTargetSDK::IsSdkText(key, kMaxProductIdBytes, "the purchase key of a store verification (1943)"))
        return;
    // Results 0 and -2 drop the product info without tracking; a result other than 1, 0 or -2
    // leaves it in place.
    if (result == 1) {
        if (!IsVorn()) return;
        sdk->SendTracking("Payment Success", 0);
        sdk->SendAdjustEvent("Adjust Purchase");
        sdk->PopProductInfo(key);
    } else if (result == 0 || result == -2) {
        sdk->PopProductInfo(key);
    }
}

void CNetMsgCashShop::OnCashItemResult(CAr& ar, CObj2D*) {
    const unsigned count = ar.GetByte();
    CFrameLayer::DeleteFrame("CWndCashShopPopup");
    CWndItemSelectResultWindow* window = CWndItemSelectResultWindow::OpenAnew();
    for (unsigned i = 0; i < count; ++i) {
        // An entry is read only when its 9 bytes are all there. With a count of 3 and 20 bytes
        // left, two entries use 18, the third is refused, and the animation below plays with the
        // two cards already set.
        if (ar.GetBytesLeft() < kDrawEntryBytes) {
            CLogText::LogMobile(plat::core::kInfo, "cash draw: the result list is cut short after %u of %u entries", i,
                                count);
            ar.RefuseRest();
            break;
        }
        const int index = ar.GetInt();
        const int value = ar.GetInt();
        // Read only to step over it, so that the next entry starts at its own first byte.
        ar.GetBool();
        // The show has room for 11 cards: a twelfth entry stops the reading and nothing plays.
        if (i == static_cast<unsigned>(kDrawResults)) {
            CLogText::LogMobile(plat::core::kInfo,
                                "cash draw: %u results are more than the show's %d; nothing is shown", count,
                                kDrawResults);
            return;
        }
        if (window) window->SetUi(index, value, static_cast<int>(i));
    }
    if (window) window->PlayResultAni();
}

void CNetMsgCashShop::OnPackageCashItem(CAr& ar, CObj2D* obj) {
    if (!IsPlayer(obj)) return;
    const int id = ar.GetInt();
    const long long expiry = ar.GetInt64();
    const bool flag1 = ar.GetBool();
    const bool flag2 = ar.GetBool();
    const unsigned long bits = ar.GetDWord();
    if (ar.IsShortRead()) return;
    if (CPackageCashItemMgr* packages = CPackageCashItemMgr::GetInstance())
        packages->SetDataPackageCashItem(id, expiry, flag1, flag2, bits, false);
}

// Shares SetDataPackageCashItem with the handler above; the last argument, true here, marks the
// removal, and only the id comes from the message.
void CNetMsgCashShop::OnDeletePackageCashItem(CAr& ar, CObj2D* obj) {
    if (!IsPlayer(obj)) return;
    const int id = ar.GetInt();
    if (ar.IsShortRead()) return;
    if (CPackageCashItemMgr* packages = CPackageCashItemMgr::GetInstance())
        packages->SetDataPackageCashItem(id, 0, false, false, 0, true);
}

// Text search, not a JSON parser: takes what lies between the first colon after the key and the
// next comma, then strips spaces and quotes. From {"a": "x y", "b":1} the key a gives xy. A value
// with no comma after it returns false, and value is written only on success.
bool CNetMsgCashShop::JsonParsingStr(std::string json, const std::string& key, std::string& value) {
    if (json.empty()) return false;
    const size_t at = json.find(key);
    // The empty test above keeps the unsigned size() - 1 from wrapping. At least two characters
    // must follow the key.
    if (at == std::string::npos || at + key.size() >= json.size() - 1) return false;
    json = json.substr(at + key.size());
    if (json.empty()) return false;
    // The search skips one character, the closing quote after a key passed without quotes. A key
    // passed with its quotes would have its own colon skipped.
    const size_t colon = json.find(':', 1);
    if (colon == std::string::npos) return false;
    json = json.substr(colon + 1);
    const size_t comma = json.find(',');
    if (comma == std::string::npos) return false;
    json = json.substr(0, comma);
    json.erase(std::remove(json.begin(), json.end(), ' '), json.end());
    json.erase(std::remove(json.begin(), json.end(), '"'), json.end());
    value = json;
    return true;
}

// ---- Installed by the floor list.
void InstallNetMsgCashShop() {
    // Bound to the game connection by AddNetMsgHandler, in its place among the feature handlers.
    InstallNetMsgHandler<CNetMsgCashShop>(170);
    // The announcements the chatting connection passes on to this feature.
    SetChattingForwards({
        {2054, [](CAr& ar) { CNetMsgCashShop::GetInstance()->OnCashShopReLoad(ar, nullptr); }},
    });
}
