#pragma once
#include <cstdint>
#include <string>
#include <vector>

class CAr;

// One member of the slave battle.
struct SlaveInfo {
    uint64_t m_idUser = 0;
    int m_nValue1 = 0, m_nValue2 = 0, m_nValue3 = 0;
    int m_nActive = 0; // the record counts as filled while this is not 0
    std::string m_strName;
    unsigned m_dwSlaveValue = 0; // own and slave records
    uint8_t m_byState1 = 0;
    uint8_t m_byState2 = 0;     // 1: a filled master or standby record left out of the counts
    unsigned m_dwListValue = 0; // master and standby records
    int m_nValue4 = 0;
};

struct SlaveRewardInfo {
    std::string strText;
};

struct SlaveResultInfo {
    std::string str1, str2;
    int an1[4] = {};
    std::string str3, str4, str5, str6;
    int n5 = 0;
};

// The client's picture of the slave battle: the player's own record (entry 0), five slaves (1-5), five
// masters (6-10) and five standby records (11-15). Nothing feeds it yet but its own readers; the slash
// command "슬배결" makes it and raises the pending result.
//
// Player-record block (SerializeClientSlave), little-endian:
//   i32 counter | bool flag | 6 x (u32 slave value | member) | bool lists |
//   lists: 5 x (u32 list value | member) masters, then 5 x the same standby
// Member: u64 user id | i32 active | i32 value 2 | i32 value 1 | i32 value 3 | str name
class CSlaveMgr {
public:
    static constexpr int kOwn = 0, kSlaves = 1, kMasters = 6, kStandby = 11, kListSize = 5, kRecords = 16;

    static CSlaveMgr* GetInstance();
    static void DestroyInstance();
    static void ClearInstance();

    void SerializeClientSlave(CAr& ar);
    static void SerializeSlave(CAr& ar, SlaveInfo* info);
    // u64 selector, then by kind: 1 the own record, 2 the slave, 3 the master, 4 the standby record
    // whose id is the selector (member | u32); nothing more read when none matches.
    void UpdateSlaveInfo(CAr& ar, int kind);

    int GetSlaveSize() const;
    int GetSlaveStandBySize() const;
    int GetSlaveMasterByStendSize() const;
    void Reset();
    void InsertMember(SlaveInfo*) {}
    void CheckDeleteMember() {}

    SlaveInfo m_aSlave[kRecords];
    uint64_t m_aidMember[kListSize] = {};
    std::vector<SlaveRewardInfo> m_vecReward;
    int m_anCount[4] = {};
    bool m_bFlag = false;
    uint8_t m_byState = 0;
    int m_anValue[3] = {};
    bool m_bHasLists = false;
    SlaveResultInfo m_Result;
    bool m_bMatchResult = false;

private:
    CSlaveMgr() = default;
    int CountFilled(int first, bool skipState2) const;

    static CSlaveMgr* m_pInstance;
};

extern CSlaveMgr* CSlaveMgrInstance;
