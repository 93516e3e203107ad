// The tier window's way into the cash shop.
#include "pvp/WndTierWindow.h"
#include "shop/WndCashShop.h"

namespace {
const struct CTierShopRegistrar {
    CTierShopRegistrar() {
        TierShopHooks hooks;
        hooks.chargeRuby = [] { CWndCashShop::ChangeTabRuby(true); };
        hooks.chargeGold = [] { CWndCashShop::ChangeTabGold(); };
        CWndTierWindow::SetShopHooks(hooks);
    }
} s_tierShopRegistrar;
} // namespace
