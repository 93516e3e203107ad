#pragma once
#include <map>
#include <string>
#include <vector>

class CAr;
struct CashItemInfo;

// The server's count of one goods' purchases: u8 limit type (stored only) | u16 bought count |
// i64 time of the last free purchase (seconds since the epoch).
struct BuyLimitInfo {
    int m_nLimitType = 0;
    int m_nBuyCount = 0;
    long long m_nTime = 0;
    void SerializeClient(CAr& ar);
};

// One running time-limited purchase: str key | i64 expiry (seconds since the epoch, device clock).
struct TimeLimitInfo {
    std::string m_strKey;
    long long m_nExpiry = 0;
    void SerializeClient(CAr& ar);
};

// The cash shop's buy limits as the server counts them, and the test of whether one unit of goods may
// be bought now. Limit types: 0 none, 1-5 a count per day, week, month, account, character, 6 free goods
// (one free purchase per interval while purchases remain), 7 time-limited goods (not again before the
// earlier purchase expires), 8-10 a count per account per day, week, month. The sale window and the free
// interval run on the server-corrected clock, time-limited expiries on the device clock.
class CCashShopSpecial {
public:
    static CCashShopSpecial* GetInstance();
    static void DestroyInstance();
    static void ClearInstance();

    // The whole state: u16 n x (str key, BuyLimitInfo) | u8 n x TimeLimitInfo. A key that comes twice
    // keeps its first record.
    void SerializeClient(CAr& ar);
    // One goods' count: str key | BuyLimitInfo.
    void UpdateBuyLimit(CAr& ar);
    // One time-limited purchase: TimeLimitInfo.
    void UpdateBuyTimeLimitItem(CAr& ar);

    int GetLimitBuyCnt(const std::string& key) const;
    // Purchases left of the catalogue's goods of that key (0 for goods the catalogue does not hold).
    int GetRemainBuyCnt(const std::string& key) const;
    // Seconds until the next free purchase of limit type 6 goods (0 or less once it may be made).
    int GetRemainBuyLimitTime(const CashItemInfo* goods) const;
    long long GetTimeLimitInfo(const std::string& key) const;
    // May one unit be bought now; with `alert`, a refusal tells the player and the fund check shows the
    // wallet's shortage popup.
    bool IsBuyCashShop(const CashItemInfo* goods, bool alert) const;
    // May `count` more units of the key be bought (a notice with `alert` when the count runs out).
    bool IsBuyLimit(const std::string& key, int count, bool alert) const;
    static bool CheckAlert(bool alert);
    // The wallet's test of `amount` in the price kind's currency, with its shortage popup or notice; kinds
    // without a test (real money; sapphires unless `sapphire`) pass.
    static bool CheckFunds(int priceKind, int amount, bool sapphire);

    // The device clock, seconds since the epoch.
    static long long DeviceTime();

    const std::map<std::string, BuyLimitInfo>& GetBuyLimits() const { return m_mapBuyLimit; }
    const std::vector<TimeLimitInfo>& GetTimeLimits() const { return m_vecTimeLimit; }

    static CCashShopSpecial* m_pInstance;

private:
    CCashShopSpecial() = default;

    std::map<std::string, BuyLimitInfo> m_mapBuyLimit;
    std::vector<TimeLimitInfo> m_vecTimeLimit;
};
