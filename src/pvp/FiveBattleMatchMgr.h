#pragma once
#include <map>
#include <string>
#include <vector>

class CAr;
struct PropFiveBattleMatchInfo;

// One player of a five-battle party or match.
//   u64 user | u16 | str name | u8 class | u16 | u32
struct FiveBattleUserInfo {
    unsigned long long m_idUser = 0;
    int m_nValue1 = 0;
    std::string m_strName;
    int m_nClass = 0;
    int m_nValue2 = 0;
    unsigned m_nValue3 = 0;
};

// The player's own five-battle record; all zero when absent.
//   bool present | present: u8 used | u32 month rank | u32 month points | u16 week reward | u32 week rank |
//   u32 week points | u32 wins | u32 losses | u32 count | u16 month reward
struct MyFiveBattleInfo {
    int m_nUsedCount = 0;
    int m_nMonthRank = 0;
    int m_nMonthPoint = 0;
    int m_nWeekReward = 0; // 1: the weekly ranking's reward may be received
    int m_nWeekRank = 0;
    int m_nWeekPoint = 0;
    int m_nWin = 0;
    int m_nLose = 0;
    int m_nCount = 0;
    int m_nMonthReward = 0; // 1: the monthly ranking's reward may be received
    void Init() { *this = MyFiveBattleInfo(); }
};

// One ranking entry: str name | u8 class | u16 level | i32 month rank | i32 month points | i32 week rank |
// i32 week points.
struct FiveBattleRankInfo {
    static constexpr unsigned kLeastBytes = 1 + 1 + 2 + 4 * 4;
    std::string m_strName;
    int m_nClass = 0;
    int m_nLevel = 0;
    int m_nMonthRank = 0;
    int m_nMonthPoint = 0;
    int m_nWeekRank = 0;
    int m_nWeekPoint = 0;
    void Init(CAr& ar);
};

// The whole five-battle state of the client, the global g_FiveBattleMatchMgr: the player's own record,
// the party being gathered (the other members by id; the player is not among them), the players of the
// matched game in the server's order, the matching state the matching windows show and the flag that has
// the zone-loading screen show the versus screen. The five-battle messages fill it; the windows read it
// and move the matching state from 1 to 2. Every list's count is bounded by the bytes left, and a record
// cut short changes nothing (one log line).
class CFiveBattleMatchMgr {
public:
    static constexpr unsigned kUserBytes = 8 + 2 + 1 + 1 + 2 + 4;
    // The versus screen has ten places; a matched game keeps no more players.
    static constexpr unsigned kMaxMatchUsers = 10;
    enum MATCHING_STATE { MATCHING_NONE = 0, MATCHING_PARTY = 1, MATCHING_OTHER_RACE = 2, MATCHING_READY = 3 };

    CFiveBattleMatchMgr();
    ~CFiveBattleMatchMgr();
    CFiveBattleMatchMgr(const CFiveBattleMatchMgr&) = delete;
    CFiveBattleMatchMgr& operator=(const CFiveBattleMatchMgr&) = delete;

    // The loading flag off, state 0, no text, match type 0.
    void Init();
    // Empties the party and the matched players; the rest stays.
    void Clear();
    // Every member back to the state of start-up (a new game session).
    void ResetState();

    // 3248: clears the own record and reads it.
    void SetMyBattleMatchInfo(CAr& ar);
    // 3251, 3252: clears the lists and reads u8 match type | str text.
    void SetCreateParty(CAr& ar);
    void SetAddWait(CAr& ar) { SetCreateParty(ar); }
    // 3255: clears the lists and reads u8 match type | str text | u8 n | n players.
    void SetJoinPartyInfo(CAr& ar);
    // 3254: bool joined | player: a join adds (or replaces) the member, else the member of that id goes.
    void SetMemberChange(CAr& ar);
    // 3256: clears the lists and reads u8 | u8 | u8 n | n players (the first ten kept); a list read whole
    // sets the loading flag.
    void SetAllUserMatchInfo(CAr& ar);
    // One player record into the party under its id (a member of the same id is replaced).
    bool AddUserInfo(CAr& ar);
    // One player record; false when it was cut short.
    static bool ReadUserInfo(CAr& ar, FiveBattleUserInfo& user);

    void SetMatchingState(int state) { m_nMatchingState = state; }
    int GetMatchingState() const { return m_nMatchingState; }
    void SetBattleLoading(bool loading) { m_bBattleLoading = loading; }
    bool IsBattleLoading() const { return m_bBattleLoading; }
    const MyFiveBattleInfo& GetMyBattleInfo() const { return m_myInfo; }
    const std::map<unsigned long long, FiveBattleUserInfo>& GetSameRaceMatchInfo() const { return m_mapSameRace; }
    const std::vector<FiveBattleUserInfo>& GetAllUserMatchInfo() const { return m_vecAllUser; }
    const std::string& GetText() const { return m_strText; }
    int GetMatchType() const { return m_nMatchType; }

    // The five-battle table's row of the current match type, or null.
    PropFiveBattleMatchInfo* GetCurMatchInfo() const;
    // "일반" for match type 1, "숙련자" for 2, else "".
    std::string GetCurMatchString() const;
    // The current state's text followed by `dots` dots; "" for a state without a text.
    void GetMachingStateString(std::string& text, int dots) const;
    // True when the party with the player reaches the current match type's party size.
    bool IsPartyComplete() const;

private:
    // u8 n | n players, bounded by the bytes left; false, with nothing read into `into`, for a count past
    // them or a record cut short.
    static bool ReadUsers(CAr& ar, std::vector<FiveBattleUserInfo>& into, const char* what);

    std::string m_strText;
    int m_nMatchType = 0;
    MyFiveBattleInfo m_myInfo;
    std::map<unsigned long long, FiveBattleUserInfo> m_mapSameRace;
    std::vector<FiveBattleUserInfo> m_vecAllUser;
    bool m_bBattleLoading = false;
    int m_nMatchingState = MATCHING_NONE;
};

extern CFiveBattleMatchMgr g_FiveBattleMatchMgr;
