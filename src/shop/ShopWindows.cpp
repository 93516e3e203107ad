/*
 * Two popups tell the player how many rubies or how much gold is missing and offer the way to the
 * cash shop. The opener creates a popup first and then passes the amounts in, which fill the
 * labels. The shop button switches the shop to the matching tab, lifts it above a revival window
 * and then deletes the popup, while the close button ends in the same Delete without opening the
 * shop.
 */
#include "shop/ShopWindows.h"

#include "controls/LabelControl.h"
#include "core/StringUtil.h"
#include "data/LocalText.h"
#include "edition/TargetSDK.h"
#include "itemuse/NetMsgItem.h"
#include "shell/Config.h"
#include "shop/WndCashShop.h"
#include "ui/Event.h"
#include "ui/FrameLayerFinder.h"
#include "ui/RootLayer.h"

// Frame ids of the layout tables.
FRAME_WINDOW_IMPLEMENT(CWndCoinChargePopUp, 1107)
FRAME_WINDOW_IMPLEMENT(CWndGoldChargePopup, 1849)

namespace {

CLabelControl* LabelOf(CFrameLayer* window, int id) {
    return window->Control<CLabelControl>(id);
}

// The shop opened from a charge popup shows above an open revival window.
void RaiseShopAboveRevival() {
    // Call this after the tab change, as the shop is looked up by instance and nothing happens
    // while it or the revival window is absent. With the revival window at order 950 the shop goes
    // to 951.
    CRootLayer* root = CRootLayer::PeekInstance();
    CFrameLayer* revival = root ? root->FindFrame("CWndRevival") : nullptr;
    CWndCashShop* shop = CWndCashShop::GetInstance();
    if (revival && shop) shop->setLocalZOrder(revival->getLocalZOrder() + 1);
}

} // namespace

void CWndCoinChargePopUp::SetNotEnoughCoinText(long long price, long long shortfall) {
    // The amounts are kept before the labels are checked, so the getters report them even if a
    // label is missing. The texts are set as a pair or not at all.
    m_nPrice = price;
    m_nShortfall = shortfall;
    CLabelControl* needed = LabelOf(this, kNeeded);
    CLabelControl* missing = LabelOf(this, kShort);
    if (!needed || !missing) return;
    // The casts match the %d of the texts, which reads an int; the fields keep the full long long.
    needed->SetString(LocalText("해당 컨텐츠 이용에는 %d 루비가 필요합니다.", static_cast<int>(price)));
    missing->SetString(LocalText("현재 %d 루비가 부족하므로", static_cast<int>(shortfall)));
}

void CWndCoinChargePopUp::OnButtonClick(plat::core::Ref*, int id) {
    static const TapRow<CWndCoinChargePopUp> kTaps[] = {
        {kToShop, &CWndCoinChargePopUp::OnBnClickedButton1},
        {kClose, &CWndCoinChargePopUp::OnBnClickedButton2},
    };
    DispatchTap(this, id, kTaps);
}

void CWndCoinChargePopUp::OnBnClickedButton1() {
    CWndCashShop::ChangeTabRuby(true);
    RaiseShopAboveRevival();
    Delete();
}

void CWndCoinChargePopUp::OnBnClickedButton2() {
    // On this one target, closing the popup without going to the shop is also reported to the SDK,
    // if there is one.
    if (CConfig::GetInstance()->m_eIPTarget == IP_TARGET_VORN)
        if (CTargetSDK* sdk = CTargetSDK::GetInstance()) sdk->SendPlacement("Insufficient Ruby");
    Delete();
}

bool CWndGoldChargePopup::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    // The coin popup gets the same order from its opener instead.
    setLocalZOrder(901);
    return built;
}

void CWndGoldChargePopup::SetNotEnoughGoldText(long long shortfall) {
    m_nShortfall = shortfall;
    // A negative shortfall is shown as 0, because the unsigned cast would turn -1 into
    // 18446744073709551615. The field keeps the value as passed.
    if (CLabelControl* missing = LabelOf(this, kShort))
        missing->SetString(
            LocalText("현재 %s 골드가 부족하므로",
                      NumberToComma(static_cast<unsigned long long>(shortfall < 0 ? 0 : shortfall)).c_str()));
}

bool CWndGoldChargePopup::OnControlEventHandler(CEvent* event) {
    static const TapRow<CWndGoldChargePopup> kTaps[] = {
        {kToShop, &CWndGoldChargePopup::OnButton_Button1},
        {kClose, &CWndGoldChargePopup::OnButton_Button2},
    };
    if (!event) return true;
    DispatchTap(this, event, kTaps);
    return true;
}

void CWndGoldChargePopup::OnButton_Button1(CEvent*) {
    CWndCashShop::ChangeTabGold();
    RaiseShopAboveRevival();
    Delete();
}

void CWndGoldChargePopup::OnButton_Button2(CEvent*) {
    Delete();
}

// ---- Installed by the floor list.
void InstallShopWindows() {
    // No better-equipment offer while the cash shop is open.
    CNetMsgItem::GetHooks().pfnShopOpen = [] { return CWndCashShop::GetInstance() != nullptr; };
    INSTALL_FRAME_WINDOW(CWndCoinChargePopUp, 1107);
    INSTALL_FRAME_WINDOW(CWndGoldChargePopup, 1849);
}
