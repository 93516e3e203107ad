#pragma once
#include <string>
#include <vector>

class CAr;

// One player of a five-battle party or match.
//   id64 user | u16 | str name | u8 class | u16 | u32
struct FiveBattleUserInfo {
    unsigned long long m_idUser = 0;
    int m_nValue1 = 0;
    std::string m_strName;
    int m_nClass = 0;
    int m_nValue2 = 0;
    unsigned m_nValue3 = 0;
};

// The player's own five-battle record; all zero when absent.
//   bool present | present: u8 used today | u32 | u32 | u16 | u32 rank | u32 | u32 wins | u32 losses |
//   u32 count | u16
struct MyFiveBattleInfo {
    int m_nUsedCount = 0;
    unsigned m_nValue1 = 0;
    unsigned m_nValue2 = 0;
    int m_nValue3 = 0;
    unsigned m_nRank = 0;
    unsigned m_nValue4 = 0;
    unsigned m_nWin = 0;
    unsigned m_nLose = 0;
    unsigned m_nCount = 0;
    int m_nValue5 = 0;
};

// One ranking entry: str name | u8 | u16 | 4 x u32.
struct FiveBattleRankInfo {
    std::string m_strName;
    int m_nValue1 = 0;
    int m_nValue2 = 0;
    unsigned m_anValue[4] = {};
    void Init(CAr& ar);
};

// The five-battle matching state, the global g_FiveBattleMatchMgr: the player's own record, the party
// being formed and its members, the players of a matched game and the matching state. The five-battle
// messages fill it; its windows read it once they are built. Every list's count is bounded by the
// bytes left, and a cut record changes nothing.
class CFiveBattleMatchMgr {
public:
    static constexpr unsigned kUserBytes = 8 + 2 + 1 + 1 + 2 + 4;

    // Clears the own record and reads it.
    void SetMyBattleMatchInfo(CAr& ar);
    const MyFiveBattleInfo& GetMyBattleInfo() const { return m_myInfo; }
    // Clears the party and reads u8 kind, str party name.
    void SetCreateParty(CAr& ar);
    // Clears the party and reads u8 kind, str party name, u8 n, n players.
    void SetJoinPartyInfo(CAr& ar);
    // bool added | player: added joins the party, else the member with that id leaves.
    void SetMemberChange(CAr& ar);
    // Clears the match and reads u8, u8, u8 n, n players; the match is ready.
    void SetAllUserMatchInfo(CAr& ar);
    // One player record.
    static bool AddUserInfo(CAr& ar, FiveBattleUserInfo& user);

    void SetMatchingState(int state) { m_nMatchingState = state; }
    int GetMatchingState() const { return m_nMatchingState; }
    void SetBattleLoading(bool loading) { m_bBattleLoading = loading; }
    bool IsBattleLoading() const { return m_bBattleLoading; }
    const std::string& GetPartyName() const { return m_strPartyName; }
    int GetPartyKind() const { return m_nPartyKind; }
    const std::vector<FiveBattleUserInfo>& GetMembers() const { return m_vecMembers; }
    const std::vector<FiveBattleUserInfo>& GetMatchUsers() const { return m_vecMatchUsers; }
    bool IsMatchReady() const { return m_bMatchReady; }

    void ResetState() { *this = CFiveBattleMatchMgr(); }

private:
    bool ReadUsers(CAr& ar, std::vector<FiveBattleUserInfo>& into, const char* what);

    MyFiveBattleInfo m_myInfo;
    int m_nPartyKind = 0;
    std::string m_strPartyName;
    std::vector<FiveBattleUserInfo> m_vecMembers;
    std::vector<FiveBattleUserInfo> m_vecMatchUsers;
    int m_nMatchValue1 = 0;
    int m_nMatchValue2 = 0;
    bool m_bMatchReady = false;
    int m_nMatchingState = 0;
    bool m_bBattleLoading = false;
};

extern CFiveBattleMatchMgr g_FiveBattleMatchMgr;
