#include "shop/ShopWindows.h"
#include "shop/WndAuction.h"
#include "ui/FrameLayer.h"
#include "world/ShopWindowsLink.h"

namespace {

// The charge popups and the auction window as the wallet and the player's record ask for them.
class CShopWindowsLink final : public IShopWindows {
public:
    void OpenGoldCharge(long long shortfall) override {
        OPEN_UIFRAME("CWndGoldChargePopup", 0, true, true);
        if (CWndGoldChargePopup* window = CWndGoldChargePopup::GetInstance()) window->SetNotEnoughGoldText(shortfall);
    }
    void OpenCoinCharge(long long price, long long shortfall) override {
        OPEN_UIFRAME("CWndCoinChargePopUp", 0, true, true);
        if (CWndCoinChargePopUp* window = CWndCoinChargePopUp::GetInstance()) {
            window->setLocalZOrder(901);
            window->SetNotEnoughCoinText(price, shortfall);
        }
    }
    CBaseControl* GetAuctionWindow() override { return CWndAuction::GetInstance(); }
};

} // namespace

// ---- Installed by the floor list.
void InstallShopWindowsRegistrar() {
    // Installs the link when its floor is installed, so that every caller (tests included) opens the windows.
    {
        static CShopWindowsLink link;
        SetShopWindows(&link);
    }
}
