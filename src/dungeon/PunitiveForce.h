#pragma once
#include <cstdint>
#include <vector>

class CAr;

// The punitive force's state: per dungeon (by record index of the punitive-force table) how often the
// character cleared it and which of its three clear rewards were claimed, and whether entry is open.
class CPunitiveForce {
public:
    static CPunitiveForce* GetInstance();
    static void DestroyInstance();
    // Drops the state (deleted, not leaked): the next GetInstance starts empty.
    static void ClearInstance() { DestroyInstance(); }

    void Init();
    // The login block: the progress record, then bool entry open. False when the bytes ran short or the
    // count claimed more than they hold (the rest is refused).
    bool SerializeClient(CAr& ar);
    // Progress record: u8 n, n x {u32 clear count | u32 claimed-reward flags}, record 0 first. Replaces
    // the progress whole, refreshes an open information page's rewards and checks the reward badge.
    bool SerializeInfo(CAr& ar);

    void SetEnterStatus(bool open) { m_bEnterStatus = open; }
    bool IsEnterStatus() const { return m_bEnterStatus; }
    int GetDungeonCount() const { return static_cast<int>(m_vecClearCount.size()); }
    // 0 for an index outside the dungeons.
    int GetClearCount(int index) const;
    // Reward `slot` (0..2) of the dungeon was claimed; false outside the dungeons.
    bool IsReward(int index, int slot) const;
    // Some reward of the dungeon has its clears and is not claimed.
    bool IsRemainReward(int index) const;
    bool IsRemainReward() const;

    static CPunitiveForce* m_pInstance;

private:
    CPunitiveForce() = default;
    ~CPunitiveForce() { Init(); }

    std::vector<int32_t> m_vecClearCount;
    std::vector<uint32_t> m_vecRewardFlags;
    bool m_bEnterStatus = false;
};
