#pragma once
#include <functional>
#include <string>

#include "platform/scene/sprite.h"
#include "render/Animation.h"
#include "resource/SprPack.h"

class CSprPack;
class CSprite;

// A sprite node that plays sections of a sprite pack: it is the engine sprite and the animation at
// once, holds one reference to its pack, and on each update puts the current frame's sheet region,
// anchor, flips and rotation on itself. The owner drives it with OnUpdate from its own update, or the
// node runs its own per-frame update (SetScheduler); a self-scheduled node whose one-shot section ends
// removes itself from its parent, or, told to stop on its last frame, only stops updating.
//
// A missing pack is no error: the node exists and every update does nothing until a pack is set.
// Main thread only.
class CAniSpritePack : public plat::scene::Sprite, public CAnimation {
public:
    // Called with the user data given to SetEndHandler and the node when a one-shot section ends.
    using EndHandler = std::function<void(void*, CAniSpritePack*)>;

    // An empty node (no pack). The makers below return null only when the sprite cannot be made; the
    // float argument is taken and not used.
    static CAniSpritePack* create();
    // Loads the pack at the path as given (shared cache on; `rgba4444` goes to the loader) and starts
    // it. A pack that cannot be loaded still gives a node, without pack.
    static CAniSpritePack* CreateWithFileName(const std::string& fileName, float unused, bool repeat, bool scheduler,
                                              bool rgba4444);
    static CAniSpritePack* CreateWithSprPack(CSprPack* pack, float unused, bool repeat, bool scheduler,
                                             bool unusedFlag);

    bool init() override;

    // --- pack -----------------------------------------------------------------------------------
    // Holds the pack (the one held before is released) and makes its frame 0 the current frame;
    // nothing for the pack already held. Section, position and running are kept, and the picture
    // changes at the next update.
    void SetSpritePack(CSprPack* pack);
    void Attach(CSprPack* pack) { SetSpritePack(pack); }
    // Loads the pack of MakePath(fileName) (the second form: the path as given) through the shared
    // cache and holds it in place of a different one. A current frame of the pack let go is dropped.
    // True when a pack is held afterwards.
    bool Load(const std::string& fileName, bool unused = false);
    bool LoadWithFullFileName(const std::string& path);
    CSprPack* GetSpritePack() const { return m_pSprPack; }
    bool IsLoaded() const { return m_pSprPack != nullptr; }
    // The frame last chosen; null after Reset.
    CSprite* GetSprite() const { return m_pCurSprite; }

    // --- playback on the held pack --------------------------------------------------------------
    // Runs and shows the node.
    void Play();
    // Back to frame 0 of section 0, stopped, no current frame; the node is hidden.
    void Reset();
    // Starts the section at frame `frame` of it; the frame returned (null when the pack has no such
    // section) becomes the current frame.
    void SetSection(int section) { SetSectionWithFrame(section, 0); }
    void SetSectionWithFrame(int section, int frame);
    void Rewind() { CAnimation::Rewind(m_pSprPack); }
    // One step each way; the current frame and the picture stay.
    CSprite* ForwardFrame(float elapsed) { return CAnimation::ForwardFrame(m_pSprPack, elapsed); }
    CSprite* BackwardFrame(float elapsed) { return CAnimation::BackwardFrame(m_pSprPack, elapsed); }
    int GetActionPoint() const { return CAnimation::GetActionPoint(m_pSprPack); }
    // True while the pause set by SetDelay (or a repeat interval) lasts.
    bool IsDelay() const;

    // --- flags ----------------------------------------------------------------------------------
    // Kept only: whether a section loops is its play mode's business.
    void SetRepeat(bool repeat) { m_bRepeat = repeat; }
    // Every frame change also puts the blend function of the pack's first frame on the node.
    void SetBlend(bool blend) { m_bBlend = blend, Unshow(); }
    // A self-scheduled node that ends stays in place (only its update stops) instead of leaving its
    // parent.
    void SetEndWithStopFrame(bool stop) { m_bEndStopFrame = stop; }
    bool IsEndWithStopFrame() const { return m_bEndStopFrame; }
    // True schedules the node's own per-frame update unless it is scheduled already; false only clears
    // the flag (a schedule made stays until the animation ends or the node goes).
    void SetScheduler(bool scheduler);

    void SetEndHandler(void* userData, EndHandler handler);
    // Calls the end handler as the end does, leaving the ended flag alone.
    void OnEndAnimation(CAnimation* animation);

    // --- updates --------------------------------------------------------------------------------
    // For owners that drive the node: advances the animation and shows the frame while it runs. The
    // usual step, a running loop that moves on inside its section, is inline: owners drive many nodes
    // on every frame.
    void OnUpdate(float elapsed) {
        CSprite* frame = nullptr;
        if (!StepInKeptSection(elapsed, frame)) return UpdateStep(elapsed);
        m_pCurSprite = frame;
        ShowFrame(frame);
    }
    // The node's own per-frame update (SetScheduler).
    void update(float elapsed) override;
    // Marks the end, keeps the self-scheduled node alive until its update has handled the end, and
    // calls the end handler.
    void OnEndPlay() override;
    // The node's work stops for good: a reference kept for an end not handled yet goes too.
    void cleanup() override;

