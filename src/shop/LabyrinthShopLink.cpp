// The labyrinth windows' way into the cash shop: opened when it is not, then on the asked list tab.
#include "dungeon/WndLabyrinth.h"
#include "shop/WndCashShop.h"

// ---- Installed by the floor list.
void InstallLabyrinthShopLink() {
    CWndLabyrinthAreaWindow::SetCashShopTabHook([](int tab) {
        if (!CWndCashShop::GetInstance()) OPEN_UIFRAME("CWndCashShop", 0, true, true);
        if (CWndCashShop* shop = CWndCashShop::GetInstance()) shop->SetSelectTab(tab);
    });
}
