#include "shop/NetMsgAuction.h"

#include "net/NetChatting.h"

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

// Bound to the game connection by AddNetMsgHandler, in its place among the feature handlers.
static const TNetMsgHandlerRegistrar<CNetMsgAuction> s_netMsgHandlerRegistrar(310);

// The announcements the chatting connection passes on to this feature.
static const CChattingForwardRegistrar s_chattingForwards({
    {1799, [](CAr& ar) { CNetMsgAuction::GetInstance()->OnAuctionContentsUse(ar, nullptr); }},
    {1802, [](CAr& ar) { CNetMsgAuction::GetInstance()->OnAuctionPriceReLoad(ar, nullptr); }},
});
