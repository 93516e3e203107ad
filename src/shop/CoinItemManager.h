#pragma once
#include <vector>

// The active coin items of the account: timed extras bought with cash (kind 8 widens the inventory,
// kind 324 the bank), each with its value and the calendar time it ends.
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

    // Adds the coin item, or updates the active one of the same kind, and applies it.
    void AddCoinItem(int kind, int value, double endTime);
    const std::vector<CoinItem>& GetCoinItems() const { return m_vecItems; }
    // Null when no coin item of the kind is active.
    const CoinItem* Find(int kind) const;
    // The extra inventory and bank rows the active coin items grant (their values).
    int GetInventoryExtra() const { return m_nInventoryExtra; }
    int GetBankExtra() const { return m_nBankExtra; }

    static CCoinItemManager* m_pInstance;

private:
    std::vector<CoinItem> m_vecItems;
    int m_nInventoryExtra = 0;
    int m_nBankExtra = 0;
};
