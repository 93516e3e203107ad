#pragma once
#include <memory>
#include <string>
#include <vector>

class CAr;

// One reward tier row of the battle match.
struct PropBattleMatchReward {
    int m_nType = 0; // 1 rank row, 2 score row
    int m_nLow = 0;
    int m_nHigh = 0;
    int m_nIcon = 0;
    std::string m_strName;
};

// One arena record: the player's own or the current opponent's. Every number 0, the flag false and
// both strings empty when new.
//
// On the wire (the match info and the window info):
//   id64 user | i32 class | i32 class type | i32 rank | i32 level | i32 score | i32 extra 1 | i32 count |
//   i32 used today | i32 extra 2 | i32 extra 3 | i32 extra 4 | i32 wins | i32 losses | bool week reward |
//   str name | str extra
struct BattleUserInfo {
    unsigned long long m_idUser = 0; // 0 for a computer opponent
    int m_nClass = 0;
    int m_nClassType = 0;
    int m_nRank = 0;
    int m_nLevel = 0;
    int m_nScore = 0;
    int m_nExtra1 = 0;
    int m_nCount = 0;
    int m_nUsedCount = 0;
    int m_nExtra2 = 0;
    std::string m_strName;
    std::string m_strExtra;
    int m_nExtra3 = 0;
    int m_nWin = 0;
    int m_nLose = 0;
    bool m_bWeekReward = false;
    int m_nExtra4 = 0;

    void Read(CAr& ar);
};

// The battle-match (arena) manager, the global g_BattleMatchMgr: the player's own arena record (which
// exists from construction), the current opponent's, the settings and reward rows it reads when the
// game data open, and the tier lookups of the arena window. The arena badge (notice type 20) is lit
// while entries are left today; before the own record has come it asks for it once.
//
// configure/propbattlematch.dat, little-endian:
//   13 x i32 settings
//   u16 not used
//   u16 row count n
//   n rows: 4 x i32 type, low, high, icon; string name
class CItem;
class CUser2D;

class CBattleMatchMgr {
public:
    static constexpr int kSettingCount = 13;
    static constexpr int kArenaNotice = 20;
    static constexpr int kWeekRewardNotice = 12;
    static constexpr int kArenaContent = 11;

    CBattleMatchMgr();
    ~CBattleMatchMgr();
    CBattleMatchMgr(const CBattleMatchMgr&) = delete;
    CBattleMatchMgr& operator=(const CBattleMatchMgr&) = delete;

    // ---- An item's battle power (greater is stronger): the base part from its record's kind, second
    // kind and two base abilities at its enhance level, plus the option part from the record's three
    // and the item's ten options and its sockets' records. The seal table of enhance levels is not
    // read, so a seal's option part leaves its seal modifiers out.
    int GetBattleAttrItem(CItem* item) const;

    // ---- A character's battle power: the attribute part over the item-attribute table's battle rows
    // (up to the first row of character attribute 0), plus 200 a level for each counting skill; with the
    // weapon slot empty, less the base part of the built-in default weapon. 0 for a null user.
    int CalcBattleAttr(CUser2D* user) const;
    int GetBattlePowerCalcUserAttr(CUser2D* user) const;
    int GetBattlePowerCalcUserSkill(CUser2D* user) const;
    static float BattlePower_CalcUserAttr(int attrId, double value, int race);
    static int BattlePower_CalcUserSkill(int level) { return 200 * level; }
    int GetBattlePower_CalcItemBase(CItem* item) const;
    int GetBattlePower_CalcItemOption(CItem* item) const;
    static float BattlePower_CalcItemBase(int kind, int secondKind, float base1, float base2, int enhanceLevel);
    static float BattlePower_CalcItemOption(int kind, double value);

    // False when the file cannot be opened (nothing changes). A file that ends early keeps the rows
    // before the cut; what the cut leaves out reads as zeros (logged).
    bool LoadPropBattleMatch();

    // Settings 1 to 13 (index 0 to 12): 1 the level the start button needs, 3 a match's seconds, 4 the
    // entries a day.
    int GetSetting(int index) const;
    int GetMinLevel() const { return m_anSetting[0]; }
    int GetMatchTime() const { return m_anSetting[2]; }
    int GetDailyCount() const { return m_anSetting[3]; }
    // Entries left today: the daily count less the entries used, worked out wide (the table may hold any
    // int) and held within 0 .. INT_MAX.
    int GetRemainCount() const;

    // Creates the own record when absent; the record is asked for again.
    void Init();
    // Back to the state of a fresh run (the settings, the rows and both records emptied).
    void ResetState();
    BattleUserInfo* GetMyBattleMatchInfo() { return m_pMyInfo.get(); }
    BattleUserInfo* GetOtherBattleMatchInfo() { return m_pOtherInfo.get(); }
    // Every field; the first record received re-evaluates the arena badge.
    void SetMyBattleMatchInfo(const BattleUserInfo& info);
    // The opponent's identity and numbers; wins, losses, the reward flag and extras 3 and 4 stay.
    void SetOtherBattleMatchInfo(const BattleUserInfo& info);
    // The own record's values the player's login record carries.
    void SetLoginRecordValues(int extra4, bool weekReward, int extra3);
    // 0 own record not asked for, 1 asked for, 2 received.
    int GetInfoState() const { return m_nInfoState; }
    void SetInfoState(int state) { m_nInfoState = state; }
    void SetBattleMatchState(int state) { m_nBattleMatchState = state; }
    int GetBattleMatchState() const { return m_nBattleMatchState; }
    int GetMatchParam() const { return m_nMatchParam; }
    void SetMatchParam(int value) { m_nMatchParam = value; }

    // The tier of a ranking position and score: the first row that takes them (rank rows only above the
    // top score row's low bound), else the last row. An empty table leaves both outputs alone.
    void GetRankInfo(int rank, int score, int& icon, std::string& name);
    // The score missing to the next score tier, walking from the last row; 5000 - score without one.
    int GetNextRemainScore(int score) const;
    // The arena badge's condition (notice type 20).
    bool GameNotice_BattleMatch();
    const std::vector<std::unique_ptr<PropBattleMatchReward>>& GetRewards() const { return m_vecReward; }
    // The window value the login record and the battle-match window message set.
    int GetWindowValue() const { return m_nWindowValue; }
    void SetWindowValue(int value) { m_nWindowValue = value; }

private:
    int m_anSetting[kSettingCount] = {};
    int m_nWindowValue = 0;
    std::unique_ptr<BattleUserInfo> m_pMyInfo;
    std::unique_ptr<BattleUserInfo> m_pOtherInfo;
    int m_nInfoState = 0;
    int m_nTopScore = 0;
    int m_nBattleMatchState = 0;
    int m_nMatchParam = 0;
    std::vector<std::unique_ptr<PropBattleMatchReward>> m_vecReward;
};

extern CBattleMatchMgr g_BattleMatchMgr;
