#pragma once
#include <cstdint>
#include <string>
#include <vector>

class CAr;

// One day's reward of a special attendance event: an item per race (races 1 and 2; race 0 stays 0), or
// cash when the race's item is below 1, or gold when neither is given.
struct CSpecialAttendEventReward {
    int nItemIndex[3] = {};
    int nCount[3] = {};
    int nCash = 0;
    int nGold = 0;
};

// One special attendance event as the server announces it.
class CSpecialAttendEventData {
public:
    void Init() { *this = CSpecialAttendEventData(); }
    // u32 id | string name | u32 start | u32 end | bool open at login | u8 minimum level | bool |
    // u8 n | n x {u32 item race 1 | u32 count race 1 | u32 item race 2 | u32 count race 2 | u32 cash |
    // u32 gold}. False on a short body or a count the bytes cannot hold (the record then stays empty).
    bool SerializeClient(CAr& ar);

    int m_nId = 0; // 0: no event
    std::string m_strName;
    int m_nStartDate = 0;
    int m_nEndDate = 0;
    bool m_bOpenAtLogin = false;
    uint8_t m_byMinLevel = 0; // 2 or more: players below it cannot claim
    bool m_bSecondFlag = false;
    std::vector<CSpecialAttendEventReward> m_vecReward; // day 1, day 2, ...
};

// The special attendance campaign: the normal event and the returning-player event, each with the
// player's progress and the event's own record.
class CSpecialAttendEvent {
public:
    static CSpecialAttendEvent* GetInstance(); // made on first use
    static void DestroyInstance();
    static void ClearInstance() { m_pInstance = nullptr; }
    static CSpecialAttendEvent* m_pInstance;

    // The login block: u32 event id | u8 reward count | u32 last reward date | the same three for the
    // returning-player event | the events (SerializeClientProp).
    bool SerializeClient(CAr& ar);
    // bool has normal event | its record | bool has returning event | its record. With `live` (2920) an
    // event whose id differs from the progress's starts the progress again from nothing.
    bool SerializeClientProp(CAr& ar, bool live);
    void SetData(int id, int count, int date);
    void SetReturnData(int id, int count, int date);
    void ClearReward();
    void ClearReturnReward();
    // The event runs for this progress and has not ended; with `waitingOnly` also nothing taken today.
    bool IsAttendEvent(bool waitingOnly) const;
    bool IsAttendReturnEvent(bool waitingOnly) const;
    const CSpecialAttendEventData& GetEventData() const { return m_EventData; }
    const CSpecialAttendEventData& GetReturnEventData() const { return m_ReturnEventData; }
    int GetEventId() const { return m_nEventId; }
    int GetRewardCount() const { return m_byRewardCount; }
    int GetLastRewardDate() const { return m_nLastRewardDate; }
    int GetReturnEventId() const { return m_nReturnEventId; }
    int GetReturnRewardCount() const { return m_byReturnRewardCount; }
    int GetLastReturnRewardDate() const { return m_nLastReturnRewardDate; }
    // Passing character selection lets the event popup open once more by itself.
    void SetIsDefaultDisplay(bool pending) { m_bOpenPopupPending = pending; }
    bool IsDefaultDisplay() const { return m_bOpenPopupPending; }
    // On a zone join: the event popup, once per pass through character selection, when the normal event
    // asks for it and has a day waiting.
    void OpenEventPopupUI();
    // Everything forgotten (the popup may still open once).
    void Clear();

private:
    CSpecialAttendEvent() = default;
    static bool IsRunning(int storedId, const CSpecialAttendEventData& data, int lastDate, bool waitingOnly);

    int m_nEventId = 0;
    uint8_t m_byRewardCount = 0;
    int m_nLastRewardDate = 0;
    int m_nReturnEventId = 0;
    uint8_t m_byReturnRewardCount = 0;
    int m_nLastReturnRewardDate = 0;
    bool m_bOpenPopupPending = true;
    CSpecialAttendEventData m_EventData;
    CSpecialAttendEventData m_ReturnEventData;
};
