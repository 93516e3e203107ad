#pragma once
#include <vector>

#include "data/ItemAttrModif.h"
#include "questwindows/AchievementTab.h"

class CAr;
struct PropAchievementSubkey;

// One achievement's progress as the server reports it; a record never reported stays all zero.
struct AchievementInfo {
    int m_nId = 0; // also its index in the list and in the achievement table
    unsigned m_nCount = 0;
    bool m_bComplete = false;
    bool m_bReward = false; // its reward has been taken
};

// The player's achievements: every achievement's progress, and the achievement level with its three
// level rows (a rank image and up to five attribute bonuses each). The server owns all of it: the login
// record fills it, a progress message and a granted reward change it.
class CAchievementMgr final : public IAchievementState {
public:
    static constexpr int kLevelRows = 3;
    static constexpr int kRowBonuses = 5;

    static CAchievementMgr* GetInstance(); // made on first use
    static void DestroyInstance();
    static void ClearInstance() { m_pInstance = nullptr; }
    static CAchievementMgr* m_pInstance;

    // The achievement block of the login record:
    //   u16 level (0: nothing follows) | u32 exp | u32 exp needed | u16 start level |
    //   3 x {u16 rank image | when not 0: u8 n | n x {u16 attribute | u8 value kind | f64 value}} |
    //   u16 N | N x {u16 id | u32 count | bool complete | bool reward taken}
    // A record stands at its id; one whose id is N or more is read and dropped. A row of more than five
    // bonuses keeps the first five, and a count the bytes left cannot hold is refused (one log line each).
    void Serialize(CAr& ar);
    void CheckRewardCount();
    // One level row's bonuses: BYTE n, n x (WORD attribute, BYTE value kind, DOUBLE value), the first five
    // kept in `row`. False, with one log line and the rest refused, when the bytes left cannot hold n.
    static bool ReadRowBonuses(CAr& ar, ItemAttrModif* row, const char* what);

    // Null for 0 and for ids outside the list.
    AchievementInfo* GetAchievementInfo(int id);
    const AchievementInfo* GetAchievementInfo(int id) const;
    // 0 not complete (or no record), 1 complete with the reward waiting, 2 rewarded.
    int IsStatus(int id) const override;
    unsigned GetProgress(int id) const override {
        const AchievementInfo* info = GetAchievementInfo(id);
        return info ? info->m_nCount : 0;
    }
    // Stores the count; completes the achievement (to `complete`) once the count reaches the table's
    // goal, and answers whether it did.
    bool SetComplete(int id, bool complete, int count);
    // A granted reward: the reward flag of `id` (0: none), and the level summary when `levelData` is set
    // (else only the experience). `images` holds three numbers, `bonuses` three rows of five.
    bool SetReward(int id, bool rewarded, bool levelData, int level, unsigned exp, unsigned maxExp, const int* images,
                   int startLevel, const ItemAttrModif* bonuses);
    // The first achievement of `category` in the sub key's list whose reward waits, when the list is a
    // chain of steps; -1 otherwise.
    int GetNotReward(const PropAchievementSubkey* list, int category) const override;

    int GetRewardCnt() const override { return m_nRewardCnt; }
    int GetLevelOrder() const override { return m_nLevel - m_nStartLevel; }
    int GetLevel() const override { return m_nLevel; }
    unsigned GetExp() const override { return m_nExp; }
    unsigned GetMaxExp() const override { return m_nMaxExp; }
    int GetStartLevel() const override { return m_nStartLevel; }
    // The rank image of row 0-2 (0: the row has no bonuses), and its bonus 0-4; 0 and null outside.
    int GetLevelImage(int row) const override { return row >= 0 && row < kLevelRows ? m_nLevelImage[row] : 0; }
    const ItemAttrModif* GetLevelBonus(int row, int n) const override {
        return row >= 0 && row < kLevelRows && n >= 0 && n < kRowBonuses ? &m_LevelBonus[row][n] : nullptr;
    }
    int GetAchievementCount() const { return static_cast<int>(m_vecAchievement.size()); }

private:
    CAchievementMgr() = default;
    void ClearBonuses();

    std::vector<AchievementInfo> m_vecAchievement;
    int m_nRewardCnt = 0;
    int m_nLevel = 0;
    unsigned m_nExp = 0;
    unsigned m_nMaxExp = 0;
    int m_nLevelImage[kLevelRows] = {};
    int m_nStartLevel = 0;
    ItemAttrModif m_LevelBonus[kLevelRows][kRowBonuses] = {};
};
