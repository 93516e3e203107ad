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
void InstallPetShopLink();
void InstallShopSellTab();
void InstallShopWindows();
void InstallShopWindowsRegistrar();
void InstallTierShopLink();
void InstallWndCashShop();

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
    InstallPetShopLink();
    InstallShopSellTab();
    InstallShopWindows();
    InstallShopWindowsRegistrar();
    InstallTierShopLink();
    InstallWndCashShop();
}
