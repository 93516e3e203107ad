#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CAr;

// One event dungeon the server opens for a period.
struct EventDungeonData {
    static constexpr int kRewards = 3;
    int nId = 0;
    int nZone = 0;
    std::string strName, strText2, strText3, strImage;
    int nDailyEntries = 0;
    int nKillTarget = 0;
    int nReserved = 0;
    int nLowestLevel = 0; // 0 in either: no level window
    int nHighestLevel = 0;
    int64_t tStart = 0;
    int64_t tEnd = 0;
    int nRewardIndex[kRewards][3] = {}; // [entry][race]; race 0 never filled
    int nRewardCount[kRewards][3] = {};
    int nCash[kRewards] = {};
    int nGold[kRewards] = {};
};

// The player's entries of today into one event dungeon.
struct UserEventDungeonInfo {
    int nDungeonId = 0;
    int nUsed = 0;
};

// The event dungeons: the list the server sent, the player's entries of today, and the run being played
// (kills, target and the time left, for the in-dungeon HUD).
class CEventDungeonManager {
public:
    static constexpr int kTicketItem = 46657;

    static CEventDungeonManager* GetInstance(); // made on first use
    static void DestroyInstance();
    static void ClearInstance() { m_pInstance = nullptr; }
    static CEventDungeonManager* m_pInstance;

    // The login block: the entries, then the dungeon list. False on a cut or a count the bytes cannot hold.
    bool SerializeClient(CAr& ar);
    // u8 n | n x {i32 dungeon | u8 used}, appended.
    bool SerializeUserInfo(CAr& ar);
    // u8 n | n x {i32 id | i32 zone | 4 x string (name, text 2, text 3, image) | 5 x i32 (daily entries,
    // kill target, reserved, lowest level, highest level) | i64 start | i64 end | u8 rewards |
    // rewards x {i32 item race 1 | i32 count | i32 item race 2 | i32 count | i32 cash | i32 gold}},
    // appended; rewards past the third are read and dropped.
    bool SerializeDungeonInfo(CAr& ar);
    void initUserInfo() { m_vecUser.clear(); }
    void initDungeonInfo() { m_vecDungeon.clear(); }

    // 3219: u8 used today for the dungeon, making its entry when there is none.
    bool UpdateUserInfo(int id, CAr& ar);
    // 3221: the list replaced.
    bool UpdateDungeonInfo(CAr& ar);
    // 3218: i32 kills.
    bool UpdateUserInDungeonKillCount(CAr& ar);
    // 3219: i32 seconds left; the run of that dungeon starts (a dungeon not in the list: no kill target).
    bool UpdateUserInDungeonRemainTime(int id, CAr& ar);
    // 3220: a new day, every entry unused.
    void ResetUserInfo();

    // Drops the dungeons that have ended; true when one is open now.
    bool IsEvent();
    const UserEventDungeonInfo* GetUserDungeonInfo(int id) const;
    const EventDungeonData* GetEventDungeonInfo(int id) const;
    const std::vector<std::unique_ptr<EventDungeonData>>& GetDungeonList() const { return m_vecDungeon; }

    // The run entered: its target, its kills and its seconds left from now.
    void SetCurrentDungeon(int targetKillCount, int killCount, int seconds);
    // Stores the kills and shows target - kills on the open HUD.
    void UpdateUserInDungeonKillCount(int killCount);
    // Seconds left when told + time told - now, in 32 bits; negative once the time has run out.
    int GetRemainTime() const;
    int GetCurrentDungeonId() const { return m_Run.nDungeonId; }
    int GetTargetKillCount() const { return m_Run.nKillTarget; }
    int GetKillCount() const { return m_Run.nKills; }
    // Everything forgotten: the list, the entries and the run.
    void Clear();

private:
    CEventDungeonManager() = default;

    struct RunState {
        int nDungeonId = 0;
        int nKills = 0;
        int nKillTarget = 0;
        int nSeconds = 0;
        int nTold = 0; // low 32 bits of the clock when told
    };

    std::vector<std::unique_ptr<EventDungeonData>> m_vecDungeon;
    std::vector<std::unique_ptr<UserEventDungeonInfo>> m_vecUser;
    RunState m_Run;
};
