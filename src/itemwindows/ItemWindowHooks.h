#pragma once
#include <cstdint>

class CFrameLayer;
class CItem;
class CUser2D;
namespace plat::scene {
class Node;
}

// What the item windows ask of floors above them: the battle-power rules (pvp/), the auction's price
// request (shop/), the gold display (maps/), the traits window (growth/) and the state of events,
// transforms and pets. Each floor
// registers its functions when its floor is installed; a missing function reads as 0, false or nothing.
struct CItemWindowHooks {
    int (*pfnUserPower)(CUser2D* user) = nullptr; // a character's battle power
    int (*pfnItemPower)(CItem* item) = nullptr;   // an item's, base part plus option part
    int (*pfnItemBase)(CItem* item) = nullptr;    // an item's base part at its enhance level
    // The base formula for a kind, second kind and two base values at an enhance level.
    float (*pfnBase)(int kind, int secondKind, float base1, float base2, int level) = nullptr;
    // One option's contribution.
    float (*pfnOption)(int kind, double value) = nullptr;
    // Asks the auction for an item's market price; the answer reaches the open tooltip.
    void (*pfnAskAuctionPrice)(int itemIndex, int enhanceLevel) = nullptr;
    // Gives the open auction registration window the item to sell (a copy is kept).
    void (*pfnAuctionRegItem)(CItem* item) = nullptr;
    // Shows an amount (whole and fraction) in a gold control of a layout.
    void (*pfnShowGold)(plat::scene::Node* control, uint64_t whole, double fraction) = nullptr;
    bool (*pfnEventDungeon)() = nullptr;  // an event dungeon runs
    bool (*pfnExchangeEvent)() = nullptr; // the exchange event runs
    // Opens the event popup on a page: 1505 the event dungeons, 1469 the exchange event.
    void (*pfnOpenEventPage)(int kind) = nullptr;
    bool (*pfnTransformKeep)() = nullptr; // a trial transform is in use
    bool (*pfnPetKeep)() = nullptr;       // a trial pet is summoned
    // The labyrinth window just opened opens its time charging over itself.
    void (*pfnLabyrinthCharging)(CFrameLayer* window) = nullptr;
    // The open traits page starts its stat reset (its question first).
    void (*pfnResetStats)() = nullptr;
    // The monster collection window just opened shows the groups of a coin item's monsters.
    void (*pfnCollectionByCoin)(CFrameLayer* window, CItem* item) = nullptr;
    // The skill window just opened turns to the skill a skill book teaches.
    void (*pfnSkillBookPage)(CFrameLayer* window, CItem* item) = nullptr;
    // A transform or pet card about to be used: the reward display of its answer is armed.
    void (*pfnArmTransformReward)() = nullptr;
    void (*pfnArmPetReward)() = nullptr;
    // The shop sell tab (shop/), which the inventory window makes hidden and shows while the player
    // sells: the tab while it exists, its reset, an item added or taken out, its marks redrawn in the
    // equipment tab.
    CFrameLayer* (*pfnShopSellTab)() = nullptr;
    // The auction's registration page (shop/) while it exists: the equipment tab it holds shows the
    // auction view.
    CFrameLayer* (*pfnAuctionEnrolTab)() = nullptr;
    void (*pfnShopSellSetUp)() = nullptr;
    void (*pfnShopSellSelect)(CItem* item, bool remove) = nullptr;
    void (*pfnShopSellChangeTab)() = nullptr;
    // The traits window (growth/) while it exists: the inventory hands it the slot touches while it
    // shows and the equipment tab does not.
    CFrameLayer* (*pfnTraitsWindow)() = nullptr;
    // The open enhance window switches to a tab (1213 strengthening, 1116 dismantling, 1691 option change,
    // 1686 sockets) and, for strengthening, takes the item into its slot (null: none).
    void (*pfnEnhanceTab)(int tab, CItem* item, bool closeTooltip) = nullptr;
    enum : int { kEnhanceTabStrengthen = 1213, kEnhanceTabOptionChange = 1691, kEnhanceTabSocketCreate = 1686 };

    static CItemWindowHooks& Get() {
        static CItemWindowHooks hooks;
        return hooks;
    }
    static int UserPower(CUser2D* user) { return Get().pfnUserPower ? Get().pfnUserPower(user) : 0; }
    static int ItemPower(CItem* item) { return Get().pfnItemPower ? Get().pfnItemPower(item) : 0; }
    static int ItemBase(CItem* item) { return Get().pfnItemBase ? Get().pfnItemBase(item) : 0; }
    static float Base(int kind, int secondKind, float base1, float base2, int level) {
        return Get().pfnBase ? Get().pfnBase(kind, secondKind, base1, base2, level) : 0.0f;
    }
    static float Option(int kind, double value) { return Get().pfnOption ? Get().pfnOption(kind, value) : 0.0f; }
    static CFrameLayer* ShopSellTab() { return Get().pfnShopSellTab ? Get().pfnShopSellTab() : nullptr; }
    static CFrameLayer* AuctionEnrolTab() { return Get().pfnAuctionEnrolTab ? Get().pfnAuctionEnrolTab() : nullptr; }
    static CFrameLayer* TraitsWindow() { return Get().pfnTraitsWindow ? Get().pfnTraitsWindow() : nullptr; }
    static void EnhanceTab(int tab, CItem* item, bool closeTooltip) {
        if (Get().pfnEnhanceTab) Get().pfnEnhanceTab(tab, item, closeTooltip);
    }
};
