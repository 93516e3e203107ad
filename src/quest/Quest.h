#pragma once
#include <cstdint>

#include "data/QuestId.h"

class CAr;
struct PROPQUEST;

// One quest the player holds: its id, its status (1 in progress, 2 objectives met, 3 done, 4 failed;
// above 2 counts as complete), the progress of its four target slots and of its sub-objective. The
// record is looked up in the quest table each time, since the table is read again on every field entry.
class CQuest {
public:
    enum { STATUS_ACTIVITY = 1, STATUS_SUCCEED = 2, STATUS_COMPLETE = 3, STATUS_FAILURE = 4 };
    static constexpr int kKillSlots = 4;

    CQuest() = default;
    // A new quest in progress, listed by the tracker.
    CQuest(int category, int index) : m_id(category, index) {}
    CQuest(const QuestId& id, int status) : m_id(id), m_byStatus(static_cast<uint8_t>(status)) {}

    const QuestId& GetId() const { return m_id; }
    int GetCategory() const { return m_id.GetCategory(); }
    int GetIndex() const { return m_id.GetIndex(); }
    unsigned GetStatus() const { return m_byStatus; }
    int GetState() const { return m_byStatus; }
    void SetState(int status) { m_byStatus = static_cast<uint8_t>(status); }
    bool IsActivity() const { return m_byStatus == STATUS_ACTIVITY; }
    bool IsSucceed() const { return m_byStatus == STATUS_SUCCEED; }
    bool IsFailure() const { return m_byStatus == STATUS_FAILURE; }
    bool IsComplete() const { return m_byStatus > STATUS_SUCCEED; }
    bool IsTrace() const { return m_bTrace; }

    int GetKillCount(int slot) const { return slot >= 0 && slot < kKillSlots ? m_anKill[slot] : 0; }
    void SetKillCount(int slot, int count) {
        if (slot >= 0 && slot < kKillSlots) m_anKill[slot] = count;
    }
    // The sum of the four slots.
    int GetKillCount() const { return m_anKill[0] + m_anKill[1] + m_anKill[2] + m_anKill[3]; }

    // Sub-objective: 0 or more its progress, -1 succeeded, -2 failed.
    int16_t GetSubProgress() const { return m_sSubProgress; }
    void SetSubProgress(int16_t progress) { m_sSubProgress = progress; }
    bool IsSubActivity() const { return m_sSubProgress >= 0; }
    bool IsSubComplete() const { return m_sSubProgress == -1; }
    bool IsSubFailure() const { return m_sSubProgress == -2; }

    // The quest table's record, or null.
    PROPQUEST* GetPropQuest() const;
    // Whether nothing is left to do before the quest can be handed in (false without a record).
    bool IsEmptyEndCondition(bool deliverCounts) const;

    // Status record: BYTE status, then (unless the status is 3) 4 x WORD counters and a BYTE kept as is.
    void SerializeStatus(CAr& ar);
    // Quest record: BYTE category, BYTE index, the status record.
    void Serialize(CAr& ar);

    // Called before a held quest object is destroyed: the auto-play driver and the auto-collector
    // forget it when they work for it.
    static void OnQuestGone(const CQuest* quest);

private:
    QuestId m_id;
    bool m_bTrace = true;
    uint8_t m_byStatus = STATUS_ACTIVITY;
    int m_anKill[kKillSlots] = {};
    int16_t m_sSubProgress = 0;
    uint8_t m_byTrailing = 0;
};
