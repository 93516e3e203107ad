#pragma once
#include <cstddef>
#include <functional>
#include <vector>

class CEvent;

// The player's extra state. So far the push-alarm flag, which the settings and the SDK layer read and
// write, the re-alert and level-reward flags, and leaving a phasing zone before a move it does not
// allow; the rest comes with the player's own messages.
class CUserAddInfo {
public:
    static CUserAddInfo* GetInstance();
    static void DestroyInstance();
    static void ClearInstance() { m_pInstance = nullptr; }

    bool GetPushAlarm() const { return m_bPushAlarm; }
    void SetPushAlarm(bool on) { m_bPushAlarm = on; }

    // The level-up rewards the player took, by reward flag: true when flag `n` is set.
    bool IsAbleLevelRewardFlag(int n) const {
        return n >= 0 && static_cast<size_t>(n) < m_vecLevelRewardFlag.size() && m_vecLevelRewardFlag[static_cast<size_t>(n)];
    }
    void SetLevelRewardFlag(int n, bool on) {
        if (n < 0 || n > kMaxLevelRewardFlag) return;
        if (static_cast<size_t>(n) >= m_vecLevelRewardFlag.size()) m_vecLevelRewardFlag.resize(static_cast<size_t>(n) + 1);
        m_vecLevelRewardFlag[static_cast<size_t>(n)] = on;
    }

    // The client re-alert flags: a set bit suppresses its box (bit 9: the bag-full box). Bits 0 to 63.
    bool GetDataClientReAlert(int bit) const { return bit >= 0 && bit < 64 && (m_nClientReAlert >> bit) & 1; }
    void SetDataClientReAlert(int bit, bool on) {
        if (bit < 0 || bit >= 64) return;
        const unsigned long long mask = 1ULL << bit;
        m_nClientReAlert = on ? (m_nClientReAlert | mask) : (m_nClientReAlert & ~mask);
    }
    unsigned long long GetClientReAlertWord() const { return m_nClientReAlert; }

    // Asks the server to leave the phasing zone (381) while the current zone is in one.
    void PhasingStatusOutZone();
    // A move that a phasing zone does not allow (to a quest, a dungeon, an invitation): inside a phasing
    // zone the player is asked first and `fn` gets the answer (2 for yes); elsewhere `fn` runs at once
    // with the event's value set to 2. The callbacks leave the phasing zone on a yes, then move.
    void MoveToZone(std::function<void(CEvent*)> fn, CEvent* event);

    // HP (false) or MP (true) a potion of regeneration still gives; the status bar draws it as an
    // overlay on the gauge. 0 without one.
    int GetPotionOfRegenValue(bool mp) const { return mp ? m_nRegenMp : m_nRegenHp; }
    void SetPotionOfRegenValue(bool mp, int amount) { (mp ? m_nRegenMp : m_nRegenHp) = amount; }

    static CUserAddInfo* m_pInstance;

private:
    static constexpr int kMaxLevelRewardFlag = 4095;
    bool m_bPushAlarm = false;
    unsigned long long m_nClientReAlert = 0;
    std::vector<bool> m_vecLevelRewardFlag;
    int m_nRegenHp = 0;
    int m_nRegenMp = 0;
};
