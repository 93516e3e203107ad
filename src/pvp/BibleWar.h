#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CAr;
class CUser2D;

// One bible's slot: where it rests (a race's tower, the ground or a carrier) and who carries it.
struct BibleWarBibleInfo {
    int m_nBibleId = 0;  // the bible item's index; 0 marks an empty slot
    int m_nKeepRace = 0; // race whose tower keeps it (0 neutral)
    uint64_t m_idCarrier = 0;
    int m_nPosX = 0, m_nPosY = 0;
    int m_bDrop = 0; // 1 while it lies on the ground
    int m_nCarrierRace = 0;
    int m_nExtra1 = 0, m_nExtra2 = 0, m_nExtra3 = 0; // kept as received
    // Stands in that race's tower: not dropped, nobody carries it, kept by the race.
    bool IsKeepRace(int race) const { return !m_bDrop && m_idCarrier == 0 && m_nKeepRace == race; }
};

// A race's totals in the running war.
struct BibleWarRaceInfo {
    int m_anTotal[3] = {};
    int m_nCommandBuff = 0;
    int m_nBalanceBuff = 0;
};

// One ranking row of the last finished game.
//   u64 user | str name | u8 race | u8 stat 1 | i32 stats 2-6 | u8 class | u16 level
struct BibleWarRankInfo {
    uint64_t m_idUser = 0;
    std::string m_strName;
    int m_nRace = 0;
    int m_nStat1 = 0, m_nStat2 = 0, m_nStat3 = 0, m_nStat4 = 0, m_nStat5 = 0, m_nStat6 = 0;
    int m_nClass = 0;
    int m_nLevel = 0;
};

// Where a neutral bible lies.
struct BibleWarNeutralBibleInfo {
    int m_nBibleId = 0;
    int m_nPosX = 0, m_nPosY = 0;
};

struct RegenTowerInfo {
    int m_nTowerId = 0;
    int m_nOwnerRace = 0;
};

// One war group's game.
struct BibleWarGameInfo {
    static constexpr int kBibles = 12;
    std::vector<BibleWarRankInfo> m_vecRankInfo;
    // Entries 1 and 2 are races 1 and 2 once the first game info came; empty before.
    std::vector<std::unique_ptr<BibleWarRaceInfo>> m_vecRaceInfo;
    int m_nState = 0; // 0 no war, 1 running, 2 ended, 3 a further state
    std::array<BibleWarBibleInfo, kBibles> m_aBible{};
    int m_anMyInfo[6] = {};
    double m_dWarEnd = 0, m_dBossEnd = 0; // client-clock seconds the two count-downs end at
    bool m_bBossLive = false;
    bool m_bBeforeInfo = false;
    // Everything but the bible slots and the boss flag.
    void clear();
};

// The client's copy of the bible war between the two races: one war group (group 0) with its twelve
// bible slots, the regen towers and the player's statistics. The player's record and the bible-war
// messages write it; the movers ask it who carries which bible.
class CBibleWar {
public:
    static CBibleWar* GetInstance(); // made on first use
    static void DestroyInstance();
    static void ClearInstance() { m_pInstance = nullptr; }
    static CBibleWar* m_pInstance;

