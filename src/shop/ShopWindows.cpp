#include "shop/ShopWindows.h"

#include "item/use/NetMsgItem.h"

// Frame ids of the layout tables.
FRAME_WINDOW_IMPLEMENT(CWndAuctionTooltip, 1051)
FRAME_WINDOW_IMPLEMENT(CWndCoinChargePopUp, 1107)
FRAME_WINDOW_IMPLEMENT(CWndCashShopPopup, 1144)
FRAME_WINDOW_IMPLEMENT(CWndAuction, 1205)
FRAME_WINDOW_IMPLEMENT(CWndCashShopDetailPopup, 1212)
FRAME_WINDOW_IMPLEMENT(CWndCashShopPetPopup, 1253)
FRAME_WINDOW_IMPLEMENT(CWndAuctionInven, 1344)
FRAME_WINDOW_IMPLEMENT(CWndAuctionRegUnit, 1344)
FRAME_WINDOW_IMPLEMENT(CWndCashShop, 1601)
FRAME_WINDOW_IMPLEMENT(CWndGoldChargePopup, 1849)

namespace {

// No better-equipment offer while the cash shop is open.
const struct CShopOpenRegistrar {
    CShopOpenRegistrar() {
        CNetMsgItem::GetHooks().pfnShopOpen = [] { return CWndCashShop::GetInstance() != nullptr; };
    }
} g_shopOpenRegistrar;

} // namespace
