#pragma once
#include <deque>
#include <vector>

class CFrameLayer;
namespace plat::scene {
class Node;
}

// One step of a tutorial guide: the window (frame id) and the control in it that the step points at.
class CGuideContent {
public:
    // Step kinds that need no target window of their own.
    enum { KIND_HELPER = 3, KIND_HELPER_NPC = 6, KIND_HELPER_NPC2 = 7, KIND_NOTICE = 8, KIND_IMAGE = 9,
           KIND_OPEN_FRAME = 10 };

    // The first target control id: list rows (type 1), scroll items (2), inventory slots (3) and type 5
    // keep their row or slot in the first two entries. 0 when the step has no such entry.
    int GetTargetIdBeginId() const;
    // Steps that open a helper window, a dialogue, a notice, an image or a window (kinds 3, 4, 6 to 10).
    bool IsHelper() const;

    int m_nFrameId = 0;
    int m_nKind = 0;
    int m_nTargetType = 0;
    std::vector<int> m_vecTargetId;
};

// What the current guide is: a real-time guide points at controls while the player plays on; any other
// guide is a forced guide, which blocks the rest of the interface until its steps are done.
struct CGuideCondition {
    bool m_bRealTime = false;
    unsigned char m_byMove = 0; // 1: auto-move asks for no path while the step runs
};

// The tutorial guide: whether guiding is on and the queue of the running guide's steps. The guides
// themselves (their conditions, the server's start message, the step list) come with the tutorial,
// which starts them with Start; until one starts no guide runs and the queue stays empty, so windows
// never advance or show one.
class CGuideManager {
public:
    static CGuideManager* GetInstance(); // made on first use
    static void DestroyInstance();

    // A guide begins with its steps (the first is the front step).
    void Start(std::vector<CGuideContent> steps, bool realTime, int id = 0);

    bool IsEnabled() const { return m_bEnabled; }
    bool IsRunning() const { return !m_queue.empty(); }
    bool IsRealTime() const { return m_bCurrent && m_condition.m_bRealTime; }
    // The current guide's condition, or null when no guide is current.
    const CGuideCondition* GetCurrentCondition() const { return m_bCurrent ? &m_condition : nullptr; }
    // The current guide's id, -1 when none.
    int GetId() const { return m_bCurrent ? m_nId : -1; }
    // The front step of the running guide, or null; GetGuideContent is the same step.
    const CGuideContent* FrontContent() const { return m_queue.empty() ? nullptr : &m_queue.front(); }
    const CGuideContent* GetGuideContent() const { return FrontContent(); }
    const CGuideContent* GetNextGuideContent() const { return m_queue.size() < 2 ? nullptr : &m_queue[1]; }
    int GetStepCount() const { return static_cast<int>(m_queue.size()); }
    // Whether the next step needs a window of its own: a helper step, or another target window.
    bool IsNextNewFrame() const;
    // The front step is done; the guide completes when none is left.
    void Pop();
    // The current step's guide controls go and the guide completes; nothing when no step is queued.
    void CancelGuide();

    // A window was built; nothing to do.
    void OnOpenFrameLayer(CFrameLayer*) {}

    // A forced guide is asked of the server (371) before it runs: the manager waits for the answer.
    void SetWaitStart(bool on) { m_bWaitStart = on; }
    bool IsWaitStart() const { return m_bWaitStart; }
    // The server let the current guide start: its steps begin to show.
    void StartGuideSetting();
    // No guide is current any more (the server refused it or it ended).
    void Clear() { Complete(); }
    // Whether a guide not yet finished waits on the quest, so that auto-move must not walk away from it.
    // Guides name no quests until the tutorial's guide files are read: none waits.
    bool IsAutomoveCancelConditionWithQuest(int category, int index) const;
    // How often a current guide was let start.
    int GetStartCount() const { return m_nStartCount; }

    static CGuideManager* m_pInstance;

private:
    void Complete();

    bool m_bEnabled = false;
    bool m_bCurrent = false;
    bool m_bWaitStart = false;
    int m_nStartCount = 0;
    int m_nId = -1;
    CGuideCondition m_condition;
    std::deque<CGuideContent> m_queue;
};

// The guide's overlay over the windows: it puts the current step on its window (highlight, finger,
// touch block) and removes it again. A window that schedules the next step's activation sets the
// pending flag; the activation clears it. The highlight, the helper windows, the notices and the images
// come with the tutorial: until then the overlay keeps only its state and says so in the log.
class CGuideFrame {
public:
    // Puts the guide's current step on the window; nothing while no guide is enabled.
    static void ActivateGuideControl(CFrameLayer* window, bool flag);
    static void RemoveGuideControl(const CGuideContent* step, const CGuideContent* previous);
    // Clears the overlay's controls and state.
    static void ResetFrame();
    static bool IsPending() { return m_bPending; }
    static void SetPending(bool pending) { m_bPending = pending; }
    // How often a step was put on a window, and the frame id of the last one.
    static int GetActivationCount() { return m_nActivations; }
    static int GetActiveFrameId() { return m_nActiveFrameId; }

    // The helper windows of steps that need no target window (kinds 3, 6 and 7, 8, 9, 10).
    static void MakeGuideHelper(const CGuideContent* step);
    static void MakeGuideHelperNPC(const CGuideContent* step);
    static void MakeGuideNotice(const CGuideContent* step);
    static void MakeGuideImage(const CGuideContent* step);
    static void MakeGuideOpenFrame(const CGuideContent* step);

private:
    static bool m_bPending;
    static int m_nActivations;
    static int m_nActiveFrameId;
};

// A highlighted control: its node and the z orders of its menu and of itself from before the highlight.
struct GUIDECONTROL {
    plat::scene::Node* pNode = nullptr;
    int nMenuZOrder = 0;
    int nZOrder = 0;
};
