// The tier window's way into the cash shop.
#include "pvp/WndTierWindow.h"
#include "shop/WndCashShop.h"

// ---- Installed by the floor list.
void InstallTierShopLink() {
    {
        TierShopHooks hooks;
        hooks.chargeRuby = [] { CWndCashShop::ChangeTabRuby(true); };
        hooks.chargeGold = [] { CWndCashShop::ChangeTabGold(); };
        CWndTierWindow::SetShopHooks(hooks);
    }
}
