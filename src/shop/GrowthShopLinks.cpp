// The skill window's, the collection book's and the crafting window's ways into the cash shop: its list
// tab, for rubies or for gold.
#include "enhance/WndMakeItem.h"
#include "growth/collection/CollectionWindows.h"
#include "growth/skill/SkillWindow.h"
#include "shop/WndCashShop.h"

namespace {
// The shop's list tab for gold or for rubies.
void OpenShopFor(bool gold) {
    if (gold)
        CWndCashShop::ChangeTabGold();
    else
        CWndCashShop::ChangeTabRuby(true);
}

} // namespace

// ---- Installed by the floor list.
void InstallGrowthShopLinks() {
    CWndSkill::SetCashShopHook([](CWndSkill::EShopWay way) {
        switch (way) {
        case CWndSkill::kWayRubyHelp: CWndCashShop::ChangeTabRuby(true); return;
        case CWndSkill::kWayGold: CWndCashShop::ChangeTabGold(); return;
        case CWndSkill::kWayRuby: CWndCashShop::ChangeTabRuby(false); return;
        }
    });
    CWndMainMonsterCollectWindow::SetCashShopHook(&OpenShopFor);
    CWndMakeItem::SetCashShopHook(&OpenShopFor);
}
