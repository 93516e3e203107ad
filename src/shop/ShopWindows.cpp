#include "shop/ShopWindows.h"

#include "item/use/NetMsgItem.h"
#include "shop/CashShopMgr.h"
#include "shop/WndCashShop.h"
#include "ui/FrameLayerFinder.h"

// Frame ids of the layout tables.
FRAME_WINDOW_IMPLEMENT(CWndAuctionTooltip, 1051)
FRAME_WINDOW_IMPLEMENT(CWndCoinChargePopUp, 1107)
FRAME_WINDOW_IMPLEMENT(CWndAuction, 1205)
FRAME_WINDOW_IMPLEMENT(CWndAuctionInven, 1344)
FRAME_WINDOW_IMPLEMENT(CWndAuctionRegUnit, 1344)

#define CASH_SHOP_POPUP_IMPLEMENT(cls, frameId)                                                              \
    FRAME_INSTANCE_IMPLEMENT(cls, CFrameLayer)                                                               \
    int cls::GetFrameId() const {                                                                            \
        return frameId;                                                                                      \
    }                                                                                                        \
    static const CFrameLayerFinder s_frameFinder##cls(frameId, #cls);
CASH_SHOP_POPUP_IMPLEMENT(CWndCashShopPopup, 1144)
CASH_SHOP_POPUP_IMPLEMENT(CWndCashShopDetailPopup, 1212)
CASH_SHOP_POPUP_IMPLEMENT(CWndCashShopPetPopup, 1253)

void CCashShopGoodsPopup::SetData(const CashItemInfo* goods) {
    m_strKey = goods ? goods->m_strKey : std::string();
}

CashItemInfo* CCashShopGoodsPopup::GetGoods() const {
    CCashShopMgr* shop = CCashShopMgr::m_pInstance;
    return shop && !m_strKey.empty() ? shop->GetCashItemInfo(m_strKey, "") : nullptr;
}
FRAME_WINDOW_IMPLEMENT(CWndGoldChargePopup, 1849)

namespace {

// No better-equipment offer while the cash shop is open.
const struct CShopOpenRegistrar {
    CShopOpenRegistrar() {
        CNetMsgItem::GetHooks().pfnShopOpen = [] { return CWndCashShop::GetInstance() != nullptr; };
    }
} g_shopOpenRegistrar;

} // namespace
