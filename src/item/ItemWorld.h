#pragma once
#include <string>

class CItem;
class CItemRes2D;
class CMover2D;
class CUser2D;

// What the item record asks of the world, the players and the models above its floor: the active
// player, a user's level, race and class, a ground object's item, the levels the player's buffs take off
// an item's required level, and an item model's label. The item use floor registers its answer when its
// floor is installed. Main thread only.
struct IItemWorld {
    // The player being played, or null.
    virtual const CUser2D* GetActiveUser() = 0;
    virtual int GetLevel(const CUser2D& user) = 0;
    virtual int GetRace(const CUser2D& user) = 0;
    virtual int GetClass(const CUser2D& user) = 0;
    // The item index a ground object stands for (its owned drop's item, else its own index).
    virtual int GetGroundItemIndex(const CItemRes2D& res) = 0;
    // The levels the active player's buffs take off the required level of `item` (0 without a player).
    virtual int GetBuffReqLevelDown(const CItem& item) = 0;
    // The label of the item model `index` (empty when there is none).
    virtual std::string GetModelLabel(int index) = 0;
    // The mover takes the motion of the item it now holds (an item left its equipment).
    virtual void SetMotionForActiveItem(CMover2D& mover) = 0;

protected:
    ~IItemWorld() = default;
};

// No player, no ground object, no models: the record runs without the floors above it. Every answer
// may be replaced one by one.
struct CNoItemWorld : IItemWorld {
    const CUser2D* GetActiveUser() override { return nullptr; }
    int GetLevel(const CUser2D&) override { return 0; }
    int GetRace(const CUser2D&) override { return 0; }
    int GetClass(const CUser2D&) override { return 0; }
    int GetGroundItemIndex(const CItemRes2D&) override { return 0; }
    int GetBuffReqLevelDown(const CItem&) override { return 0; }
    std::string GetModelLabel(int) override { return {}; }
    void SetMotionForActiveItem(CMover2D&) override {}
};

// The answer in use; until the floor above registers its own, one of no player, no ground object and
// no models.
IItemWorld& ItemWorld();
// Installs the answer (null: the one of nothing); the caller keeps ownership.
void SetItemWorld(IItemWorld* world);

// Whether the event an item of second kind `itemKind2` waits for runs (994 an event dungeon, 995 an
// exchange event). The event floor registers its answer when it is installed; until then none runs.
using ItemEventRunning = bool (*)(int itemKind2);
void SetItemEventRunning(ItemEventRunning answer);
bool IsItemEventRunning(int itemKind2);

// The item windows above follow an equip that displaced a worn item: the inventory icon of the slot the
// new item left (-1: it came from elsewhere) and the equipment icon of the slot it took, and the figure
// of the equipment slot window. The item windows' floor registers it; until then nothing is redrawn.
using EquipSwapView = void (*)(int inventorySlot, int equipmentSlot);
void SetEquipSwapView(EquipSwapView view);
EquipSwapView GetEquipSwapView();
void ShowEquipSwap(int inventorySlot, int equipmentSlot);
