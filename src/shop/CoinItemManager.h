#pragma once
#include <vector>

class CAr;

// The coin items the player has used: bought effects with a value and the calendar time they end. Two
// enlarge storage: kind 8 gives the inventory the game settings' base count + its value in slots, kind
// 324 the bank. An end time in the past has no client effect; items are never removed.
class CCoinItemManager {
public:
    static constexpr int kKindInventory = 8;
    static constexpr int kKindBank = 324;

    struct CoinItem {
        int nKind = 0;
        int nValue = 0;
        double dEndTime = 0; // calendar seconds
    };

    static CCoinItemManager* GetInstance(); // made on first use
    static void DestroyInstance();
    static void ClearInstance();

    // The login block: u16 n x (u16 id, u32 value, f64 end time). Replaces the list; applies nothing.
    void SerializeClient(CAr& ar);
    // Adds the coin item, or updates the one of the same kind, and applies it.
    void AddCoinItem(int kind, int value, double endTime);
    // The item's effect on the player's packs, and the refresh of the windows that show them.
    void Apply(const CoinItem* item);
    const std::vector<CoinItem>& GetCoinItems() const { return m_vecItems; }
    // Null when no coin item of the kind is held.
    const CoinItem* Find(int kind) const;
    CoinItem* FindCoinItem(int kind);
    // The values of the inventory and bank items (0 without them).
    int GetInventoryExtra() const;
    int GetBankExtra() const;

    static CCoinItemManager* m_pInstance;

private:
    std::vector<CoinItem> m_vecItems;
};
