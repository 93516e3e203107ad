#pragma once
#include <string>

#include "net/NetMsgHandler.h"

class CAr;
class CObj2D;

// The game connection's handler of the cash shop. Bound by AddNetMsgHandler; the feature registers its
// codes in AddMessage.
class CNetMsgCashShop : public CNetMsgHandler {
public:
    static CNetMsgCashShop* GetInstance();

    void AddMessage() override {}

    // 1943: asks the game server to verify a store purchase (no answer is read here).
    void SendCashShopVerification(const std::string& productId, const std::string& purchaseData);
    // Announcements the chatting connection passes on.
    void OnCashShopReLoad(CAr& ar, CObj2D* obj);
};
