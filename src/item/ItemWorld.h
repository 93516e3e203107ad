#pragma once
#include <string>

class CItem;
class CItemRes2D;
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

protected:
    ~IItemWorld() = default;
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
