/*
 * Holds the server's purchase counts and running time-limited purchases, and decides from them
 * whether goods may be bought. The login block replaces both containers through SerializeClient;
 * the two update readers then change one entry at a time. IsBuyCashShop tests a single unit with
 * level, guild and funds, while IsBuyLimit tests a number of units against sale window and limits
 * only. Both take the allowed count and interval from the catalogue goods, not from the stored
 * records, and a key without a record counts as never bought.
 */
#include "shop/CashShopSpecial.h"

#include <algorithm>
#include <climits>
#include <new>

#include "core/Ar.h"
#include "core/LogText.h"
#include "core/ServerClock.h"
#include "core/Singleton.h"
#include "data/LocalText.h"
#include "platform/core/clock.h"
#include "shell/SystemNotice.h"
#include "shop/CashShopMgr.h"
#include "shop/RetiredInstances.h"
#include "ui/WndAlert.h"
#include "world/LoginRecordBlocks.h"
#include "world/User2D.h"
#include "world/Wallet.h"

namespace {
// The smallest records: an empty key and the numbers.
constexpr unsigned kBuyLimitRecordBytes = 1 + 1 + 2 + 8;
constexpr unsigned kTimeLimitRecordBytes = 1 + 8;

void LimitNotice() {
    ShowSystemNotice(LocalText("더 이상 구매를 하실 수 없습니다."), {255, 255, 128}, 6, {0, 0, 0}, true, 3.0f, false);
}
} // namespace

CCashShopSpecial* CCashShopSpecial::m_pInstance = nullptr;

void BuyLimitInfo::SerializeClient(CAr& ar) {
    m_nLimitType = ar.GetByte();
    m_nBuyCount = ar.GetWord();
    m_nTime = ar.GetInt64();
}

// Reads its own key, unlike BuyLimitInfo, whose key the caller must take from the archive first.
void TimeLimitInfo::SerializeClient(CAr& ar) {
    m_strKey = ar.GetString();
    m_nExpiry = ar.GetInt64();
}

CCashShopSpecial* CCashShopSpecial::GetInstance() {
    return MakeSingleton(m_pInstance, &CCashShopSpecial::DestroyInstance,
                         [] { return new (std::nothrow) CCashShopSpecial; });
}

void CCashShopSpecial::DestroyInstance() {
    DeleteInstances(m_pInstance);
}

void CCashShopSpecial::ClearInstance() {
    RetireInstance(m_pInstance);
}

// Integer division drops the fraction: 1,999,999 microseconds give 1 second.
long long CCashShopSpecial::DeviceTime() {
    return plat::core::Clock::wallMicros() / 1000000;
}

void CCashShopSpecial::SerializeClient(CAr& ar) {
    m_mapBuyLimit.clear();
    m_vecTimeLimit.clear();
    const unsigned limits = ar.GetWord();
    for (unsigned i = 0; i < limits; ++i) {
        // The count comes from the archive, so it is checked against the bytes left before each
        // record: 65535 announced records with 11 bytes left stop at once. Records already read
        // stay in the map, and the window is not refreshed.
        if (ar.GetBytesLeft() < kBuyLimitRecordBytes) {
            CLogText::LogMobile(plat::core::kInfo, "cash shop: the buy limits hold %u of their %u records", i, limits);
            ar.RefuseRest();
            return;
        }
        const std::string key = ar.GetString();
        BuyLimitInfo info;
        info.SerializeClient(ar);
        // The check above covers only the smallest record; a longer key can still run out of bytes
        // here, and the partial record is then not stored.
        if (ar.IsShortRead()) return;
        m_mapBuyLimit.emplace(key, info); // a key that comes again keeps its first record
    }
    const unsigned times = ar.GetByte();
    for (unsigned i = 0; i < times; ++i) {
        if (ar.GetBytesLeft() < kTimeLimitRecordBytes) {
            CLogText::LogMobile(plat::core::kInfo, "cash shop: the time limits hold %u of their %u records", i, times);
            ar.RefuseRest();
            return;
        }
        TimeLimitInfo info;
        info.SerializeClient(ar);
        if (ar.IsShortRead()) return;
        m_vecTimeLimit.push_back(info);
    }
    if (ICashShopWindow* window = CCashShopMgr::GetWindow()) window->UpdatePanelAll();
}

