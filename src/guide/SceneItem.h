#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "guide/SceneUnit.h"
#include "ui/BaseControl.h"

class CAniSpritePack;
class CLabel;
namespace plat::scene {
class FiniteTimeAction;
class Node;
class Sprite;
} // namespace plat::scene

// One running piece of a cut scene: the player makes one item per unit line, hands it a copy of the
// unit (SetItem), adds it to its item layer and calls its OnUpdate every frame. The item builds its
// nodes, waits for its start time with an engine action (so the wait counts only while the scene is on
// screen), runs its motions and at last raises its end flag; the player drops it in the frame after.
//
// The base class is the picture (unit DrawBackground): a layer holding one picture (tag 100) that
// starts transparent and runs the unit's fades and waits, while its layer runs the moves and the scale.
// Both lists run on one timer of the item, its OnUpdate in the player's frame: each frame it steps them
// as the engine's timed actions of a sequence would (a list of one step as that action alone), so every
// value and the end come at the frames they would, at the cost of a few sums instead of several actions.
class CSceneItem : public CBaseControl {
    RTTI_DECLARE(CSceneItem)
public:
    static constexpr int kPictureTag = 100;

    static CSceneItem* create();
    static CRTTI* CreateObject();
    ~CSceneItem() override;

    bool init() override;
    // One frame of the picture's motion.
    void OnUpdate(float dt) override;

    // Builds the item's nodes from the unit, keeps a copy of it and starts the start timer.
    virtual void SetItem(scene_unit* unit);
    // The node waits that many seconds, then calls Begin with itself as sender.
    virtual void SetTime(plat::scene::Node* node, float seconds);
    virtual void Begin(plat::scene::Node* sender);
    // The item's motions are done: it decides its end.
    virtual void Close(plat::scene::Node* sender);
    virtual void Destroy() {}
    virtual void Pause() {}
    virtual void Resume() {}

    void SetRootType(int rootType) { m_nRootType = rootType; }
    int GetRootType() const { return m_nRootType; }
    bool GetIsEnd() const { return m_bEnd; }
    void SetIsEnd(bool end) { m_bEnd = end; }
    scene_unit GetSceneUnit() const { return m_Unit; }
    const scene_unit& SceneUnit() const { return m_Unit; }
    void SetSceneUnit(const scene_unit& unit) { m_Unit = unit; }

    // The cut-scene picture "<gui>/cutscene/<file>" at (0, 0), anchor (0, 0); null when it is missing.
    static plat::scene::Sprite* GetMakeSprtRootPath(const std::string& file);
    // Builds and runs the picture's and the layer's action lists from the motion keys.
    void MakeMotion(const std::vector<std::string>& keys);
    void LoopClose() { SetIsEnd(true); }

    plat::scene::Node* GetLayer() const { return m_pLayer; }
    // The picture, or the empty stand-in that keeps the unit's timing when the image is missing.
    plat::scene::Node* GetPicture() const { return m_pSprite; }

protected:
    // One timed step of a motion list, with what it starts from (taken when it starts).
    struct MotionStep {
        enum Kind : uint8_t { kFade, kDelay, kMoveTo, kMoveBy, kScaleTo, kClose };
        Kind kind = kDelay;
        uint8_t opacity = 0; // a fade's end, and its start
        uint8_t fromOpacity = 0;
        float duration = 0;
        float start = 0, end = 0; // within the list
        float x = 0, y = 0;       // a move's point or offset, a scale's end
        float startX = 0, startY = 0, deltaX = 0, deltaY = 0, lastX = 0, lastY = 0;
    };
    // Steps run one after the other on one node, timed as the engine times a sequence of them.
    struct MotionList {
        plat::scene::Node* node = nullptr; // held while the list runs
        MotionStep* step = nullptr;        // the current step, or null past the last
        float total = 0;
        float elapsed = 0;
        bool started = false; // the current step has taken its start
        bool single = false;  // one step, timed as an action of its own
        std::vector<MotionStep> steps;
    };
    // Starts the list on the node (none for no steps); a list of one step starts that step at once.
    static void RunMotion(MotionList& list, plat::scene::Node* node, std::vector<MotionStep>&& steps);
    // One frame of the list: the frames inside a begun step here, the others in StepMotionWhole.
    void StepMotion(MotionList& list, float dt);
    void StepMotionWhole(MotionList& list);
    static void StartStep(MotionStep& step, plat::scene::Node* node);
    // The step at progress t in [0, 1]; SetStepValue for all but the close.
    void ApplyStep(MotionStep& step, plat::scene::Node* node, float t);
    static void SetStepValue(MotionStep& step, plat::scene::Node* node, float t);
    // Lets the list's node go: the list stops where it is.
    static void EndMotion(MotionList& list);

    int m_nRootType = 0;
    plat::scene::Node* m_pLayer = nullptr;  // child of the item
    plat::scene::Node* m_pSprite = nullptr; // child of m_pLayer, tag 100
    bool m_bEnd = false;
    bool m_bMotionDue = false; // the motion steps from this frame on
    scene_unit m_Unit;
    MotionList m_LayerMotion;   // the moves and the scale, on m_pLayer
    MotionList m_PictureMotion; // the fades and waits, then the close, on the picture
};

// A sprite-pack animation (unit DrawAnimation): plays for exactly 5 s from its start time, whatever the
// unit's end time; the cut scene's frames drive its frames.
class CSceneItemAnimation : public CSceneItem {
    RTTI_DECLARE(CSceneItemAnimation)
public:
    static constexpr float kPlaySeconds = 5.0f;
    static CSceneItemAnimation* create();
    static CRTTI* CreateObject();

