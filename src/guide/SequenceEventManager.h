#pragma once
#include <deque>
#include <memory>
#include <string>

#include "core/Timer.h"
#include "data/QuestDialogue.h"

class CEvent;

// One event of the sequence queue: plain values, a text, a dialogue line and four further texts.
struct CSequenceEvent {
    int m_nType = 0;
    int m_nValue = 0;
    int m_nTarget = 0;
    float m_fDelay = 0.0f;
    std::string m_strText;
    QuestDialogue m_dialogue;
    std::string m_strTexts[4];
};

// The queue of events that run one after another. Emptied on every join into another zone, polled by
// every zone frame and every update of the player's main parameters, and released from waiting when
// the zone intro's curtain finishes. One instance, made on first use and destroyed at shutdown.
class CSequenceEventManager {
public:
    static CSequenceEventManager* GetInstance();
    static void DestroyInstance();
    // Forgets the instance without destroying it.
    static void ClearInstance();

    // Appends the event; the queue owns it. A null event is not queued.
    void Push(CSequenceEvent* event);
    size_t GetLength() const { return m_queEvent.size(); }
    // Deletes every queued event and stops waiting.
    void Clear();
    void OnDelayComplete(CEvent*) { m_bWaiting = false; }
    void DoEffect() {}
    void OnUpdate() {}

    bool IsWaiting() const { return m_bWaiting; }
    void SetWaiting(bool waiting) { m_bWaiting = waiting; }

private:
    std::deque<std::unique_ptr<CSequenceEvent>> m_queEvent;
    CTimer<double> m_timerDelay;
    bool m_bWaiting = false;

    static CSequenceEventManager* m_pInstance;
};
