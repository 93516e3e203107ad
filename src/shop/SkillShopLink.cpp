// The skill window's way into the cash shop: its list tab, for rubies or for gold.
#include "growth/skill/SkillWindow.h"
#include "shop/WndCashShop.h"

namespace {
const struct CSkillShopRegistrar {
    CSkillShopRegistrar() {
        CWndSkill::SetCashShopHook([](CWndSkill::EShopWay way) {
            switch (way) {
            case CWndSkill::kWayRubyHelp: CWndCashShop::ChangeTabRuby(true); return;
            case CWndSkill::kWayGold: CWndCashShop::ChangeTabGold(); return;
            case CWndSkill::kWayRuby: CWndCashShop::ChangeTabRuby(false); return;
            }
        });
    }
} s_skillShopRegistrar;
} // namespace
