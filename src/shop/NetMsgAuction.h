#pragma once
#include "net/NetMsgHandler.h"

class CAr;
class CObj2D;

// The game connection's handler of the auction house. Bound by AddNetMsgHandler; the feature registers its
// codes in AddMessage.
//
// 1801, the market price of an item:
//   asked   i32 item index | u8 enhance level
//   answer  bool has price | i32 item index | i32 n | (has price) f32 low, f32 high, f32 average, i32 m
class CNetMsgAuction : public CNetMsgHandler {
public:
    static constexpr unsigned short kMarketPrice = 1801;

    static CNetMsgAuction* GetInstance();

    void AddMessage() override;

    // Announcements the chatting connection passes on.
    void OnAuctionContentsUse(CAr& ar, CObj2D* obj);
    void OnAuctionPriceReLoad(CAr& ar, CObj2D* obj);
    // The price reaches the open tooltip; without a price, zeros. A body too short for what its flag
    // announces is logged and changes nothing.
    void OnAuctionMarketPrice(CAr& ar, CObj2D* obj);
    // Asked only while the auction content is in use.
    void SendAuctionMarketPrice(int itemIndex, int enhanceLevel);
};
