#pragma once
#include <deque>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/BitArray.h"
#include "data/QuestId.h"
#include "platform/core/geometry.h"
#include "shell/GuideService.h"

class CFrameLayer;
class CItemTally;

// What the current guide is: a real-time guide points at controls while the player plays on; any other
// guide is a forced guide, which blocks the rest of the interface until its steps are done.
struct CGuideCondition {
    bool m_bRealTime = false;
    unsigned char m_byMove = 0; // 1: auto-move asks for no path while the step runs
    // The trigger record of the guide file.
    int m_nMinLevel = 0; // 0: never triggers by itself
    int m_nMaxLevel = 0; // 0: no upper bound
    int m_nRealTime = 0; // 0 forced, 1 real-time again and again, 2 real-time until finished
    int m_nPriority = 0; // the smaller first
    int m_nContentsOpen = 0;
    int m_nZoneId = 0;
    QuestId m_questId;     // category 0: no quest test
    int m_nQuestState = 0; // 1 in progress, 2 succeeded, 3 completed
    int m_nItemId = 0, m_nItemKind = 0, m_nItemKind2 = 0, m_nItemCount = 0;
    bool m_bNeedWeapon = false;
    int m_nOpenFrameId = 0;
    int m_nStopAutoPlay = 0; // 1 stops auto-move, 2 auto-move and auto-hunt
    int m_nDimAlpha = 0;     // 0..255
    std::string m_strNotice;
};

// One guide of the guide file: its id (0-95), its trigger record and its steps in file order.
class CGuide {
public:
    int GetId() const { return m_nId; }
    void SetId(int id) { m_nId = id; }
    void Free() { m_vecContent.clear(); }

    int m_nId = 0;
    CGuideCondition m_condition;
    std::vector<CGuideContent> m_vecContent;
};

// The tutorial guide: the guides of the player's race read from the guide file, the per-frame trigger
// test that starts the first guide whose conditions hold, and the queue of the running guide's steps.
// A forced guide is asked of the game server first (371) and reported finished (293); a real-time guide
// starts at once and reports nothing.
class CGuideManager {
public:
    CGuideManager();
    static CGuideManager* GetInstance(); // made on first use
    static void DestroyInstance();

    // The trigger test, once a frame of the zone layer.
    void OnUpdate(int);
    void StartForcedGuide(int id);
    void StartRealTimeGuide(int id);
    // The current guide's end: a forced one is reported finished, every one marked finished, auto-play
    // put back as it was when the guide started.
    void CompleteGuide();
    // CancelGuide, only while the current guide is forced.
    void CancelForcedGuide();
    // Forced guides begun and not finished (the game ended while they ran) are reported finished.
    void SetStartToFinish();
    // A step targets a zone character or the screen centre: touches of the HUD controls are ignored.
    bool IsGuideTargetTypeZone() const;
    void SetEnabled(bool on) { m_bEnabled = on; }
    int GetStatus() const { return m_nStatus; }
    void RunningStatus() { m_nStatus = 1; }
    // Windows that do not hold back a forced guide (toasts, the progress bar, the character dialogue).
    bool IsNoDisturbFrame(int frameId) const { return m_setNoDisturbFrame.count(frameId) != 0; }

    // A guide begins with its steps (the first is the front step), forced steps dimmed by dimAlpha.
    void Start(std::vector<CGuideContent> steps, bool realTime, int id = 0, int dimAlpha = 0);

    bool IsEnabled() const { return m_bEnabled; }
    bool IsRunning() const { return !m_queue.empty(); }
    bool IsRealTime() const { return m_bCurrent && m_condition.m_bRealTime; }
    bool IsForced() const { return m_bCurrent && !m_condition.m_bRealTime; }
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
    // The front step is done; the guide completes (CompleteGuide) when none is left.
    void Pop();
    // The front step's overlay goes and the guide completes (so it counts as finished); nothing when no
    // step is queued.
    void CancelGuide();

    // A window was built; nothing to do.
    void OnOpenFrameLayer(CFrameLayer*) {}

    // A forced guide is asked of the server (371) before it runs: the manager waits for the answer.
    void SetWaitStart(bool on) { m_bWaitStart = on; }
    bool IsWaitStart() const { return m_bWaitStart; }
    // The server let the current guide start: its steps are queued and the front one shown. False
    // without a current guide.
    bool StartGuideSetting();
    // Shows a step: on its window when that is open, else the helper window of a step that needs none.
    void NextNoneGUIGuide(const CGuideContent* step, const CGuideContent* previous);
    // No guide is current any more; the begun and finished sets stay.
    void Clear() { Complete(); }
    // Makes a guide current by its id without starting it.
    void SetId(int id);
    // Clear, both per-character sets emptied, and the server told to forget the character's guides.
    void Reset();
    // Whether a guide not yet finished (other than guide 32) tests for exactly this quest in progress, so
    // that auto-move must not walk away from it.
    bool IsAutomoveCancelConditionWithQuest(int category, int index) const;

