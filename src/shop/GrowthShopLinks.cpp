// The skill window's and the collection book's ways into the cash shop: its list tab, for rubies or for
// gold.
#include "growth/collection/CollectionWindows.h"
#include "growth/skill/SkillWindow.h"
#include "shop/WndCashShop.h"

namespace {
const struct CGrowthShopRegistrar {
    CGrowthShopRegistrar() {
        CWndSkill::SetCashShopHook([](CWndSkill::EShopWay way) {
            switch (way) {
            case CWndSkill::kWayRubyHelp: CWndCashShop::ChangeTabRuby(true); return;
            case CWndSkill::kWayGold: CWndCashShop::ChangeTabGold(); return;
            case CWndSkill::kWayRuby: CWndCashShop::ChangeTabRuby(false); return;
            }
        });
        CWndMainMonsterCollectWindow::SetCashShopHook([](bool gold) {
            if (gold) CWndCashShop::ChangeTabGold();
            else CWndCashShop::ChangeTabRuby(true);
        });
    }
} s_growthShopRegistrar;
} // namespace