void CCashShopSpecial::UpdateBuyLimit(CAr& ar) {
    const std::string key = ar.GetString();
    BuyLimitInfo info;
    info.SerializeClient(ar);
    // Tested before the map is touched, so a cut update leaves the old count in place.
    if (ar.IsShortRead()) {
        CLogText::LogMobile(plat::core::kInfo, "cash shop: a buy limit update is cut short");
        return;
    }
    // Overwrites an existing record, where the emplace in SerializeClient would keep it.
    m_mapBuyLimit[key] = info;
    if (ICashShopWindow* window = CCashShopMgr::GetWindow()) window->UpdatePanel(key);
}

void CCashShopSpecial::UpdateBuyTimeLimitItem(CAr& ar) {
    TimeLimitInfo info;
    info.SerializeClient(ar);
    if (ar.IsShortRead()) {
        CLogText::LogMobile(plat::core::kInfo, "cash shop: a time limit update is cut short");
        return;
    }
    // Changes the first entry of the key, the same one GetTimeLimitInfo finds, so the new expiry
    // takes effect even if the login block brought the key twice.
    for (TimeLimitInfo& held : m_vecTimeLimit) {
        if (held.m_strKey == info.m_strKey) {
            held.m_nExpiry = info.m_nExpiry;
            return;
        }
    }
    m_vecTimeLimit.push_back(info);
}

int CCashShopSpecial::GetLimitBuyCnt(const std::string& key) const {
    auto found = m_mapBuyLimit.find(key);
    return found == m_mapBuyLimit.end() ? 0 : found->second.m_nBuyCount;
}

int CCashShopSpecial::GetRemainBuyCnt(const std::string& key) const {
    CCashShopMgr* shop = CCashShopMgr::m_pInstance;
    const CashItemInfo* goods = shop && !key.empty() ? shop->GetCashItemInfo(key, "") : nullptr;
    if (!goods) return 0;
    // Held at 0 when the server counts more than the catalogue allows: limit 3 with 5 bought gives
    // 0, not -2.
    return std::max(0, goods->m_nLimitCount - GetLimitBuyCnt(key));
}

int CCashShopSpecial::GetRemainBuyLimitTime(const CashItemInfo* goods) const {
    if (!goods) return 0;
    auto found = m_mapBuyLimit.find(goods->m_strKey);
    // 0 also stands for goods whose count is used up, so it does not by itself mean that a free
    // purchase is open; IsBuyCashShop looks at the remaining count first.
    if (found == m_mapBuyLimit.end() || found->second.m_nBuyCount >= goods->m_nLimitCount) return 0;
    // With the last free purchase at 1000 and an interval of 600, a clock of 1200 leaves 400
    // seconds and a clock of 1700 gives -100.
    const long long left = found->second.m_nTime + goods->m_nFreeInterval - static_cast<long long>(client_t());
    return static_cast<int>(std::clamp<long long>(left, INT_MIN, INT_MAX));
}

long long CCashShopSpecial::GetTimeLimitInfo(const std::string& key) const {
    for (const TimeLimitInfo& info : m_vecTimeLimit)
        if (info.m_strKey == key) return info.m_nExpiry;
    // 0 means no entry; callers treat an expiry below 1 as nothing running.
    return 0;
}

// The result is false with or without the popup, so a caller can refuse and tell the player in one
// return statement.
bool CCashShopSpecial::CheckAlert(bool alert) {
    if (alert)
        CWndAlert::OpenWindow(LocalText("구입 조건이 되지 않아 구입할 수 없습니다."), 1, nullptr, 300, 144, false, true,
                              false, 0);
    return false;
}

