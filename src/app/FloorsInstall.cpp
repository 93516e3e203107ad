#include "app/FloorsInstall.h"

#include "data/DataInstall.h"
#include "features/FeaturesInstall.h"
#include "shell/ShellInstall.h"
#include "ui/UiInstall.h"
#include "controls/ControlsInstall.h"
#include "item/ItemInstall.h"
#include "edition/EditionInstall.h"
#include "login/LoginInstall.h"
#include "render/RenderInstall.h"
#include "world/WorldInstall.h"
#include "combat/CombatInstall.h"
#include "effects/EffectsInstall.h"
#include "messages/MessagesInstall.h"
#include "itemuse/ItemUseInstall.h"
#include "hud/HudInstall.h"
#include "itemwindows/ItemWindowsInstall.h"
#include "quest/QuestInstall.h"
#include "questwindows/QuestWindowsInstall.h"
#include "menus/MenusInstall.h"
#include "maps/MapsInstall.h"
#include "social/SocialInstall.h"
#include "guild/GuildInstall.h"
#include "enhance/EnhanceInstall.h"
#include "growth/GrowthInstall.h"
#include "pvp/PvpInstall.h"
#include "dungeon/DungeonInstall.h"
#include "shop/ShopInstall.h"
#include "event/EventInstall.h"
#include "guide/GuideInstall.h"
#include "system/SystemInstall.h"

// The root's own files (written by scripts/house/explicit_registration.py).
void InstallRootLayerWiring();
void InstallStaticWiring();

void InstallFloors() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    InstallDataFloor();
    InstallFeaturesFloor();
    InstallShellFloor();
    InstallUiFloor();
    InstallControlsFloor();
    InstallItemFloor();
    InstallEditionFloor();
    InstallLoginFloor();
    InstallRenderFloor();
    InstallWorldFloor();
    InstallCombatFloor();
    InstallEffectsFloor();
    InstallMessagesFloor();
    InstallItemUseFloor();
    InstallHudFloor();
    InstallItemWindowsFloor();
    InstallQuestFloor();
    InstallQuestWindowsFloor();
    InstallMenusFloor();
    InstallMapsFloor();
    InstallSocialFloor();
    InstallGuildFloor();
    InstallEnhanceFloor();
    InstallGrowthFloor();
    InstallPvpFloor();
    InstallDungeonFloor();
    InstallShopFloor();
    InstallEventFloor();
    InstallGuideFloor();
    InstallSystemFloor();
    InstallRootLayerWiring();
    InstallStaticWiring();
}
