#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CAr;

// One row of a ranking list, as the server sends it: i32 race scope | i32 ranking kind | i32 rank |
// i32 kept | u64 user id | i32 tier group | i32 tier level | i32 class | i32 level | str name |
// str guild name | u64 value.
class CRankingInfo {
public:
    // The smallest row on the wire (both names empty).
    static constexpr unsigned kMinBytes = 4 * 4 + 8 + 4 * 4 + 1 + 1 + 8;

    void SetData(CAr& ar);

    int m_nRace = 0;
    int m_nRankingType = 0;
    int m_nRank = 0;
    int m_nExtra = 0;
    uint64_t m_nUserId = 0;
    int m_nTierGroup = 0;
    int m_nTierLevel = 0;
    int m_nClass = 0;
    int m_nLevel = 0;
    std::string m_strName;
    std::string m_strGuildName;
    uint64_t m_nValue = 0;
};

// One cached list: its rows in arrival order and the load date key the server sent with them (0 for a
// list never loaded).
class CWholeRanking {
public:
    void Init() { m_vecRankingInfo.clear(); }
    int GetLoadDateKey() const { return m_nLoadDateKey; }
    void SetLoadDateKey(int key) { m_nLoadDateKey = key; }
    // The rows; they stay owned by the list.
    std::vector<CRankingInfo*> GetRankingInfo() const;
    void AddInfo(std::unique_ptr<CRankingInfo> info) { m_vecRankingInfo.push_back(std::move(info)); }
    size_t GetCount() const { return m_vecRankingInfo.size(); }
    CRankingInfo* GetAt(size_t n) const { return n < m_vecRankingInfo.size() ? m_vecRankingInfo[n].get() : nullptr; }

private:
    std::vector<std::unique_ptr<CRankingInfo>> m_vecRankingInfo;
    int m_nLoadDateKey = 0;
};

// The whole-server lists the client has received, by list key (race scope × 100 + ranking kind). A
// lookup of a key not held makes an empty list for it.
class CWholeRankingMgr {
public:
    static CWholeRankingMgr* GetInstance();
    static void DestroyInstance();
    static void ClearInstance();

    static int MakeRankingListKey(int race, int kind) { return race * 100 + kind; }

    // Asks for list (race, kind) with the load date key held for it (0 when never loaded).
    void SendRankingInfo(int race, int kind);
    std::vector<CRankingInfo*> GetData(int race, int kind);
    int GetLoadDateKey(int race, int kind);
    // Reads a list answer (i32 load date key | u8 kind | u8 race | u16 count | rows) and returns its key.
    // With the load date key held the rows are updated in place (rows past the answer stay), with another
    // the list is replaced. A count the bytes left cannot hold refuses the rest before a row is read.
    int SetData(CAr& ar);
    // Whether the list of that key has received data.
    bool IsCheckRnakKey(int key) const;
    void Clear();

private:
    std::map<int, CWholeRanking> m_mapRanking;
    std::vector<int> m_vecRankingKey;
    static CWholeRankingMgr* m_pInstance;
};

// The player's own rows: read with the login record and replaced by the own-ranking message.
class CMyRankingMgr {
public:
    static CMyRankingMgr* GetInstance();
    static void DestroyInstance();
    static void ClearInstance();

    // u8 count | count rows; the old rows go first. A count the bytes left cannot hold refuses the rest
    // of the archive (logged) and leaves the list empty.
    bool SerializeClient(CAr& ar);
    // The first own row of that race scope and ranking kind, or null.
    const CRankingInfo* GetMyRanking(int race, int kind) const;
    const std::vector<std::unique_ptr<CRankingInfo>>& GetRows() const { return m_vecMyRanking; }
    void Clear() { m_vecMyRanking.clear(); }

private:
    std::vector<std::unique_ptr<CRankingInfo>> m_vecMyRanking;
    static CMyRankingMgr* m_pInstance;
};
