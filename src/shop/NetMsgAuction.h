#pragma once
#include "net/NetMsgHandler.h"

class CAr;
class CObj2D;

// The game connection's handler of the auction house. Bound by AddNetMsgHandler; the feature registers its
// codes in AddMessage.
class CNetMsgAuction : public CNetMsgHandler {
public:
    static CNetMsgAuction* GetInstance();

    void AddMessage() override {}

    // Announcements the chatting connection passes on.
    void OnAuctionContentsUse(CAr& ar, CObj2D* obj);
    void OnAuctionPriceReLoad(CAr& ar, CObj2D* obj);
};
