/*
 * Runs the install functions of the shop's parts one after another from a single entry point,
 * InstallShopFloor. The functions are declared here directly, so a changed name or parameter list
 * shows up when linking and not when compiling this code.
 */
#include "shop/ShopInstall.h"

// Each file's own install function (written by scripts/house/explicit_registration.py).
void InstallCashShopMgr();
void InstallCashShopSpecial();
void InstallChargeEvent();
void InstallCoinItemManager();
void InstallDungeonShopLink();
void InstallGrowthShopLinks();
void InstallLabyrinthShopLink();
void InstallMapShopLink();
void InstallNetMsgAuction();
void InstallNetMsgCashShop();
void InstallPackageCashItemMgr();
void InstallPanelCashShop();
void InstallPetShopLink();
void InstallShopSellTab();
void InstallShopWindows();
void InstallShopWindowsRegistrar();
void InstallTabAuctionCalculate();
void InstallTabAuctionEnrollment();
void InstallTabAuctionPurchase();
void InstallTabCashShopList();
void InstallTierShopLink();
void InstallWndAuction();
void InstallWndCashShop();
void InstallWndCashShopPopup();

// A new part needs both a declaration above and a call here. A declaration alone builds but
// installs nothing: without the InstallPetShopLink call, for example, this function would leave
// the pet window's shop opener unset.
void InstallShopFloor() {
    InstallCashShopMgr();
    InstallCashShopSpecial();
    InstallChargeEvent();
    InstallCoinItemManager();
    InstallDungeonShopLink();
    InstallGrowthShopLinks();
    InstallLabyrinthShopLink();
    InstallMapShopLink();
    InstallNetMsgAuction();
    InstallNetMsgCashShop();
    InstallPackageCashItemMgr();
    InstallPanelCashShop();
    InstallPetShopLink();
    InstallShopSellTab();
    InstallShopWindows();
    InstallShopWindowsRegistrar();
    InstallTabAuctionCalculate();
    InstallTabAuctionEnrollment();
    InstallTabAuctionPurchase();
    InstallTabCashShopList();
    InstallTierShopLink();
    InstallWndAuction();
    InstallWndCashShop();
    InstallWndCashShopPopup();
}