    // Reads the guides of the race's section of the guide file, sorted by priority:
    //   u8 sections (at most 16) | u32 x sections: the file offset of race n's section at n - 1
    //   section: u8 guides | guide records
    //   guide: u16 id, u16 min level, u16 max level, u8 real-time mode, u16 priority, u16 content,
    //          u16 zone, u16 quest category, u8 quest index, u8 quest state, u16 item, u16 item kind,
    //          u16 item kind2, u16 item count, bool weapon, u8 (unused), u16 window, u8 auto-play stop,
    //          u16 x 9 (unused), u8 dim percent, 12 x (u16 min, u16 max) language levels,
    //          12 x str notice, u8 steps | step records
    //   step:  bool disable target, u8 box direction, bool block touch, f32 finger x, f32 finger y,
    //          u8 kind, u16 window, u8 target type, str key, u8 n, n x u16 target id,
    //          12 x (str title, str text)
    // The configured language's slot gives the texts and level overrides. False, keeping the guides
    // held, when the file cannot be read; false with no guides for a race the file has no section of.
    bool Load(const char* path, int race);
    // The same over bytes already read; name only labels the log lines. The race's section offset must
    // lie inside the file, after the offsets, and every count is cut to what the bytes left can hold; fields
    // past the end read as zeros.
    bool LoadBytes(const unsigned char* data, size_t size, int race, const char* name);
    const std::vector<CGuide>& GetGuides() const { return m_vecGuide; }
    const CGuide* FindGuideAt(int id) const;
    // How often a current guide was let start.
    int GetStartCount() const { return m_nStartCount; }

    static CGuideManager* m_pInstance;

private:
    void Complete();
    void MakeCurrent(int id);
    bool IsHeldBack() const;
    bool ConditionsHold(const CGuide& guide, bool heldBack, std::optional<CItemTally>& tally) const;

    bool m_bEnabled = true;
    int m_nStatus = 0;
    int m_nCurPriority = -1;
    int m_nStepCount = 0;
    bool m_bSavedAutoMove = false;
    bool m_bSavedAutoHunt = false;
    std::set<int> m_setNoDisturbFrame;
    std::set<int> m_setStepless; // guides already reported as having no steps
    bool m_bCurrent = false;
    bool m_bWaitStart = false;
    int m_nStartCount = 0;
    int m_nId = -1;
    CGuideCondition m_condition;
    std::deque<CGuideContent> m_queue;
    std::vector<CGuide> m_vecGuide;
};

// Where a guide label or box sits beside its target: the direction (1-8, see GetGuideBoxPosAndArrow)
// and the box's offset from the target's origin.
struct GuideBoxPlacement {
    int nDirection = -1;
    plat::core::Vec2 offset;
};

// The guide's overlay over the windows: it puts the current step on its window and removes it again.
// A forced step lays a black dimming layer (the guide's opacity, 20 times the UI's size) under the
// window's guide frame node raised to z 1000, and raises its target controls to z 1003 above it; a
// real-time step raises only its target and puts the finger on it. A forced step's target is framed by
// four corner marks and the square effect, with its label beside it and the skip window above all. A
// window that schedules the next step's activation sets the pending flag; the activation clears it.
class CGuideFrame {
public:
    static constexpr int kFrameZ = 1000;
    static constexpr int kDimZ = 1001;
    static constexpr int kBlockZ = 1002;
    static constexpr int kBlockTouchTag = -1002;
    static constexpr int kRaisedZ = 1003;
    static constexpr int kFingerZ = 1004;
    static constexpr int kScrolledFrameZ = 10000; // corners and effect drawn on the window
    static constexpr int kHelperDialogZ = 1000;
    static constexpr int kSkipZ = 1000000;
    static constexpr int kSkipConfirmZ = 1000001;

