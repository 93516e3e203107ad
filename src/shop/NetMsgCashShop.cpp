#include "shop/NetMsgCashShop.h"

namespace {
CNetMsgCashShop s_handler;
} // namespace

CNetMsgCashShop* CNetMsgCashShop::GetInstance() {
    return &s_handler;
}

void CNetMsgCashShop::OnCashShopReLoad(CAr&, CObj2D*) {
    NoteStandIn("CNetMsgCashShop::OnCashShopReLoad");
}
