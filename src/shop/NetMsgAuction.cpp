#include "shop/NetMsgAuction.h"

namespace {
CNetMsgAuction s_handler;
} // namespace

CNetMsgAuction* CNetMsgAuction::GetInstance() {
    return &s_handler;
}

void CNetMsgAuction::OnAuctionContentsUse(CAr&, CObj2D*) {
    NoteStandIn("CNetMsgAuction::OnAuctionContentsUse");
}

void CNetMsgAuction::OnAuctionPriceReLoad(CAr&, CObj2D*) {
    NoteStandIn("CNetMsgAuction::OnAuctionPriceReLoad");
}
