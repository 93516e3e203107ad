#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>

class CAr;
class CEvent;
struct PropDestroyedSanctuary;

// The player's currencies, and the check every window makes before a request that costs something:
// does the player have enough? When not, the user is told, with a charge popup that leads to the shop
// (gold, cash) or with a notice (the other currencies). The server makes every real charge.
//
// Wallet block of the login record (loading only), little-endian:
//   u32 cash | u64 gold | u64 soul | u64 tier medals | u64 sapphires | u64 mileage
//
// Cash price entries (CPropCashItem): one (rubies, item count) pair per step - the number of times the
// thing was bought or done already - and an item that may pay instead of rubies (0: none).
// The balances whose change the wallet tells.
enum class EWalletBalance { kGold, kCash, kSapphire };

// A window that shows a balance follows it through this: the wallet tells each listener once a change.
struct IWalletListener {
    virtual void OnBalanceChanged(EWalletBalance balance) = 0;

protected:
    ~IWalletListener() = default;
};

class CWallet {
public:
    static constexpr int kSoulMax = 20;

    // The windows that show a balance, in the order they hear of its change; each registers one
    // listener in its own place, from its install function. The virtual dungeon's time left follows
    // the cash before the guild window, its balances after the punitive force's lobby.
    enum EView {
        kViewMonsterCollect,
        kViewEnhance,
        kViewCashShop,
        kViewMakeItem,
        kViewQuest,
        kViewSkill,
        kViewCharacterInven,
        kViewPet,
        kViewVirtualDungeonTime,
        kViewGuild,
        kViewTier,
        kViewReward,
        kViewMapnav,
        kViewFieldBoss,
        kViewAuction,
        kViewSpecialDungeon,
        kViewPunitiveForce,
        kViewVirtualDungeon,
        kViewItemBank,
        kViewTransformRedraw,
        kViewCount
    };
    // Puts the listener in its place (null empties it) and gives back the one it took the place of.
    static IWalletListener* SetListener(EView place, IWalletListener* listener);
    // The place's listener made of a window's refresh, run for each of the balances named (the refresh
    // does nothing while its window is closed).
    using Refresh = void (*)();
    static void SetRefresh(EView place, std::initializer_list<EWalletBalance> balances, Refresh refresh);
    // Tells every registered listener of the balance's change, place by place.
    static void TellBalanceChanged(EWalletBalance balance);

    virtual ~CWallet() = default;

    static CWallet* GetInstance();
    static void DestroyInstance();
    static void ClearInstance() { m_pInstance = nullptr; }

    void SerializeClient(CAr& ar);

    uint64_t GetGold() const { return m_gold; }
    uint64_t GetTierValue() const { return m_tierValue; }
    uint64_t GetSoul() const { return m_soul; }
    uint64_t GetCash() const { return m_cash; }
    uint64_t GetSapphire() const { return m_sapphire; }
    uint64_t GetMileage() const { return m_mileage; }
    void SetGold(uint64_t value) { m_gold = value; }
    void SetTierValue(uint64_t value) { m_tierValue = value; }
    void SetSoul(uint64_t value) { m_soul = value; }
    void SetCash(uint64_t value) { m_cash = value; }
    void SetSapphire(uint64_t value) { m_sapphire = value; }
    void SetMileage(uint64_t value) { m_mileage = value; }
    // Pet points and devil points are not kept: they read 0 and setting them does nothing.
    uint64_t GetPetPoint() const { return 0; }
    uint64_t GetDevilPoint() const { return 0; }
    void SetPetPoint(uint64_t) {}
    void SetDevilPoint(uint64_t) {}

    // The amounts in digits grouped in threes by commas.
    std::string GetGoldString() const;
    std::string GetCashString() const;
    std::string GetSoulString() const;
    std::string GetTierValueString() const;
    std::string GetSapphireString() const;
    std::string GetMileageString() const;
    // The two amounts that are not kept read "0".
    std::string GetPetPointString() const { return "0"; }
    std::string GetDevilPointString() const { return "0"; }

    // Each true when the currency covers the amount. Short: the gold charge popup (with `popup`) or the
    // currency's shortage notice (with `notice`). A negative amount is the caller's error: it is logged
    // and answered false, with no popup or notice.
    bool CheckGold(int amount, bool popup);
    bool CheckSapphire(int amount, bool notice);
    bool CheckMileage(int amount, bool notice);
    bool CheckTierValue(int amount, bool notice);
    // A plain ruby price (kind <= 0) or the step of a cash price entry (kind > 0), which the paying item
    // covers first and rubies otherwise. Short: the coin charge popup with `popup`.
    bool CheckCash(int kind, int price, bool popup, int step);
    // For `count` steps from `step`: the item shortfall (negative) or the items needed; -1 when the entry
    // cannot be paid by item (no player, no entry, no paying item).
    int CheckCash_Item(int kind, int step, int count);
    // The same in rubies, the sum of the prices in `total`; -1 without the entry.
    int CheckCash_Cash(int kind, int& total, int step, int count);
    bool CheckSoul(int amount) const;
    // Soul short for a sanctuary entry: 1 the recovery potion question was asked, 2 a soul charge is
    // affordable, 3 the shortage was shown, 0 otherwise (nothing needed, or no zone record or player).
    int CheckSoulType(int amount, PropDestroyedSanctuary* zone, std::function<void(CEvent*)> fn, bool repeat);
    // 20 with a player whose level the level table has, else 0.
    int GetSoulMax() const;
    bool IsAddSoul() const { return m_soul < static_cast<uint64_t>(GetSoulMax()); }
    int GetUISoul(int amount) const { return amount; }

    static CWallet* m_pInstance;

private:
    // The step lookup of the two CheckCash_ tests: the sum over `count` steps of the field `ruby` picks.
    static int SumSteps(const struct PropCashItem& entry, bool ruby, int step, int count);
    static bool IsNegative(int amount, const char* check);

    uint64_t m_gold = 0;
    uint64_t m_tierValue = 0;
    uint64_t m_soul = 0;
    uint64_t m_cash = 0;
    uint64_t m_sapphire = 0;
    uint64_t m_mileage = 0;
};
