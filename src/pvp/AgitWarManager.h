#pragma once
#include <cstdint>
#include <string>
#include <vector>

class CAr;

// A guild that holds a territory.
//   i32 value A | u64 guild id | i32 value B | str guild name
struct CAgitWinGuild {
    int nValueA = 0;
    uint64_t idGuild = 0;
    int nValueB = 0;
    std::string strName;

    void InIt() { *this = CAgitWinGuild(); }
    void SerializeClient(CAr& ar);
};

// The war map's records; each pair of values is the object's place on the war map.
struct CAgitMapTowerInfo {
    bool bFlag = false;
    int nX = 0, nY = 0;
};
struct CAgitMapNexusInfo {
    int nState = 0;
    int nX = 0, nY = 0;
    std::vector<CAgitMapTowerInfo> vecTower;
};
struct CAgitMapBossInfo {
    bool bFlag = false;
    int nX = 0, nY = 0;

    void SetUp(bool flag, int x, int y) {
        bFlag = flag;
        nX = x;
        nY = y;
    }
    void InIt() { SetUp(false, 0, 0); }
};
struct CAgitMapUserInfo {
    uint64_t idUser = 0;
    int nX = 0, nY = 0;
};
struct CAgitMapInfo {
    CAgitMapNexusInfo aNexus[2];
    CAgitMapBossInfo aBoss[2];
    std::vector<CAgitMapUserInfo> vecUser;
};

// The guild territory war as the server reports it: its status (1 apply, 2 ready, 3 start,
// 4 finished), the guilds that hold territories, whether the player's guild may enter the running war,
// the territories it applied for and, while a war runs, the war map and its counters. The status decides
// whether the field alarm's territory-war button shows; the checks a window runs before applying or
// entering show each refusal in a message box.
//
// Login-record block (SerializeClient, loading):
//   u8 status | u8 n | n x CAgitWinGuild
class CAgitWarManager {
public:
    static constexpr int kStatusApply = 1, kStatusReady = 2, kStatusStart = 3, kStatusFinished = 4;

    static CAgitWarManager* GetInstance(); // made on first use, registered with the teardown registry
    static void DestroyInstance();
    static void ClearInstance();

    // False (logged, the rest of the archive refused) when the guild count cannot fit the bytes left.
    bool SerializeClient(CAr& ar);
    bool SerializeAgitWinGuild(CAr& ar);
    // Every status but the war's start takes the enter permission away.
    void SetStatus(int status);
    int GetStatus() const { return m_nStatus; }
    void SetPossibleEnterAgitWar(bool possible);
    bool IsPossibleEnterAgitWarFlag() const { return m_bPossibleEnter; }

    // Runs the current status's handler: the field alarm's territory-war button is hidden while the
    // war is applied for, getting ready or finished, and shown once it starts for a player who may
    // enter (left as it was otherwise).
    void OnUpdateStatus();
    void OnStatusApply();
    void OnStatusReady();
    void OnStatusStart();
    void OnStatusFinishd();

    // Whether the player may enter the running war in the zone (-1: the war in general): an admitted
    // guild's member above a new one, within the level range of the zone's territory.
    bool IsPossibleEnterAgitWar(int zoneId) const;
    // Shows why entering is refused (rank first, then the territory's levels).
    void AlertPossibleEnterAgitWar(int zoneId) const;
    // Whether the player may apply now; otherwise shows the reason and answers false.
    bool IsPossibleRequestAgitWar(int, int) const;
    // The group of the first territory of that zone, or -1.
    int GetGroupIDWithZoneID(int zoneId) const;

    std::vector<CAgitWinGuild> GetAgitWinGuilds() const { return m_vecWinGuild; }
    const std::vector<int>& GetApplyGuildList() const { return m_vecApply; }
    void SetApplyGuildList(std::vector<int>& list) { m_vecApply = list; }

    // The message of an application or entry code (1-10) in a one-button box; other codes show nothing.
    static void AgitApplyAlertWindow(int code);
    // The seal's failure: kind 0 and 1 show their texts; other kinds nothing.
    static void AgitEnhanceFailAlert(int kind);

    CAgitMapInfo& GetMap() { return m_map; }

    int m_anGameValue[3] = {};
    int m_anTowerCount[2] = {};
    int m_anNexusHp[2] = {}; // [0] side 2, [1] side 1
    std::string m_astrName[3];

private:
    CAgitWarManager() = default;

    int m_nStatus = 0;
    std::vector<CAgitWinGuild> m_vecWinGuild;
    bool m_bPossibleEnter = false;
    std::vector<int> m_vecApply;
    CAgitMapInfo m_map;

    static CAgitWarManager* m_pInstance;
};

// The same manager, published beside the class's own pointer.
extern CAgitWarManager* CAgitWarManagerInstance;