    // The highlight of a forced step: corners and square effect around the node the window names for the
    // step (on the window itself when the step's first target sits in a scrolled control), the label or
    // the finger, and the skip window. Nothing without target ids or that node.
    static void MakeGuideBox(CFrameLayer* window, const CGuideContent* step);
    // The finger animation at (x, y) on `parent` (the previous finger goes); null when it cannot be made.
    static plat::scene::Node* AddGuideFingerSprite(plat::scene::Node* parent, float x, float y);
    static void RemoveGuideFingerSprite();
    static plat::scene::Node* GetGuideFingerSprite() { return m_pFinger; }
    // Corner mark 0-3 (lower-left, upper-left, upper-right, lower-right) and the square effect; null
    // while none shows.
    static plat::scene::Node* GetCorner(int index) { return index >= 0 && index < 4 ? m_pCorner[index] : nullptr; }
    static plat::scene::Node* GetSquareEffect() { return m_pSquare; }
    // The touch-swallowing layers 0 and 1 of a step that blocks touches; null while none shows.
    static plat::scene::Node* GetBlockLayer(int index) {
        return index == 0 || index == 1 ? m_pBlockLayer[index] : nullptr;
    }

    // Direction 0 picks one by where the target's middle lies on the UI (size `ui`); p is the target's
    // origin in UI units, target and box the two sizes. Direction -1 places nothing.
    static GuideBoxPlacement GetGuideBoxPosAndArrow(plat::core::Vec2 p, plat::core::Size target, plat::core::Size box,
                                                    plat::core::Size ui, int direction);
    // The dimming layer and the raised controls of the step shown now (null and empty when none).
    static plat::scene::Node* GetDimLayer() { return m_pDimLayer; }
    static const std::vector<GUIDECONTROL>& GetGuideControls() { return m_vecGuideControl; }
    // Puts the guide's current step on the window; nothing while no guide is enabled.
    static void ActivateGuideControl(int frameId, bool flag);
    // Whether a step's pointer shows: the guide label, the guide box or the finger.
    static bool IsActivateGuide();
    static void RemoveGuideControl(const CGuideContent* step, const CGuideContent* previous);
    // Clears the overlay's controls and state.
    static void ResetFrame();
    static bool IsPending() { return m_bPending; }
    static void SetPending(bool pending) { m_bPending = pending; }
    // How often a step was put on a window, and the frame id of the last one.
    static int GetActivationCount() { return m_nActivations; }
    static int GetActiveFrameId() { return m_nActiveFrameId; }

    // The windows of steps that need no target window: the helper (3), the open contents (4), the
    // dialogue (6, 7), the notice (8) and the image (9), each with the step's texts or images.
    static void MakeGuideHelper(const CGuideContent* step);
    static void MakeGuideHelperNPC(const CGuideContent* step);
    static void MakeGuideNotice(const CGuideContent* step);
    static void MakeGuideImage(const CGuideContent* step);
    static void MakeGuideOpenContents(const CGuideContent* step);
    // Opens the window registered under the step's frame id; null when none is.
    static CFrameLayer* MakeGuideOpenFrame(const CGuideContent* step);
    // The skip button's question: OK ends the guide (it counts as finished), Cancel only closes it.
    // Null when the box cannot be opened.
    static CFrameLayer* GuideCancelConfirm();
    // The finger and box of a step that targets a zone character or the screen centre.
    static void MakeGuideZoneTarget(const CGuideContent* step);

private:
    static void ShowStep(CFrameLayer* window, const CGuideContent* step);
    // The step's window, held as the helper window until the step goes; null when it cannot open.
    static CFrameLayer* OpenHelper(const char* className, const CGuideContent* step);
    static void CloseHelper();
    // The box of a box step that points into the zone, a child of `parent` beside `at` (placed by where
    // `at` stands on the screen when `relative`); its OK takes the guide on.
    static void OpenZoneBox(const CGuideContent* step, plat::scene::Node* parent, plat::scene::Node* at, bool relative);
    // Takes the shown step's overlay away; the window hears of the raised controls with the step that
    // goes (null when it is not known).
    static void RemoveOverlay(const CGuideContent* previous);
    static void RestoreZOrders(const GUIDECONTROL& entry);

    static plat::scene::Node* m_pDimLayer;
    static plat::scene::Node* m_pFrameNode;
    static int m_nSavedFrameZ;
    static CFrameLayer* m_pGuideWindow;
    static CGuideContent m_shownStep;    // the step last shown on a window, for its window's clean-up
    static CFrameLayer* m_pHelperWindow; // the helper or notice window of the step shown now
    static CFrameLayer* m_pLabel;        // the guide label of a label step
    static CFrameLayer* m_pBox;          // the guide box of a box step
public:
    static CFrameLayer* GetGuideLabel() { return m_pLabel; }
    static CFrameLayer* GetGuideBox() { return m_pBox; }

private:
    static std::vector<GUIDECONTROL> m_vecGuideControl;
    static plat::scene::Node* m_pFinger;
    static plat::scene::Node* m_pCorner[4];
    static plat::scene::Node* m_pSquare;
    static plat::scene::Node* m_pBlockLayer[2];
    static bool m_bPending;
    static int m_nActivations;
    static int m_nActiveFrameId;
};
