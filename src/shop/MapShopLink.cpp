#include "maps/WndMapnav.h"
#include "shop/WndCashShop.h"

// The map window's currency buttons open the cash shop on its gold or ruby tab.
namespace {
void OpenShopForMap(bool ruby) {
    if (ruby)
        CWndCashShop::ChangeTabRuby(true);
    else
        CWndCashShop::ChangeTabGold();
}

} // namespace

// ---- Installed by the floor list.
void InstallMapShopLink() {
    CWndMapnav::SetShopOpener(&OpenShopForMap);
}
