#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CAr;

// One PvP fight of the player: the opponent, and whether the player killed (kill record) or was killed
// (death record).
//   i64 time | u32 class | u32 level | str name | str guild name | u16 guild mark | bool kill | bool wanted
struct CPvPInfo {
    int64_t m_nTime = 0; // seconds; the low 32 bits a Unix time; names the record on the wanted list
    unsigned m_nClass = 0;
    unsigned m_nLevel = 0;
    std::string m_strName;
    std::string m_strGuildName;
    int m_nGuildMark = 0;
    bool m_bKill = false;
    bool m_bWanted = false; // the opponent was put on the wanted list from this record
    std::string m_strTime;

    void SerializeClient(CAr& ar);
    // "MM-DD AM|PM hh:mm" of the time in the game's time zone, the hour 1-12.
    void SetTimeString();
};

// The player's PvP records, newest first, at most 100 of each kind (a new one beyond that overwrites the
// kind's oldest), and whether a death arrived since the revival window last looked.
//
// Login-record block (SerializeClient), little-endian:
//   u8 n deaths | n x record | u8 m kills | m x record | bool the player is wanted
class CTierPvP {
public:
    static constexpr int kMaxPerKind = 100;
    static constexpr int kPageRows = 7;
    static constexpr unsigned kRecordBytes = 8 + 4 + 4 + 1 + 1 + 2 + 1 + 1; // names empty

    static CTierPvP* GetInstance();
    static void DestroyInstance();
    static void ClearInstance() { m_pInstance = nullptr; }

    void Init();
    // False (logged, the rest refused) when a count claims more records than the bytes left hold.
    bool SerializeClient(CAr& ar);
    // 3080 in: bool kind (true kill), then one record.
    void AddPvP(CAr& ar);

    // The oldest record of the kind, or null.
    CPvPInfo* GetOldPvP(bool kill);
    // The newest death record, or null.
    CPvPInfo* GetLastPvP();
    // Pages of 7: type 1 kills, type 2 both, any other deaths; at least 1.
    int GetMaxPage(int type) const;
    const std::vector<std::unique_ptr<CPvPInfo>>& GetPvPInfo() const { return m_vecPvPInfo; }
    int GetCount(bool kill) const { return m_nCount[kill ? 1 : 0]; }

    void SetPvPDeath(bool on) { m_bPvPDeath = on; }
    bool GetPvPDeath() const { return m_bPvPDeath; }
    void ClearPvPDeath() { m_bPvPDeath = false; }

    // A record added (the tier PvP tab's page, the HUD's PvP line): registered by the floors above.
    using AddedListener = void (*)(const CPvPInfo& record);
    static void SetAddedListener(AddedListener listener);
    // The list emptied or replaced (a login record): whoever holds a record lets it go.
    using ClearedListener = void (*)();
    static void SetClearedListener(ClearedListener listener);

private:
    void Sort();
    bool ReadRecords(CAr& ar);

    std::vector<std::unique_ptr<CPvPInfo>> m_vecPvPInfo;
    int m_nCount[2] = {};
    bool m_bPvPDeath = false;

    static inline CTierPvP* m_pInstance = nullptr;
};
