#pragma once
#include <deque>
#include <vector>

class CFrameLayer;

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

// The tutorial guide: whether guiding is on and the queue of the running guide's steps. The guides
// themselves (their conditions, the server's start message, the step list) come with the tutorial;
// until then no guide runs and the queue stays empty, so windows never advance or show one.
class CGuideManager {
public:
    static CGuideManager* GetInstance(); // made on first use
    static void DestroyInstance();

    bool IsEnabled() const { return m_bEnabled; }
    bool IsRunning() const { return !m_queue.empty(); }
    // The front step of the running guide, or null; GetGuideContent is the same step.
    const CGuideContent* FrontContent() const { return m_queue.empty() ? nullptr : &m_queue.front(); }
    const CGuideContent* GetGuideContent() const { return FrontContent(); }
    const CGuideContent* GetNextGuideContent() const { return m_queue.size() < 2 ? nullptr : &m_queue[1]; }
    int GetStepCount() const { return static_cast<int>(m_queue.size()); }

    // A window was built; nothing to do.
    void OnOpenFrameLayer(CFrameLayer*) {}

    static CGuideManager* m_pInstance;

private:
    bool m_bEnabled = false;
    std::deque<CGuideContent> m_queue;
};

// The guide's overlay over the windows: it puts the current step on its window (highlight, finger,
// touch block) and removes it again. With no running guide it has no step to put anywhere.
class CGuideFrame {
public:
    // Puts the guide's current step on the window; nothing while no guide runs.
    static void ActivateGuideControl(CFrameLayer* window, bool flag);
    // Clears the overlay's controls and state.
    static void ResetFrame();
};
