#pragma once
#include <vector>

class CAr;
class CItem;

// One monster's collection state.
struct MonsterCollectionInfo {
    int m_nMonsterId = 0;
    int m_nLevel = 0;
    int m_nCount = 0;
    // i32 monster id, i32 level, i32 count.
    void SerializeClient(CAr& ar);
};

// The monster collection: per monster the collection level and count the server reports, and the
// groups whose reward was claimed. A monster without a record counts as level 0, count 0.
class CCollectionManager {
public:
    // The notice badges of collection levels and of group rewards.
    static constexpr int kLevelNotice = 7;
    static constexpr int kRewardNotice = 8;

    static CCollectionManager* GetInstance(); // made on first use
    static void DestroyInstance();
    static void ClearInstance() { m_pInstance = nullptr; }
    static CCollectionManager* m_pInstance;

    // The login block: u16 n, n x (i32 id, i32 level, i32 count) | u16 m, m x i32 group. Both lists are
    // emptied first; a count the bytes left cannot hold is refused (logged, the rest of the archive
    // refused) and false returned.
    bool SerializeClient(CAr& ar);
    // A monster the collection table does not know is refused (false); every record of the monster is
    // updated, or one appended.
    bool OnUpdateCollection(const MonsterCollectionInfo& info);
    // Records a claimed group (duplicates kept) and shows the group's reward gold when it has any.
    void OnCollectionReward(int groupId);
    bool IsCollectionReward(int groupId) const;
    MonsterCollectionInfo* GetCollectionInfo(int monsterId);
    const MonsterCollectionInfo* GetCollectionInfo(int monsterId) const {
        return const_cast<CCollectionManager*>(this)->GetCollectionInfo(monsterId);
    }
    const std::vector<MonsterCollectionInfo>& GetCollectionList() const { return m_vecCollection; }
    const std::vector<int>& GetRewardList() const { return m_vecRewardId; }

    // Whether a coin item can still raise a monster: some monster of the table takes it and none of
    // those monsters has reached its last level.
    bool GameNotice_Monster_Collect_LevelCheck(const CItem& item) const;
    // The badge of coin items: one in the player's inventory passes the level check.
    bool GameNotice_Monster_Collect() const;
    // The badge of group rewards: a group not claimed whose monsters' levels add up to their last levels.
    bool GameNotice_Monster_Collect_Reward() const;
    // A coin item that just arrived lights the coin badge at once when it passes the level check.
    static void OnNewItem(const CItem* item);

private:
    CCollectionManager() = default;

    std::vector<MonsterCollectionInfo> m_vecCollection;
    std::vector<int> m_vecRewardId;
};
