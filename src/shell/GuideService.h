#pragma once
#include <string>
#include <vector>

namespace plat::scene {
class Node;
}
class CFrameLayer;

// One step of a tutorial guide: the window (frame id) and the control in it that the step points at.
class CGuideContent {
public:
    // Step kinds: a label, a box or the finger beside a target (0, 1, 5), a box over the zone (2); the
    // others need no target window of their own.
    enum {
        KIND_LABEL = 0,
        KIND_BOX = 1,
        KIND_ZONE_BOX = 2,
        KIND_HELPER = 3,
        KIND_OPEN_CONTENTS = 4,
        KIND_FINGER = 5,
        KIND_HELPER_NPC = 6,
        KIND_HELPER_NPC2 = 7,
        KIND_NOTICE = 8,
        KIND_IMAGE = 9,
        KIND_OPEN_FRAME = 10
    };

    // The first target control id after the header: list rows (type 1), scroll items (2), inventory
    // slots (3) and type 5 keep two header values, an item kind (4), a zone character (7) and the screen
    // centre (8) one. 0 when the step has nothing after its header.
    int GetTargetIdBeginId() const;
    // Where the control ids start: after the header of 0, 1 or 2 values the target type keeps.
    std::vector<int>::const_iterator GetTargetIdBeginIter() const;
    // Steps that open a helper window, a dialogue, a notice, an image or a window (kinds 3, 4, 6 to 10).
    bool IsHelper() const;

    int m_nGuideId = 0;
    int m_nFrameId = 0;
    int m_nBoxDirection = 0;
    bool m_bBlockTouch = false;
    int m_nKind = 0;
    int m_nTargetType = 0;
    float m_fFingerX = 0.8f, m_fFingerY = 0.5f; // of the target node's size
    std::vector<int> m_vecTargetId;
    bool m_bDisableTarget = false;
    std::string m_strKey;   // an NPC's character key, or image names
    std::string m_strTitle; // in the configured language
    std::string m_strText;
};

// A highlighted control: its node and the z orders of its menu and of itself from before the highlight,
// and, for a target the step disabled, the enabled state to give back.
struct GUIDECONTROL {
    plat::scene::Node* pNode = nullptr;
    int nMenuZOrder = 0;
    int nZOrder = 0;
    bool bRestoreEnabled = false;
    bool bEnabled = true;
    bool bRestoreZOnly = false; // a real-time step's target: only its own z order goes back
};

// What the tutorial guide tells the windows, the world and the game connection below it (its running
// steps, its current guide, the overlay that puts a step on a window); the guide registers itself.
// Until one registers, or while no guide exists, every query answers "no guide" and every order does
// nothing.
struct IGuideService {
    // The running guide's steps.
    virtual bool IsEnabled() const = 0;
    virtual bool IsRunning() const = 0;
    virtual int GetStepCount() const = 0;
    virtual const CGuideContent* FrontContent() const = 0;
    virtual const CGuideContent* GetNextGuideContent() const = 0;
    virtual bool IsNextNewFrame() const = 0;
    virtual void Pop() = 0;
    virtual void CancelGuide() = 0;
    // The current guide: whether one is current, real-time, its id (-1 when none), its move mode (0
    // when none; 1: auto-move asks for no path while the step runs).
    virtual bool IsCurrent() const = 0;
    virtual bool IsRealTime() const = 0;
    virtual int GetId() const = 0;
    virtual int GetMoveMode() const = 0;
    virtual void Clear() = 0;
    // The server's side of a guide: the guide file, the wait for a forced guide's start.
    virtual bool Load(const char* path, int race) = 0;
    virtual void SetWaitStart(bool on) = 0;
    virtual bool IsWaitStart() const = 0;
    virtual void StartGuideSetting() = 0;
    virtual bool IsAutomoveCancelConditionWithQuest(int category, int index) const = 0;
    // The zone layer's frame runs the trigger test; the character's data close the forced guides the
    // last game left begun; a touch in the zone ends a forced guide that points into it.
    virtual void OnUpdate() = 0;
    virtual void SetStartToFinish() = 0;
    virtual void CancelForcedGuide() = 0;
    // The front step targets a zone character or the screen centre (the HUD's controls ignore touches).
    virtual bool IsGuideTargetTypeZone() const = 0;
    // The overlay over the windows: the current step put on the window of `frameId`, the step taken
    // off again, the helper of a step that needs no target window, the pending activation.
    virtual void ActivateGuideControl(int frameId, bool flag) = 0;
    virtual void RemoveGuideControl(const CGuideContent* step, const CGuideContent* previous) = 0;
    virtual void ShowGuideHelper(const CGuideContent* step) = 0;
    virtual void ResetFrame() = 0;
    // A window was built from its layout record.
    virtual void OnOpenFrameLayer(CFrameLayer* window) = 0;
    virtual bool IsPending() const = 0;
    virtual void SetPending(bool pending) = 0;
    // The overlay shows its pointing finger.
    virtual bool IsFingerShown() const = 0;

protected:
    ~IGuideService() = default;
};

// No guide: nothing runs, nothing is current, nothing is pending, every order does nothing. What a
// guide that answers only a few questions derives from.
struct CNoGuideService : IGuideService {
    bool IsEnabled() const override { return false; }
    bool IsRunning() const override { return false; }
    int GetStepCount() const override { return 0; }
    const CGuideContent* FrontContent() const override { return nullptr; }
    const CGuideContent* GetNextGuideContent() const override { return nullptr; }
    bool IsNextNewFrame() const override { return false; }
    void Pop() override {}
    void CancelGuide() override {}
    bool IsCurrent() const override { return false; }
    bool IsRealTime() const override { return false; }
    int GetId() const override { return -1; }
    int GetMoveMode() const override { return 0; }
    void Clear() override {}
    bool Load(const char*, int) override { return false; }
    void SetWaitStart(bool) override {}
    bool IsWaitStart() const override { return false; }
    void StartGuideSetting() override {}
    bool IsAutomoveCancelConditionWithQuest(int, int) const override { return false; }
    void OnUpdate() override {}
    void SetStartToFinish() override {}
    void CancelForcedGuide() override {}
    bool IsGuideTargetTypeZone() const override { return false; }
    void ActivateGuideControl(int, bool) override {}
    void RemoveGuideControl(const CGuideContent*, const CGuideContent*) override {}
    void ShowGuideHelper(const CGuideContent*) override {}
    void ResetFrame() override {}
    void OnOpenFrameLayer(CFrameLayer*) override {}
    bool IsPending() const override { return false; }
    void SetPending(bool) override {}
    bool IsFingerShown() const override { return false; }
};

// The guide registers itself once; null goes back to "no guide".
void SetGuideService(IGuideService* service);
// The registered guide, or the one that answers "no guide".
IGuideService& GetGuideService();
