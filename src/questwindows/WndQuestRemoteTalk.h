#pragma once
#include <deque>
#include <string>

#include "data/QuestId.h"
#include "ui/FrameLayer.h"

class CQuest;
struct QuestDialogue;

// A quest speaking to the player without its NPC near: at a moment of the quest's life a few lines of
// its dialogue slide in at the left edge, one after another, four seconds each. RemoteTalk picks the
// lines; the window queues and shows them and closes when the queue runs dry.
//
// A talk is the first line of the list whose trigger is the moment asked for and whose condition holds,
// with the trigger-0 lines right after it. Conditions: 4 compares the quest's kill counters, 5 the
// player's held counts of the quest's gather items (class slot 0 and the player's class slot), 6 holds
// in the quest's first target zone (else its second), 7 on leaving the first target zone; 1, 2, 3 and
// any other trigger always hold. The HUD's left pane slides out of the way while the window shows.
class CWndQuestRemoteTalk : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndQuestRemoteTalk)
public:
    static constexpr float kLineSeconds = 4.0f;
    static constexpr int kSpeaker = 1371;
    static constexpr int kText = 1382;
    static constexpr int kPortrait = 1518;
    static constexpr int kTriggerZoneEntered = 6;
    static constexpr int kTriggerZoneLeft = 7;
    // The zone and phasing the player was in before the last zone entry (trigger 7).
    static int s_nPreviousZone;
    static std::string s_strPreviousPhasing;

    int GetFrameId() const override { return 1002; }

    // Plays the talk of that held quest, or of every held quest (in id order) for an empty id; the begin
    // list when `beginList` is set and the record allows begin remote talk, else the end list when the
    // record allows end remote talk.
    static void RemoteTalk(int trigger, bool beginList, const QuestId& id);
    // Whether the line's condition holds for the quest.
    static bool IsTriggerMet(const QuestDialogue& line, const CQuest& quest);
    // Queues one line, opening the window when needed; a null line does nothing.
    static void OpenWindow(const QuestDialogue* line);
    // Pushes a line; shown at once when the queue was empty.
    void AddText(const QuestDialogue* line);
    // The four-second step: the next line, or the window slides out and closes. Held while the loading
    // window is open.
    void OnTalkStep(float dt);
    // Any control event (the skip button's among them) ends the talk.
    bool OnControlEventHandler(CEvent* event) override;

    size_t GetQueueSize() const { return m_queueDialogue.size(); }
    const std::string& GetSpeaker() const { return m_strSpeaker; }
    const std::string& GetText() const { return m_strText; }

protected:
    ~CWndQuestRemoteTalk() override;

private:
    // A queued line: copies, since quest records go with every field entry.
    struct Line {
        std::string strName;
        std::string strPortrait;
        std::string strText;
    };
    void ShowFront();

    std::deque<Line> m_queueDialogue;
    std::string m_strSpeaker;
    std::string m_strText;
    bool m_bClosing = false;
};