    void OnUpdate(float dt) override;
    void SetItem(scene_unit* unit) override;
    void Begin(plat::scene::Node* sender) override;
    void Close(plat::scene::Node* sender) override;
    // One sequence of the actions, run by the animation node.
    void SetTimeWithArray(const std::vector<plat::scene::FiniteTimeAction*>& actions);

    CAniSpritePack* GetAniSprite() const { return m_pAniSprite; }

private:
    CAniSpritePack* m_pAniSprite = nullptr;
};

// A slide show (unit CrossFade): each picture fades in over 3 s and stays 3 s, then cross-fades over 3 s
// to the next. "Once" ends 3 s after the last picture begins to fade out; "Loop" starts over for ever.
class CSceneItemCrossFade : public CSceneItem {
    RTTI_DECLARE(CSceneItemCrossFade)
public:
    static constexpr float kFadeSeconds = 3.0f;
    static constexpr float kHoldSeconds = 3.0f;
    static CSceneItemCrossFade* create();
    static CRTTI* CreateObject();

    void SetItem(scene_unit* unit) override;
    void Begin(plat::scene::Node* sender) override;
    void Close(plat::scene::Node* sender) override;
    void SetFadeInAni(plat::scene::Node* picture);
    void SetFadeOutAni(plat::scene::Node* picture);
    void SetCrossFade(plat::scene::Node* sender);

    const std::vector<plat::scene::Sprite*>& GetSprites() const { return m_vecSprite; }

private:
    plat::scene::Node* m_pFadeLayer = nullptr;
    std::vector<plat::scene::Sprite*> m_vecSprite; // children of m_pFadeLayer, tagged by their place
    bool m_bFinishing = false;
};

// Text lines that rise one unit a second from the moment the item is made (unit DrawScroll); it never
// ends by itself.
class CSceneItemScroll : public CSceneItem {
    RTTI_DECLARE(CSceneItemScroll)
public:
    static constexpr int kReadLimit = 260; // a read yields at most 259 bytes
    static constexpr float kLineGap = 15.0f;
    static CSceneItemScroll* create();
    static CRTTI* CreateObject();

    void OnUpdate(float dt) override;
    void SetItem(scene_unit* unit) override;
    void SetTime(plat::scene::Node*, float) override {}
    void Begin(plat::scene::Node*) override {}
    void Close(plat::scene::Node*) override {}
    void MakeScroll(const std::vector<std::string>& lines, const plat::core::Size& view);

    plat::scene::Node* GetTextLayer() const { return m_pTextLayer; }
    float GetScrollOffset() const { return m_fScrollOffset; }

    // The file's lines as the item reads them: each entry at most 259 bytes with its line break kept, a
    // longer line going on in the next entry.
    static std::vector<std::string> SplitLines(const std::string& text);

private:
    float m_fScrollOffset = 0.0f;
    plat::scene::Node* m_pTextLayer = nullptr;
};

// Background music (unit BackGroundSound): plays at its start time, ends end - start seconds later and
// leaves the music playing.
class CSceneItemSound : public CSceneItem {
    RTTI_DECLARE(CSceneItemSound)
public:
    static CSceneItemSound* create();
    static CRTTI* CreateObject();

    void SetItem(scene_unit* unit) override;
    void Begin(plat::scene::Node* sender) override;
    void Close(plat::scene::Node* sender) override;
    void Pause() override;
};

// A typed text (unit TypeWriter): the text file's characters up to its first "/" appear one at a time,
// (end - start - delay) / characters seconds apart (end - start when that does not exceed the delay); a
// byte with its top bit set opens a three-byte character, shown whole. The item ends the delay after
// the last character's interval has run out.
class CSceneItemTypeWriter : public CSceneItem {
    RTTI_DECLARE(CSceneItemTypeWriter)
public:
    static constexpr size_t kMaxTextBytes = 4095;
    static CSceneItemTypeWriter* create();
    static CRTTI* CreateObject();

    void OnUpdate(float dt) override;
    void SetItem(scene_unit* unit) override;
    void Begin(plat::scene::Node* sender) override;
    void Close(plat::scene::Node* sender) override;

    void SetTypingSpeed(float interval) { m_fTypingInterval = interval; }
    void SetTypingSpeed(float start, float end, float delay);
    // The node waits the seconds, then closes the item.
    void Delay(plat::scene::Node* node, float seconds);

    // Per character of the text up to its first "/" (or its end): "h" for a three-byte character, "e"
    // for a one-byte one.
    static std::string CharMap(const std::string& text);

    float GetTypingInterval() const { return m_fTypingInterval; }
    int GetCharCount() const { return m_nCharCount; }
    bool IsFinished() const { return m_bFinished; }
    const std::vector<CLabel*>& GetLabels() const { return m_vecLabel; }

private:
    plat::scene::Node* m_pTextLayer = nullptr;
    std::vector<std::string> m_vecText;
    std::vector<std::string> m_vecCharMap;
    std::vector<CLabel*> m_vecLabel;
    int m_nLine = 0;
    int m_nCharIndex = 0;
    int m_nShownBytes = 0;
    int m_nCharCount = 0;
    bool m_bStarted = false;
    bool m_bFinished = false;
    float m_fElapsed = 0.0f;
    float m_fTypingInterval = 1.0f;
};