    // Empties the lists, the counts and group 0's game info; the bible slots stay as they were.
    void Init();
    // The player's record block: Init, then
    //   i32 x 6 (the player's statistics) | u8 n | n x (u8 group, u8 state, keep list)
    //   keep list: u8 count, count x (i32 bible id, u8 keep race)
    // False (logged) when a count cannot fit the bytes left.
    bool SerializeClient(CAr& ar);
    bool SerializeInfo(CAr& ar);
    void SetBibleWarState(int group, int state);
    // Reads a keep list into the group's slots (a slot takes an entry only while empty or holding that
    // bible) and switches the kept bibles' buffs on unless the war runs (state 1 or 3).
    bool SetBibleInfo(int group, CAr& ar);
    // The game-info record:
    //   u8 group | u8 state | i32 war seconds | i32 boss seconds | bool boss alive |
    //   u8 n, n x bible record | u8 towers, towers x (i32 id, u8 race) |
    //   race 1, race 2: i32 x 3 totals | race 1, race 2: i32 entries left | race 1, race 2: u8, u8 buffs
    //   bible record: i32 id, u8 keep race, u64 carrier, i32 x, i32 y, bool dropped, u8 carrier race,
    //                 u64 (low half kept), i32, i32
    // A group other than 0 is not applied and nothing more is read (false).
    bool OnBibleWarGameInfo(CAr& ar);
    // Copies a bible's new state into its slot of the current game; the old carrier's mover loses its
    // mark. The slot's index, -1 without a current game or such a bible.
    int ChangeBibleInfo(const BibleWarBibleInfo& info);
    // Asks for group 0's before-game info while none is kept; with one kept the open information and
    // ranking pages are refilled from it, and nothing is sent.
    void SendBibleWarBeforeGameInfo();
    // Asks for the current group's game info; nothing without a current group.
    void SendBibleWarGameInfo();
    // The player's statistics of the group (6 x i32); another group reads nothing.
    void SetBibleWarMyInfo(int group, CAr& ar);
    // The before-game record:
    //   u8 group | bool present | present: u8 n, n x bible record, u8 rows, rows x rank row |
    //   i32 entries left of race 1, of race 2
    // Bibles past the twelve slots are read and dropped. A group other than 0 is not applied and
    // nothing more is read (false); so is a count past the bytes left.
    bool OnBibleWarBeforeGameInfo(CAr& ar);
    // The finish message's tail: u8 rows, rows x rank row into the group's ranking.
    bool ReadRankList(int group, CAr& ar);
    // The neutral bibles: u8 (group, not used) | u8 n | n x (i32 bible id, u16 x, u16 y).
    bool AddNeutralBibleInfoArray(CAr& ar);
    const std::vector<BibleWarNeutralBibleInfo>& GetNeutralBibles() const { return m_vecNeutralBible; }
    // A same-race player's place on the war's map; removed forgets it.
    void SetUserPos(uint64_t userId, float x, float y, bool removed);
    const std::map<uint64_t, std::pair<float, float>>& GetUserPos() const { return m_mapUserPos; }
    // The balance buffs the local player's race may still take in the current game (0 without one).
    int GetBalanceBuffCount() const;
    // The current game exists, the player's kills reach the table's minimum, the race has a balance
    // buff left, and the player holds none (a dead player may ask even while holding one).
    bool CanUserGetBalanceBuff() const;
    // A race's command (true) or balance buff count in the current game; its statues of that kind (at
    // most two) redraw. Nothing for another race or without a current game.
    void OnBibleWarBuffInfo(bool command, int race, int count);
    // The owner race of regen tower `towerNumber` (1-based; a race outside 0-2 reads as none); a number
    // outside 1..tower count changes nothing.
    void SetRegenTowerInfo(int towerNumber, int race);
    // Turns the kept bibles' buffs on the player on or off, and makes the selected target's icons again.
    void UpdateBibleBuff(bool on);
    // Adds the bible buffs the user's race kept in the last game to its buff list (on), or removes
    // every bible buff from it.
    void ApplyBibleBuffs(CUser2D* user, bool on);
    // The bible's buff as the local player's race gets it from the last game's rating; empty when the
    // setting, the game info or the rating row is missing.
    std::string GetBuffText(int bibleId);

    static bool ReadBible(CAr& ar, BibleWarBibleInfo& info);

    bool IsBibleWarStart() const { return m_aGameInfo[0].m_nState == 1; }
    int GetBibleWarState(int group) const { return group == 0 ? m_aGameInfo[0].m_nState : 0; }
    BibleWarGameInfo* GetbeforeGameInfo(int group) { return group == 0 ? &m_aGameInfo[0] : nullptr; }
    BibleWarGameInfo* GetCurrnetGameInfo() { return m_nCurrentGroup == 0 ? &m_aGameInfo[0] : nullptr; }
    int GetCurrentGroup() const { return m_nCurrentGroup; }
    void SetCurrentBibleWarGroup(int group) { m_nCurrentGroup = group; }
    int GetEnterCount(int race) const { return race == 1 || race == 2 ? m_anEnterCount[race - 1] : 0; }
    BibleWarBibleInfo* GetBibleInfo(int group, int slot);
    BibleWarBibleInfo* GetCurrentBibleInfo(int slot);
    BibleWarBibleInfo* GetCurrentBibleInfoByItemIndex(int bibleId);
    // The bible the user carries in the current game (both coordinates set, not dropped); null for 0.
    BibleWarBibleInfo* GetCurrentBibleInfoByUserId(uint64_t userId);
    int GetIndex(const BibleWarBibleInfo& info) const;
    const std::vector<RegenTowerInfo>& GetRegenTowerInfoArray() const { return m_vecRegenTower; }
    bool IsBibleBuffOn() const { return m_bBibleBuff; }
    static bool ReadRankRow(CAr& ar, BibleWarRankInfo& row);

private:
    CBibleWar() { Init(); }
    bool ReadKeepList(int group, CAr& ar);

    int m_nCurrentGroup = -1;
    int m_anEnterCount[2] = {};
    BibleWarGameInfo m_aGameInfo[1];
    bool m_bBibleBuff = false;
    std::vector<RegenTowerInfo> m_vecRegenTower;
    std::vector<BibleWarNeutralBibleInfo> m_vecNeutralBible;
    std::map<uint64_t, std::pair<float, float>> m_mapUserPos;
};
