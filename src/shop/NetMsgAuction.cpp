#include "shop/NetMsgAuction.h"

#include "core/Ar.h"
#include "core/LogText.h"
#include "item/windows/ItemTooltip.h"
#include "item/windows/ItemWindowHooks.h"
#include "net/NetChatting.h"
#include "net/NetGameBase.h"
#include "world/UserAddInfo.h"

namespace {
CNetMsgAuction s_handler;
} // namespace

CNetMsgAuction* CNetMsgAuction::GetInstance() {
    return &s_handler;
}

void CNetMsgAuction::AddMessage() {
    CNetGameBase::SetHandler(kMarketPrice, CNetGameBase::NetTargetPair::Make(this, &CNetMsgAuction::OnAuctionMarketPrice));
}

void CNetMsgAuction::OnAuctionContentsUse(CAr&, CObj2D*) {
    NoteStandIn("CNetMsgAuction::OnAuctionContentsUse");
}

void CNetMsgAuction::OnAuctionPriceReLoad(CAr&, CObj2D*) {
    CWndItemTooltipWindowBase::ClearAuctionAvg();
    NoteStandIn("CNetMsgAuction::OnAuctionPriceReLoad");
}

void CNetMsgAuction::OnAuctionMarketPrice(CAr& ar, CObj2D*) {
    constexpr unsigned long long kHead = 1 + 4 + 4, kPrices = 4 * 3 + 4;
    if (ar.GetBytesLeft() < kHead) {
        CLogText::LogMobile(4, "auction price: %llu bytes, less than its head; ignored", ar.GetBytesLeft());
        return;
    }
    const bool has = ar.GetBool();
    const int index = ar.GetInt();
    ar.GetInt();
    float low = 0, high = 0, average = 0;
    int count = 0;
    if (has) {
        if (ar.GetBytesLeft() < kPrices) {
            CLogText::LogMobile(4, "auction price of item %d: the prices are cut short; ignored", index);
            return;
        }
        low = ar.GetFloat();
        high = ar.GetFloat();
        average = ar.GetFloat();
        count = ar.GetInt();
    }
    // The auction's registration window takes its price when the shop windows are built.
    if (CWndItemTooltip* tooltip = CWndItemTooltip::GetInstance()) tooltip->SetTooltipPriceInfo(index, low, high, average, count);
}

void CNetMsgAuction::SendAuctionMarketPrice(int itemIndex, int enhanceLevel) {
    CUserAddInfo* info = CUserAddInfo::GetInstance();
    if (!info || !info->GetAuctionContentsUse()) return;
    CNetRequest packet(GetNetManager(), kMarketPrice);
    packet.PutInt(itemIndex);
    packet.PutByte(static_cast<unsigned char>(enhanceLevel));
    packet.Send();
}

// Bound to the game connection by AddNetMsgHandler, in its place among the feature handlers.
static const TNetMsgHandlerRegistrar<CNetMsgAuction> s_netMsgHandlerRegistrar(310);

// The announcements the chatting connection passes on to this feature.
static const CChattingForwardRegistrar s_chattingForwards({
    {1799, [](CAr& ar) { CNetMsgAuction::GetInstance()->OnAuctionContentsUse(ar, nullptr); }},
    {1802, [](CAr& ar) { CNetMsgAuction::GetInstance()->OnAuctionPriceReLoad(ar, nullptr); }},
});

// The item tooltip asks for prices through the hook it declares.
static const struct CAuctionPriceAsker {
    CAuctionPriceAsker() {
        CItemWindowHooks::Get().pfnAskAuctionPrice = [](int index, int level) {
            CNetMsgAuction::GetInstance()->SendAuctionMarketPrice(index, level);
        };
    }
} s_auctionPriceAsker;
