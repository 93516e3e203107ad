#pragma once
#include "combat/ReservedTrigger.h"
#include "platform/scene/node.h"
#include "data/QuestId.h"

// One row of the quest tracker: the quest it shows and, when touched, the move to that quest's target.
// The touch reserves the move (CRTQuestTraceMove), which runs NowMove once the character may move.
class CQuestTracePanel : public plat::scene::Node, public IQuestTraceMove {
public:
    const QuestId& GetQuestId() const { return m_questId; }
    void SetQuestId(const QuestId& id) { m_questId = id; }
    // Whether the quest must still be held when the move starts.
    bool IsQuestCheck() const { return m_bQuestCheck; }
    void SetQuestCheck(bool on) { m_bQuestCheck = on; }

    // The touch on the panel: the move is reserved.
    virtual void OnTouchedPanel();
    // Starts the auto move to the panel's quest target: the driver's navigation is cleared and the
    // server asked the way (344).
    virtual void NowMove();
    // With `navigate`, makes the quest the driver's navigation target and asks the server the way to it
    // (344 with the quest's state: 0 not held, 1 in progress, 2 done), unless it is the target already.
    void SetSelectNav(bool navigate);

    void RetainMove() override { retain(); }
    void ReleaseMove() override { release(); }
    QuestId GetMoveQuestId() const override { return m_questId; }
    void OnReservedMove(const QuestId& id) override;

private:
    QuestId m_questId;
    bool m_bQuestCheck = false;
};
