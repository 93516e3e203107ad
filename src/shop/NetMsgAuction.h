#pragma once
#include <memory>
#include <string>
#include <vector>

#include "net/NetMsgHandler.h"

class CAr;
class CItem;
class CObj2D;
class CEvent;

// The game connection's handler of the auction house: every request of the auction windows and every
// answer of the server. Bound by AddNetMsgHandler; the chatting connection passes 1799 and 1802 on.
//
// One request at a time: every gated send asks CUserAddInfo::GetUseAuction first and, while it is set,
// drops the request (logged, each time); otherwise it sets the flag and sends. Only the server's 1795
// with false clears it (besides login and the auction window being built). The market price (1801) is
// not gated.
//
// Requests, little-endian:
//   1792 register   u32 item id | i16 count | u32 price
//   1793 own list   (empty)
//   1794 cancel     i64 listing id
//   1796 buy        i64 listing id
//   1797 list       i32 key1..key4 | bool all | i32 page (at least 1) | bool check | u8 sort | u8 grade
//   1798 by name    string name | i32 page | bool check | u8 sort | u8 grade
//   1800 sold list  i32 page (at least 1)
//   1801 price      i32 item index | u8 enhance level
//   1803 ask first  i64 listing id
// Answers:
//   1792 u8 result
//   1793 u8 n | n x (i64 id, i32 price, u64 end, bool registered, item record)
//   1794 i64 id | u8 result
//   1795 bool busy
//   1796 i64 id | u8 result | bool skip
//   1797 u8 n | i32 page count | n x (i64 id, i32 price, u64 end, item record)
//   1799 u8 flag bits (bit 0: the auction may be used)
//   1800 u8 n | n x (i32 first, i32 second, i64 date, item record) | i32 page | i32 last page
//   1801 bool has price | i32 item index | i32 n | (has price) f32 low, f32 high, f32 average, i32 m
//   1802 (empty)
//   1803 i64 id | bool warn
// A list whose count cannot fit the bytes left, or whose item record is refused, is logged and changes
// nothing; item records are read by CItem::Serialize, which bounds their nesting.
class CNetMsgAuction : public CNetMsgHandler {
public:
    enum : unsigned short {
        kRegUnit = 1792,
        kMyList,
        kMyCancel,
        kUse,
        kBuy,
        kList,
        kNameList,
        kContentsUse,
        kSellList,
        kMarketPrice,
        kPriceReLoad,
        kBuyBefore
    };
    static constexpr int kYes = 1715;

    static CNetMsgAuction* GetInstance();

    void AddMessage() override;

    void SendAuctionRegUnit(unsigned long itemId, short count, int price);
    void SendAuctionMyList();
    void SendAuctionMyCancel(long long listingId);
    void SendAuctionBuy(long long listingId);
    void SendAuctionList(int key1, int key2, int key3, int key4, bool all, int page, bool checkFilter, int sort,
                         int grade);
    void SendAuctionNameList(const std::string& name, int page, bool checkFilter, int sort, int grade);
    void SendAuctionSellList(int page);
    // Asked only while the auction content is in use.
    void SendAuctionMarketPrice(int itemIndex, int enhanceLevel);
    void SendAuctionBuyBefore(long long listingId);

    void OnAuctionRegUnit(CAr& ar, CObj2D* obj);
    void OnAuctionMyList(CAr& ar, CObj2D* obj);
    void OnAuctionMyCancel(CAr& ar, CObj2D* obj);
    void OnAuctionUse(CAr& ar, CObj2D* obj);
    void OnAuctionBuy(CAr& ar, CObj2D* obj);
    void OnAuctionList(CAr& ar, CObj2D* obj);
    void OnAuctionContentsUse(CAr& ar, CObj2D* obj);
    void OnAuctionSellList(CAr& ar, CObj2D* obj);
    // The price reaches the open registration window and the open tooltip; without a price, zeros to the
    // tooltip. A body too short for what its flag announces is logged and changes nothing.
    void OnAuctionMarketPrice(CAr& ar, CObj2D* obj);
    void OnAuctionPriceReLoad(CAr& ar, CObj2D* obj);
    void OnAuctionBuyBefore(CAr& ar, CObj2D* obj);

    // The warning's Yes buys the listing it asked about.
    void OnBuyWarningPopUp(CEvent* event);
    long long GetPendingPurchase() const { return m_nPendingPurchase; }

    // Texts of the results; null for a result the server does not send.
    static const char* RegUnitText(int result);
    static const char* CancelText(int result);
    static const char* BuyText(int result, bool gold);

private:
    // The busy gate: false (logged) while a request is outstanding; else the flag is set.
    bool Pass(const char* what);

    long long m_nPendingPurchase = 0;
};
