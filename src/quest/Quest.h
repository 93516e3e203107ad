#pragma once
#include "data/QuestId.h"

struct PROPQUEST;

// One quest the player holds: its id and its status (1 in progress, 2 objectives met, 3 and above
// completed, 4 failed counting as completed). The record is looked up in the quest table each time,
// since the table is read again on every field entry.
class CQuest {
public:
    CQuest() = default;
    CQuest(const QuestId& id, int state) : m_id(id), m_nState(state) {}

    const QuestId& GetId() const { return m_id; }
    int GetState() const { return m_nState; }
    void SetState(int state) { m_nState = state; }
    bool IsComplete() const { return m_nState > 2; }
    bool IsSucceed() const { return m_nState == 2; }
    // The quest table's record, or null.
    PROPQUEST* GetPropQuest() const;
    // Whether nothing is left to do before the quest can be handed in (false without a record).
    bool IsEmptyEndCondition(bool deliverCounts) const;

private:
    QuestId m_id;
    int m_nState = 0;
};