bool CCashShopSpecial::IsBuyCashShop(const CashItemInfo* goods, bool alert) const {
    CUser2D* user = CUser2D::GetActiveUser();
    // Refuses without a popup even when alert is set.
    if (!goods || !user) return false;
    const long long now = static_cast<long long>(client_t());
    const int level = user->GetLevel();
    // Both level bounds are inclusive, and 0 switches a bound off: 10 to 20 admits levels 10 and
    // 20.
    if (goods->m_nLevelMin > 0 && goods->m_nLevelMin > level) return CheckAlert(alert);
    if (goods->m_nLevelMax > 0 && level > goods->m_nLevelMax) return CheckAlert(alert);
    if (!goods->IsOnSale(now)) return CheckAlert(alert);
    if (goods->m_nGuildLevel > 0 && (user->GetGuildId() == 0 || user->GetGuildLevel() < goods->m_nGuildLevel))
        return CheckAlert(alert);
    if (goods->m_nLimitType == 7) {
        if (!goods->m_bItemFlag[0]) return CheckAlert(alert);
        const long long expiry = GetTimeLimitInfo(goods->m_strKey);
        // The second of expiry itself still refuses: an expiry of 500 blocks at 500 and opens at
        // 501.
        if (expiry >= 1 && expiry >= DeviceTime()) return CheckAlert(alert);
    } else if (goods->m_nLimitType > 0) {
        const int remain = GetRemainBuyCnt(goods->m_strKey);
        // Free goods with purchases remaining are settled here, by the interval alone. Once none
        // remain they are not refused but go on to the price check below.
        if (goods->m_nLimitType == 6) {
            if (remain > 0) {
                if (GetRemainBuyLimitTime(goods) > 0) return CheckAlert(alert);
                return true; // the free purchase: nothing to pay
            }
        } else if (remain < 1) {
            return CheckAlert(alert);
        }
    }
    // Funds are tested only with alert set. A silent call can therefore return true although the
    // wallet is short.
    if (!alert || goods->m_nPriceType == CashItemInfo::PRICE_MONEY) return true;
    const float sale = goods->GetSalePrice();
    // Converting a float outside the int range is undefined, so the range is tested first. A
    // negative price, one of 2e9 or more, or a NaN, which fails both comparisons, becomes INT_MAX.
    const int amount = sale >= 0 && sale < 2e9f ? static_cast<int>(sale) : INT_MAX;
    return CheckFunds(goods->m_nPriceType, amount, true);
}

bool CCashShopSpecial::CheckFunds(int priceKind, int amount, bool sapphire) {
    CWallet* wallet = CWallet::GetInstance();
    if (!wallet) return false;
    switch (priceKind) {
    case CashItemInfo::PRICE_RUBY: return wallet->CheckCash(0, amount, true, 0);
    // Without the sapphire flag this passes before the wallet is asked, so no shortage popup can
    // appear.
    case CashItemInfo::PRICE_SAPPHIRE: return !sapphire || wallet->CheckSapphire(amount, true);
    case CashItemInfo::PRICE_GOLD: return wallet->CheckGold(amount, true);
    case CashItemInfo::PRICE_MILEAGE: return wallet->CheckMileage(amount, true);
    case CashItemInfo::PRICE_TIER: return wallet->CheckTierValue(amount, true);
    default: return true;
    }
}

bool CCashShopSpecial::IsBuyLimit(const std::string& key, int count, bool alert) const {
    CCashShopMgr* shop = CCashShopMgr::m_pInstance;
    const CashItemInfo* goods = shop && !key.empty() ? shop->GetCashItemInfo(key, "") : nullptr;
    // This refusal and those for the sale window and type 7 give no notice; LimitNotice is reached
    // only from the count and interval tests at the end.
    if (!goods) return false;
    const long long now = static_cast<long long>(client_t());
    if (!goods->IsOnSale(now)) return false;
    if (goods->m_nLimitType == 0) return true;
    if (goods->m_nLimitType == 7) {
        if (!goods->m_bItemFlag[0]) return false;
        const long long expiry = GetTimeLimitInfo(key);
        // The exact opposite of the refusal in IsBuyCashShop; the two must change together.
        return expiry < 1 || expiry < DeviceTime();
    }
    auto found = m_mapBuyLimit.find(key);
    // Held as long long so that adding count cannot overflow an int. With a limit of 5 and 3
    // bought, 2 more pass and 3 do not.
    const long long bought = found == m_mapBuyLimit.end() ? 0 : found->second.m_nBuyCount;
    bool allowed = goods->m_nLimitCount >= bought + count;
    // Only goods with a record have an interval to wait out. It ends at equality: 1000 + 600 is
    // open at 1600, just when GetRemainBuyLimitTime reaches 0.
    if (allowed && found != m_mapBuyLimit.end() && goods->m_nLimitType == 6)
        allowed = found->second.m_nTime + goods->m_nFreeInterval <= now;
    if (!allowed && alert) LimitNotice();
    return allowed;
}

// ---- Installed by the floor list.
void InstallCashShopSpecial() {
    // The login record's buy-limit block; a refused count stops the record there.
    SetLoginBlockReader(ELoginBlock::kCashShopSpecial, [](CAr& ar) {
        CCashShopSpecial* special = CCashShopSpecial::GetInstance();
        if (!special) return false;
        special->SerializeClient(ar);
        // SerializeClient returns nothing, so the archive's short-read state carries the failure
        // to the login reader.
        return !ar.IsShortRead();
    });
}
