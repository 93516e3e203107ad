#pragma once
#include <cstdint>
#include <string>
#include <vector>

class CAr;

// One exchange of an exchange event: a number of one material for a reward (the race's item, or gold,
// or cash), perhaps limited in how often and from which level.
struct CEventExchangeInfo {
    int nMaterialIndex = 0; // 0: the slot is not offered
    int nMaterialCount = 0;
    int nLimit = 0;           // 0: no limit
    int nRewardIndex[3] = {}; // by race; race 0 never filled
    int nRewardCount[3] = {};
    int nCash = 0;
    int nGold = 0;
    uint8_t byMinLevel = 0; // 0 and 1: no requirement
    bool bAccountLimit = false;

    // What one exchange gives a player of `race`: cash wins over gold, gold over the race's item.
    void GetReward(int race, int& itemIndex, int& count) const;
};

// The running exchange event.
struct CEventExchangeData {
    static constexpr int kSlots = 20;
    uint32_t dwEventId = 0;
    std::string strName;
    int64_t tStart = 0;
    int64_t tEnd = 0;
    CEventExchangeInfo slots[kSlots];
};

// How many times a recipe with a making limit has been made.
struct MakeLimitInfo {
    uint32_t dwRecipeId = 0;
    uint16_t wCount = 0;
    void Serialize(CAr& ar);
};

// The exchange event: the running event with its 20 exchanges and how often the player has done each,
// and the making counts of the limited recipes (the server's 2437 keeps them up to date).
class CEventExchange {
public:
    static constexpr int kSlots = CEventExchangeData::kSlots;
    static constexpr int kGoldItem = 5431;
    static constexpr int kCashItem = 5434;

    static CEventExchange* GetInstance(); // made on first use
    static void DestroyInstance();
    static void ClearInstance() { m_pInstance = nullptr; }
    static CEventExchange* m_pInstance;

    void Init();
    void InItUserData();
    // The login block: the counts, the event, then u16 n | n x {u32 recipe | u16 count}. False on a cut
    // or a count the bytes cannot hold.
    bool SerializeClient(CAr& ar);
    // u32 count owner | 20 x u32 counts.
    bool SerializeClientInfo(CAr& ar);
    // bool running | with it: u32 id | string name | i64 start | i64 end | 20 x {u32 material | u32 count |
    // u32 limit | u32 item race 1 | u32 count race 1 | u32 item race 2 | u32 count race 2 | u32 cash |
    // u32 gold | u8 minimum level | bool per account}. Counts of another event are zeroed.
    bool SerializeClientList(CAr& ar);

    bool IsEvent() const { return m_bRunning; }
    const CEventExchangeData& GetEventExchangeData() const { return m_Data; }
    // The count of slot 0 to 19; -1 for any other slot.
    int GetExchangeCount(int slot) const;
    bool IsEventkey(uint32_t id) const { return id == m_dwCountOwner; }

    // Stores the recipe's making count, adding its record when it has none.
    void UpdateMakeLimitInfo(int recipeId, int count);
    // The recipe's making count; 0 for a recipe without a record.
    int GetMakeCount(int recipeId) const;
    void Clear() { Init(); }

private:
    CEventExchange() = default;

    uint32_t m_dwCountOwner = 0;
    uint32_t m_dwCount[kSlots] = {};
    CEventExchangeData m_Data;
    bool m_bRunning = false;
    std::vector<MakeLimitInfo> m_vecMakeLimit;
};
