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

    void AddMessage() override;
    // Forgets the catalogue's key: the next request asks for the whole catalogue.
    void InitKey() { m_nKey = 0; }
    int GetKey() const { return m_nKey; }

    // 1943: asks the game server to verify a store purchase (no answer is read here).
    void SendCashShopVerification(const std::string& productId, const std::string& purchaseData);
    // Announcements the chatting connection passes on.
    void OnCashShopReLoad(CAr& ar, CObj2D* obj);
    // 1929: i32 id | i64 expiry | bool | bool | u32 bits: a package the player owns, added or updated.
    void OnPackageCashItem(CAr& ar, CObj2D* obj);
    // 1930: i32 id: a package the player no longer owns.
    void OnDeletePackageCashItem(CAr& ar, CObj2D* obj);
    // 2052: u8 n | n x (i32 item index, i32 value, bool): the items a cash draw gave, shown in a fresh
    // draw result window (the shop's purchase popup closes); the window holds 11.
    void OnCashItemResult(CAr& ar, CObj2D* obj);
    static constexpr int kDrawResults = 11;

private:
    int m_nKey = 0;
};
