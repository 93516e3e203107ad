#include "shop/NetMsgCashShop.h"

#include "core/Ar.h"
#include "core/LogText.h"
#include "item/windows/ItemPopups.h"
#include "net/NetChatting.h"
#include "net/NetGameBase.h"
#include "shop/CashShopMgr.h"
#include "shop/PackageCashItemMgr.h"

namespace {
CNetMsgCashShop s_handler;
} // namespace

CNetMsgCashShop* CNetMsgCashShop::GetInstance() {
    return &s_handler;
}

void CNetMsgCashShop::AddMessage() {
    CNetGameBase::SetHandler(1929, CNetGameBase::NetTargetPair::Make(this, &CNetMsgCashShop::OnPackageCashItem));
    CNetGameBase::SetHandler(1930, CNetGameBase::NetTargetPair::Make(this, &CNetMsgCashShop::OnDeletePackageCashItem));
    CNetGameBase::SetHandler(2052, CNetGameBase::NetTargetPair::Make(this, &CNetMsgCashShop::OnCashItemResult));
}

void CNetMsgCashShop::OnCashItemResult(CAr& ar, CObj2D*) {
    const int count = ar.GetByte();
    CFrameLayer::DeleteFrame("CWndCashShopPopup");
    CWndItemSelectResultWindow* window = CWndItemSelectResultWindow::OpenAnew();
    int queued = 0;
    for (int i = 0; i < count; ++i) {
        const int index = ar.GetInt();
        const int value = ar.GetInt();
        ar.GetBool();
        if (ar.IsShortRead()) {
            CLogText::LogMobile(4, "cash draw: the result list is cut short after %d of %d entries", i, count);
            break;
        }
        // The show has room for 11 cards: what lies beyond is not shown rather than leaving a show
        // that never starts.
        if (queued == kDrawResults) {
            CLogText::LogMobile(4, "cash draw: %d results, the %d past the window's %d are not shown", count,
                                count - kDrawResults, kDrawResults);
            break;
        }
        if (window) window->SetUi(index, value, queued++);
    }
    if (window) window->PlayResultAni();
}

void CNetMsgCashShop::OnPackageCashItem(CAr& ar, CObj2D* obj) {
    if (!obj) return;
    const int id = ar.GetInt();
    const long long expiry = ar.GetInt64();
    const bool flag1 = ar.GetBool();
    const bool flag2 = ar.GetBool();
    const unsigned long bits = ar.GetDWord();
    if (CPackageCashItemMgr* packages = CPackageCashItemMgr::GetInstance())
        packages->SetDataPackageCashItem(id, expiry, flag1, flag2, bits, false);
}

void CNetMsgCashShop::OnDeletePackageCashItem(CAr& ar, CObj2D* obj) {
    if (!obj) return;
    const int id = ar.GetInt();
    if (CPackageCashItemMgr* packages = CPackageCashItemMgr::GetInstance())
        packages->SetDataPackageCashItem(id, 0, false, false, 0, true);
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

// Bound to the game connection by AddNetMsgHandler, in its place among the feature handlers.
static const TNetMsgHandlerRegistrar<CNetMsgCashShop> s_netMsgHandlerRegistrar(170);

// The announcements the chatting connection passes on to this feature.
static const CChattingForwardRegistrar s_chattingForwards({
    {2054, [](CAr& ar) { CNetMsgCashShop::GetInstance()->OnCashShopReLoad(ar, nullptr); }},
});
