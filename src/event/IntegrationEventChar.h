#pragma once
#include <string>
#include <vector>

class CAr;

// One goal of an integration event: reach the target, then claim the reward items.
struct IntegrationEventGoal {
    int m_nGrade = 0; // 0..4: the goal's bit in the claimed flags
    int m_nItemIndex[5] = {};
    int m_nItemCount[5] = {};
    int m_nTarget = 0; // 0: an empty goal slot
    int m_nValue[2] = {};
    std::string m_strText1;
    std::string m_strText2;

    // 1 << grade for grades 0..4, else 0.
    int GetBitFlag() const { return m_nGrade >= 0 && m_nGrade <= 4 ? 1 << m_nGrade : 0; }
};

struct IntegrationEventInfo {
    int m_nType = 0; // type 0 measures the player's battle power
    int m_nId = 0;
    int m_nThird = 0;
    IntegrationEventGoal m_Goal[5];
};

// The character's progress in one event: goal of grade g claimed when bit g of the flags is set.
struct IntegrationEventCharInfo {
    int m_nId = 0;
    int m_nType = 0;
    int m_nValue = 0;
    int m_nRewardFlags = 0;

    bool IsRewardFlag(int bit) const { return (m_nRewardFlags & bit) != 0; }
};

struct IntegrationEventRewardList {
    int m_nRank = 0;
    int m_nPlayerId = 0; // the low 32 bits of the id sent
    std::string m_strText1;
    std::string m_strText2;
};

// The integration events: the server's events with their goals, the character's progress and a ranking
// list. Made on the first GetInstance; every list replaces the last one whole.
class CIntegrationEventChar {
public:
    static CIntegrationEventChar* GetInstance();
    static void DestroyInstance();
    static void ClearInstance() { m_pInstance = nullptr; }
    void Init() {}

    // The login block: the progress list, then the event list. Each reader answers false when the bytes
    // ran short or a count claimed more than they hold (the rest is refused; what was read stays).
    bool SerializeClient(CAr& ar);
    // i32 count, count x {u32 event id | u32 event type | u32 value | u32 claimed flags}
    bool SerializeClientInfo(CAr& ar, bool unused = false);
    // i32 count, count x {u32 type | u32 id | u32 third |
    //                     5 x {u32 grade | u32 target | 2 x u32 | string | string | 5 x (u32 item, u32 count)}}
    bool SerializeClientEvent(CAr& ar);
    // 3 x u32 (dropped), i32 count, count x {u32 rank | i64 player id | string | string}; the ranking is
    // emptied first.
    bool SerializeClientRankList(CAr& ar);

    const IntegrationEventInfo* GetApplyEventWithType(int type) const;
    const IntegrationEventInfo* GetApplyEventWithIndex(int index) const;
    int GetApplyCount() const { return static_cast<int>(m_vecEvent.size()); }
    const IntegrationEventCharInfo* GetCharInfoWithType(int type, int id) const;
    const std::vector<IntegrationEventCharInfo>& GetCharInfoList() const { return m_vecCharInfo; }
    const std::vector<IntegrationEventRewardList>& GetRewardList() const { return m_vecRewardList; }

    // The current value of the type's event: the player's battle power for type 0, else the progress of
    // the first event of the type (0 without a record); the id is not consulted.
    int GetEventCurGoal(int id, int type) const;
    // A goal of the event is reached and not claimed.
    bool IsRedDot(const IntegrationEventInfo* event, const IntegrationEventCharInfo* record) const;
    bool IsRedDot() const;

    void ClearRewardList() { m_vecRewardList.clear(); }
    // Appended, then the list sorted by ascending rank (equal ranks keep their order).
    void AddRewardList(const IntegrationEventRewardList& entry);

    static CIntegrationEventChar* m_pInstance;

private:
    CIntegrationEventChar() = default;

    std::vector<IntegrationEventInfo> m_vecEvent;
    std::vector<IntegrationEventCharInfo> m_vecCharInfo;
    std::vector<IntegrationEventRewardList> m_vecRewardList;
};