    // Whatever else changes a property that frames set makes the next update set the frame again.
    // (The flips and the blend function are not virtual: set through a plain sprite pointer, they stay
    // until the frame changes.)
    void setFlippedX(bool flipped) { Unshow(), Sprite::setFlippedX(flipped); }
    void setFlippedY(bool flipped) { Unshow(), Sprite::setFlippedY(flipped); }
    void setBlendFunc(const plat::scene::BlendFunc& blend) { Unshow(), Sprite::setBlendFunc(blend); }
    using Sprite::setSpriteFrame;
    void setSpriteFrame(plat::gfx::SpriteFrame* frame) override { Unshow(), Sprite::setSpriteFrame(frame); }
    void setTexture(plat::gfx::Texture2D* texture) override { Unshow(), Sprite::setTexture(texture); }
    void setTextureRect(const plat::core::Rect& rect) override { Unshow(), Sprite::setTextureRect(rect); }
    void setTextureRect(const plat::core::Rect& rect, bool rotated, const plat::core::Size& untrimmed) override {
        Unshow(), Sprite::setTextureRect(rect, rotated, untrimmed);
    }
    void setContentSize(const plat::core::Size& size) override { Unshow(), Sprite::setContentSize(size); }
    void setAnchorPoint(const plat::core::Vec2& anchor) override { Unshow(), Sprite::setAnchorPoint(anchor); }
    void setRotation(float degrees) override { Unshow(), Sprite::setRotation(degrees); }
    void setRotationSkewX(float degrees) override { Unshow(), Sprite::setRotationSkewX(degrees); }
    void setRotationSkewY(float degrees) override { Unshow(), Sprite::setRotationSkewY(degrees); }

    // The node draws as a sprite: its parent may draw it from its packed run of the children's draws.
    bool recordLeafDraw(plat::scene::LeafDraw& out) const override;
    std::string describe() const override;

    CAniSpritePack() = default;
    ~CAniSpritePack() override;

private:
    bool InitWithSprPack(CSprPack* pack, bool repeat, bool scheduler);
    // Holds `pack` in place of the held one; false when it is the pack held already.
    bool HoldPack(CSprPack* pack);
    // CAnimation::Play on the held pack, marked as advancing (see OnEndPlay).
    CSprite* Advance(float elapsed);
    // The usual update, without calls: a running loop (which neither ends nor pauses) advances and
    // shows its frame. False, with nothing changed, for every other case.
    bool AdvanceLoop(float elapsed);
    // The update for every other case (apart, so that the usual one needs no frame of its own).
    [[gnu::noinline]] void UpdateAny(float elapsed);
    // The usual step of a running loop: the frame a step gives is kept with its index and the end of
    // its section, and a later step forwards inside the section takes its frame from the kept one,
    // the section's frames lying one after another in the pack, without looking the section or the
    // frame up. The animation clears m_bKept whenever the position, the section or the running state
    // change otherwise, or a pause is set; the node clears it when it takes another pack. False, with
    // nothing changed, for every other step.
    bool StepInKeptSection(float elapsed, CSprite*& frame) {
        if (!m_bKept) return false;
        // A step that is not a number fails the tests.
        const float position = m_fFrame + m_pSprPack->GetFramePer(m_fSpeed * elapsed);
        if (!(position >= m_fFrame && position < m_fKeptEnd)) return false;
        m_fPrevFrame = m_fFrame;
        m_fFrame = position;
        if (position >= m_fKeptUntil) {
            const int index = static_cast<int>(position);
            m_pKeptFrame += index - m_nKeptIndex;
            m_nKeptIndex = index;
            m_fKeptUntil = static_cast<float>(index + 1);
        }
        frame = m_pKeptFrame;
        return true;
    }
    // The other steps of a running loop (PlayLoop), keeping the frame they give. False, with nothing
    // changed, for every other case.
    bool StepKeptLoop(float elapsed, CSprite*& frame);
    // OnUpdate for every step that does not stay inside the kept section.
    void UpdateStep(float elapsed);
    void ReleaseAdvanceReference();
    // The next update sets the frame again.
    void Unshow() { m_pShownSprite = nullptr; }
    // Puts the frame's region, anchor, flip, rotation (and blend, when asked) on the node, unless it
    // shows that frame already.
    void ShowFrame(const CSprite* frame) {
        // The sprite thread may have put the decoded sheet in place of the placeholder since.
        if (frame != m_pShownSprite || m_pSprPack->GetTexture() != m_pShownTexture) ApplyFrame(frame);
    }
    void ApplyFrame(const CSprite* frame);
    // The end of a self-scheduled node: stop updating or leave the parent, then drop the end reference.
    void HandleScheduledEnd();

    bool m_bEnd = false;
    bool m_bEndStopFrame = false;
    bool m_bRepeat = false;
    bool m_bScheduler = false;
    bool m_bBlend = false;
    // The reference taken when a self-scheduled node ended, given back once by the update that
    // handles the end (or by cleanup when that update will not come).
    bool m_bEndReference = false;
    // While an update advances the animation, an end takes a reference that the update gives back
    // when it is done with the node (the end handler may let it go).
    bool m_bAdvancing = false;
    bool m_bAdvanceReference = false;
    CSprPack* m_pSprPack = nullptr;
    CSprite* m_pCurSprite = nullptr;
    // The frame and sheet the node shows as ApplyFrame left them (null once anything else changed the
    // picture). Most updates show the same frame again: then nothing is set, and the node's transform
    // and quad stay as they are.
    const CSprite* m_pShownSprite = nullptr;
    const plat::gfx::Texture2D* m_pShownTexture = nullptr;
    // The frame kept while m_bKept is set, its index, the position up to which it shows and the end of
    // its section.
    CSprite* m_pKeptFrame = nullptr;
    int m_nKeptIndex = 0;
    float m_fKeptUntil = 0.0f;
    float m_fKeptEnd = 0.0f;
    EndHandler m_fnEndHandler;
    void* m_pUserData = nullptr;
};
