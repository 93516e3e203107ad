#pragma once
#include "net/NetMsgHandler.h"

class CAr;
class CObj2D;

// The game connection's handler of the cash shop. Bound by AddNetMsgHandler; the feature registers its
// codes in AddMessage.
class CNetMsgCashShop : public CNetMsgHandler {
public:
    static CNetMsgCashShop* GetInstance();

    void AddMessage() override {}

    // Announcements the chatting connection passes on.
    void OnCashShopReLoad(CAr& ar, CObj2D* obj);
};
