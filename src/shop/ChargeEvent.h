#pragma once
#include <cstdint>

#include "core/TemplateBitArray.h"

class CAr;

// One charge event kind's state: two values the server sends (stored only), the running amount compared
// with the events' thresholds, and the reward flags (bit n: the reward of event number n was received).
struct CChargeEventInfo {
    uint32_t m_nValue1 = 0;
    uint32_t m_nValue2 = 0;
    int m_nAmount = 0;
    CTemplateBitArray<uint32_t> m_RewardFlags;
    void Clear() { *this = CChargeEventInfo(); }
};

// The charge (top-up) events of kinds 0 to 3, measured against the charge-event table the server sends.
// Kind 2 is the spending kind: the rubies the player spends add to its amount.
class CChargeEvent {
public:
    static constexpr int kKinds = 4;
    static constexpr int kSpendingKind = 2;

    static CChargeEvent* GetInstance();
    static void DestroyInstance();
    static void ClearInstance();

    // The login block: the infos cleared, then the charge-event table. False when the table was not
    // read whole.
    bool SerializeClient(CAr& ar);
    // u8 n x (u8 kind, u32 value 1, u32 value 2, u32 amount, u32 reward flags); other kinds are skipped.
    void SetInfoData(CAr& ar);
    void Clear();
    // Null for a kind outside 0 to 3.
    CChargeEventInfo* GetInfo(int kind);
    void SetRewardFlag(int kind, unsigned int flags);
    // Rubies spent (the balance fell by that much) add to the spending kind's amount.
    void AddSpent(uint64_t spent);
    // -1 no such kind or event, 0 below the event's threshold, 1 can be claimed, 2 received.
    int IsRewardStatus(int kind, int number) const;
    // Today inside the running range of some kind, of the kind.
    bool IsEventTime() const;
    bool IsEventTime(int kind) const;
    // Some event of the kind runs today and its reward can be claimed.
    bool IsBadgeAlarm(int kind) const;

    static CChargeEvent* m_pInstance;

private:
    CChargeEventInfo m_aInfo[kKinds];
};
