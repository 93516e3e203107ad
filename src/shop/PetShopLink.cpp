#include "growth/GrowthHooks.h"
#include "shop/WndCashShop.h"
#include "ui/FrameLayer.h"

// The pet window's shop buttons: the shop on its pet tab, or the gold and ruby tabs.
namespace {
void OpenShopForPets(int which) {
    if (which == 1) return CWndCashShop::ChangeTabGold();
    if (which == 2) return CWndCashShop::ChangeTabRuby(true);
    if (auto* shop = dynamic_cast<CWndCashShop*>(OPEN_UIFRAME("CWndCashShop", 0, true, true))) shop->SetSelectTab(1692);
}

} // namespace

// ---- Installed by the floor list.
void InstallPetShopLink() {
    SetPetShopOpener(&OpenShopForPets);
}
