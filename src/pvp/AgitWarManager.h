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

    void SerializeClient(CAr& ar);
};

// The guild territory war as the server reports it: its status (1 apply, 2 ready, 3 start,
// 4 finished), the guilds that hold territories and whether the player's guild may enter the running
// war.
//
// Login-record block (SerializeClient, loading):
//   u8 status | u8 n | n x CAgitWinGuild
class CAgitWarManager {
public:
    static constexpr int kStatusStart = 3;

    static CAgitWarManager* GetInstance(); // made on first use, registered with the teardown registry
    static void DestroyInstance();

    // False (logged, the rest of the archive refused) when the guild count cannot fit the bytes left.
    bool SerializeClient(CAr& ar);
    bool SerializeAgitWinGuild(CAr& ar);
    // Every status but the war's start takes the enter permission away.
    void SetStatus(int status);
    int GetStatus() const { return m_nStatus; }
    void SetPossibleEnterAgitWar(bool possible);
    bool IsPossibleEnterAgitWarFlag() const { return m_bPossibleEnter; }
    // The status handlers show or hide the field alarm's territory-war button; that window is not built
    // yet, so there is nothing to update.
    void OnUpdateStatus() {}
    std::vector<CAgitWinGuild> GetAgitWinGuilds() const { return m_vecWinGuild; }

private:
    CAgitWarManager() = default;

    int m_nStatus = 0;
    std::vector<CAgitWinGuild> m_vecWinGuild;
    bool m_bPossibleEnter = false;

    static CAgitWarManager* m_pInstance;
};
