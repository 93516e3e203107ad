/*
 * Runs the install function of each floor in one fixed sequence, data first and system last, then
 * the root's two wiring functions. A static flag lets the sequence run once per process, so
 * several entry points can call it without registering things twice. The order of the calls is the
 * order of the floors: a new floor belongs after those it builds on.
 */
#include "app/FloorsInstall.h"

#include "combat/CombatInstall.h"
#include "controls/ControlsInstall.h"
#include "data/DataInstall.h"
#include "dungeon/DungeonInstall.h"
#include "edition/EditionInstall.h"
#include "effects/EffectsInstall.h"
#include "enhance/EnhanceInstall.h"
#include "event/EventInstall.h"
#include "features/FeaturesInstall.h"
#include "growth/GrowthInstall.h"
#include "guide/GuideInstall.h"
#include "guild/GuildInstall.h"
#include "hud/HudInstall.h"
#include "item/ItemInstall.h"
#include "itemuse/ItemUseInstall.h"
#include "itemwindows/ItemWindowsInstall.h"
#include "login/LoginInstall.h"
#include "maps/MapsInstall.h"
#include "menus/MenusInstall.h"
#include "messages/MessagesInstall.h"
#include "pvp/PvpInstall.h"
#include "quest/QuestInstall.h"
#include "questwindows/QuestWindowsInstall.h"
#include "render/RenderInstall.h"
#include "shell/ShellInstall.h"
#include "shop/ShopInstall.h"
#include "social/SocialInstall.h"
#include "system/SystemInstall.h"
#include "ui/UiInstall.h"
#include "world/WorldInstall.h"

// The root's own files (written by scripts/house/explicit_registration.py).
void InstallRootLayerWiring();
// Declared here by hand, so a change of its signature must be repeated on this line.
void InstallStaticWiring();

void InstallFloors() {
    static bool installed = false;
    if (installed) return;
    // Set before the first installer runs, so a nested call from one of them returns at once
    // instead of starting the sequence again.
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
