// The special and virtual dungeon windows' way into the cash shop.
#include "dungeon/WndSpecialDungeon.h"
#include "shop/WndCashShop.h"

// ---- Installed by the floor list.
void InstallDungeonShopLink() {
    {
        DungeonShopHooks hooks;
        hooks.openTab = [](int tab) {
            if (!CWndCashShop::GetInstance()) OPEN_UIFRAME("CWndCashShop", 0, true, true);
            if (CWndCashShop* shop = CWndCashShop::GetInstance()) shop->SetSelectTab(tab);
        };
        hooks.chargeRuby = [] { CWndCashShop::ChangeTabRuby(true); };
        hooks.chargeGold = [] { CWndCashShop::ChangeTabGold(); };
        SetDungeonShopHooks(hooks);
    }
}
