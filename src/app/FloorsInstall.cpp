#include "app/FloorsInstall.h"

#include "data/DataInstall.h"
#include "data/features/DataFeaturesInstall.h"
#include "app/shell/AppShellInstall.h"
#include "ui/controls/UiControlsInstall.h"
#include "item/ItemInstall.h"
#include "edition/EditionInstall.h"
#include "login/LoginInstall.h"
#include "render/RenderInstall.h"
#include "world/WorldInstall.h"
#include "combat/CombatInstall.h"
#include "render/effects/RenderEffectsInstall.h"
#include "hud/HudInstall.h"
#include "item/windows/ItemWindowsInstall.h"
#include "quest/QuestInstall.h"
#include "quest/windows/QuestWindowsInstall.h"
#include "hud/menus/HudMenusInstall.h"
#include "hud/maps/HudMapsInstall.h"
#include "social/SocialInstall.h"
#include "guild/GuildInstall.h"
#include "item/enhance/ItemEnhanceInstall.h"
#include "growth/GrowthInstall.h"
#include "pvp/PvpInstall.h"
#include "dungeon/DungeonInstall.h"
#include "shop/ShopInstall.h"
#include "event/EventInstall.h"
#include "quest/guide/QuestGuideInstall.h"
#include "system/SystemInstall.h"

// The root's own files (written by scripts/house/explicit_registration.py).
void InstallRootLayerWiring();
void InstallStaticWiring();

void InstallFloors() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    InstallDataFloor();
    InstallDataFeaturesFloor();
    InstallAppShellFloor();
    InstallUiControlsFloor();
    InstallItemFloor();
    InstallEditionFloor();
    InstallLoginFloor();
    InstallRenderFloor();
    InstallWorldFloor();
    InstallCombatFloor();
    InstallRenderEffectsFloor();
    InstallHudFloor();
    InstallItemWindowsFloor();
    InstallQuestFloor();
    InstallQuestWindowsFloor();
    InstallHudMenusFloor();
    InstallHudMapsFloor();
    InstallSocialFloor();
    InstallGuildFloor();
    InstallItemEnhanceFloor();
    InstallGrowthFloor();
    InstallPvpFloor();
    InstallDungeonFloor();
    InstallShopFloor();
    InstallEventFloor();
    InstallQuestGuideFloor();
    InstallSystemFloor();
    InstallRootLayerWiring();
    InstallStaticWiring();
}
