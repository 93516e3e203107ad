#include "shop/NetMsgCashShop.h"

#include "shop/CashShopMgr.h"

namespace {
CNetMsgCashShop s_handler;
} // namespace

CNetMsgCashShop* CNetMsgCashShop::GetInstance() {
    return &s_handler;
}

void CNetMsgCashShop::OnCashShopReLoad(CAr&, CObj2D*) {
    NoteStandIn("CNetMsgCashShop::OnCashShopReLoad");
}

// 1943 out: string product id | string purchase data | u8 the cash shop's product type
void CNetMsgCashShop::SendCashShopVerification(const std::string& productId, const std::string& purchaseData) {
    CCashShopMgr* shop = CCashShopMgr::GetInstance();
    CNetRequest packet(GetNetManager(), 1943);
    packet.PutString(productId);
    packet.PutString(purchaseData);
    packet.PutByte(static_cast<unsigned char>(shop ? shop->m_nProductType : 0));
    packet.Send();
}
