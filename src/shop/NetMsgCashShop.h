#pragma once
#include <string>

#include "net/NetMsgHandler.h"

class CAr;
class CObj2D;
struct CashItemInfo;

// The game connection's handler of the cash shop: the catalogue, buy requests and their results, the buy
// limits, package goods and the real-money road through the store. Bound by AddNetMsgHandler; the feature
// registers its codes in AddMessage. Every request ends with the catalogue's product type as a byte.
class CNetMsgCashShop : public CNetMsgHandler {
public:
    static CNetMsgCashShop* GetInstance();

    void AddMessage() override;
    // Forgets the catalogue's key: the next request asks for the whole catalogue.
    void InitKey() { m_nKey = 0; }
    int GetKey() const { return m_nKey; }

    // 2048 out: i32 catalogue key | u8 product type. A player of another race than the last request's
    // asks with key 0, for the whole catalogue of the new race.
    void SendCashShopInfo();
    // 2049 out: str goods key | i32 0 | str "" | u8 product type | u16 count. Nothing goes out for goods
    // the player may not buy now (the check has told the player why).
    void SendAddCashItem(const CashItemInfo* goods, int count);
    // 1943 out: str first | str second | u8 product type: asks the game server to verify a store purchase.
    void SendCashShopVerification(const std::string& productId, const std::string& purchaseData);

    // 2048: i32 key | bool first page | catalogue page. A first page of the key held is not read again.
    void OnCashShopInfo(CAr& ar, CObj2D* obj);
    // 2054 (also from the chatting connection): the catalogue changed; an open shop asks again.
    void OnCashShopReLoad(CAr& ar, CObj2D* obj);
    // 2050: str key | u8 result: a refused buy (1 the sale is over, 2 the level does not fit).
    void OnAddCashItemResult(CAr& ar, CObj2D* obj);
    // 2053: str product id | str payload, on the active player only: the store buys the product. Both go
    // to the publisher's SDK: one longer than its bound or not clean text is refused with one log line,
    // and nothing is bought.
    void OnAddCashShopProoduct(CAr& ar, CObj2D* obj);
    // A store's product id is a short name (the stores allow about 150 characters).
    static constexpr size_t kMaxProductIdBytes = 256;
    // The payload is the game server's small JSON record of the order; 4 KiB is many times the largest.
    static constexpr size_t kMaxPayloadBytes = 4096;
    // 1944: str key | buy limit: one goods' count.
    void OnCashItemBuyLimitUpdate(CAr& ar, CObj2D* obj);
    // 1945: the whole buy-limit state.
    void OnCashItemBuyLimitInfo(CAr& ar, CObj2D* obj);
    // 2918: str key | i64 expiry: one time-limited purchase.
    void OnBuyTimeLimitItem(CAr& ar, CObj2D* obj);
    // 1943: i32 result | str purchase key | (result 1) str: the server's verdict on a store purchase. The
    // key goes to the publisher's SDK: one it could not take is refused as 2053's product id is.
    void OnCashShopVerification(CAr& ar, CObj2D* obj);
    // 1929: i32 id | i64 expiry | bool | bool | u32 bits: a package the player owns, added or updated.
    void OnPackageCashItem(CAr& ar, CObj2D* obj);
    // 1930: i32 id: a package the player no longer owns.
    void OnDeletePackageCashItem(CAr& ar, CObj2D* obj);
    // 2052: u8 n | n x (i32 item index, i32 value, bool): the items a cash draw gave, shown in a fresh
    // draw result window (the shop's purchase popup closes). The show holds 11: a twelfth entry stops
    // the reading and nothing plays.
    void OnCashItemResult(CAr& ar, CObj2D* obj);
    static constexpr int kDrawResults = 11;

    // The value of one member of a flat JSON text, spaces and double quotes removed; false when the key
    // is missing. The last member of an object is never found (no ',' follows it).
    static bool JsonParsingStr(std::string json, const std::string& key, std::string& value);

private:
    int m_nKey = 0;
    int m_nRace = 0;
};
