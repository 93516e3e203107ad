#pragma once
#include <cstdint>

class CAr;
class CSprPack;
class CSprite;
struct SprSection;

// The playback state of one animation over a sprite pack: the section that plays, a fractional frame
// position (an absolute frame index into the pack, the frame shown being its integer part), running
// and direction flags, a speed factor, an optional pause between loop repetitions, and what the last
// advance passed (for action points). It owns no pack: every operation that needs frames is handed
// one, and those that move the position return the frame to show, or null when there is nothing to
// show (no pack, no such section, a section without frames, a position outside the pack).
//
// How a section plays is its play-mode byte:
//   0, 8..255  still: the position only stays inside the section
//   1, 3       loop forwards, restarting at the section's loop-restart offset (a repeat interval
//              pauses each wrap and restarts on the first frame)
//   2, 4       ping-pong forever
//   5          once forwards, then stop on the last frame
//   6          once in the current direction, then stop at that end
//   7          forwards, reflect, backwards to the first frame, then stop
// The one-shot modes call OnEndPlay after they stop. Main thread only.
class CAnimation {
public:
    explicit CAnimation(float frame = 0.0f, bool running = false, int section = 0, bool backward = false);
    virtual ~CAnimation() = default;

    // Stores the four values and resets the rest (no previous position, no pause, no repeat
    // interval, speed 1).
    void Set(float frame, bool running, int section, bool backward);

    // Advances by `elapsed` seconds by the section's play mode. While paused, returns the frame at
    // the position and changes nothing.
    CSprite* Play(CSprPack* pack, float elapsed);
    // One step forwards or backwards with wrap-around inside the section, whatever the play mode,
    // the running flag or a pause.
    CSprite* ForwardFrame(CSprPack* pack, float elapsed);
    CSprite* BackwardFrame(CSprPack* pack, float elapsed);
    // Starts `section` at `frame` frames past its first frame. A negative frame means section 0 from
    // its first frame; a start at or past the pack's last frame means section 0 at frame 0. Null and
    // nothing changed for a section the pack does not have.
    CSprite* SetSectionWithFrame(CSprPack* pack, int section, int frame);

    void SetSection(int section) {
        m_bySection = static_cast<uint8_t>(section);
        m_bKept = false;
    }
    int GetSection() const { return m_bySection; }
    void SetFrame(float frame) {
        m_fFrame = frame;
        m_fPrevFrame = kNoFrame;
        m_bKept = false;
    }
    float GetFrame() const { return m_fFrame; }
    void SetStatus(bool running) {
        m_bPlay = running;
        m_bKept = false;
    }
    bool GetStatus() const { return m_bPlay; }
    bool IsStatus() const { return m_bPlay; }
    // True while the animation runs (a one-shot mode that ended is no longer running).
    bool IsEnd() const { return m_bPlay; }
    void Stop() {
        m_bPlay = false;
        m_bKept = false;
    }
    // Stops and puts the position on the section's first frame.
    void Rewind(CSprPack* pack);
    void SetBack(bool backward) { m_bBack = backward; }
    bool GetBack() const { return m_bBack; }
    void SetAniSpeed(float speed) { m_fSpeed = speed; }
    float GetAniSpeed() const { return m_fSpeed; }
    // Pauses from now for `seconds` of application time. GetDelay gives the absolute end of the pause.
    void SetDelay(double seconds);
    double GetDelay() const { return m_dDelay; }
    void SetRepeatInterval(double seconds) {
        m_dRepeatInterval = seconds;
        m_bKept = false;
    }
    double GetRepeatInterval() const { return m_dRepeatInterval; }

    // The index (0..3) of the first action point of the section that the last advance passed, or -1.
    // Right after the position was set from outside, every point up to the current frame counts.
    int GetActionPoint(CSprPack* pack) const;
    // Nothing counts as passed until the position moves again.
    void InvalidateActionPoint() { m_fPrevFrame = m_fFrame; }
    // The frame's screen-shake value; 0 without a frame.
    int GetEarthQuakePoint(const CSprite* frame) const;

    // Wire form of the animation inside object records:
    //   Serialize:                   u8 frame (the integer part of the position, low 8 bits)
    //   SerializeCtrl, SerializeMover: u8 frame, bool running
    void Serialize(CAr& ar);
    void SerializeCtrl(CAr& ar);
    void SerializeMover(CAr& ar) { SerializeCtrl(ar); }

    // Called from Play when a one-shot mode has stopped at its end.
    virtual void OnEndPlay() {}

    static constexpr float kNoFrame = -1.0f;

protected:
    // Play's usual case, for the nodes that advance every frame (AnimationLoop.h has it, inline): a
    // running loop without a pause or a repeat interval steps and gives the frame to show, null for
    // none. False, with nothing changed, for every other case: Play takes those.
    inline bool PlayLoop(CSprPack& pack, float elapsed, CSprite*& frame);
    // PlayLoop, also giving the end of the section that plays.
    inline bool PlayLoopToEnd(CSprPack& pack, float elapsed, CSprite*& frame, int& end);

    float m_fPrevFrame = kNoFrame; // the position before the last advance; -1 for none
    float m_fFrame = 0.0f;
    double m_dDelay = 0.0; // application time the pause lasts until; 0 for none
    double m_dRepeatInterval = 0.0;
    bool m_bPlay = false;
    uint8_t m_bySection = 0;
    bool m_bBack = false;
    // Set by a node that keeps the frame of a running loop's step and moves on from it without
    // looking its section up (CAniSpritePack): whatever here moves the position, changes the section
    // or the running state, or sets a pause clears it.
    bool m_bKept = false;
    float m_fSpeed = 1.0f;

private:
    CSprite* StepFrame(CSprPack* pack, float elapsed, bool forward);
    // Play for every case; Play itself takes the usual one (a running loop, no pause) without calls.
    [[gnu::noinline]] CSprite* PlayAny(CSprPack* pack, float elapsed);
    // Modes 1 and 3: forward by `step`, round to the loop start past the section's end. True when it
    // went round.
    inline bool StepLoop(const SprSection& section, float step);
    // The position held inside the section that played, and its frame.
    inline CSprite* ClampedFrame(CSprPack* pack, int begin, int end);

    // The frame index of a position: its integer part, or -1 for a position no frame can have
    // (negative beyond -1, not finite or past the int range), which no pack holds.
    static inline int FrameIndex(float position);
    static inline CSprite* FrameAt(CSprPack* pack, float position);
    // The section that plays, or null when the pack has no such section or it holds no frame: then
    // there is nothing to show.
    static inline const SprSection* PlayableSection(const CSprPack* pack, int section);
    // The frames an update moves by; a time or speed that is not a number moves nothing.
    static inline float FrameStep(const CSprPack* pack, float speed, float elapsed);
    // end - 0.1 taken in double from the integer end, kept as float.
    static inline float LastPosition(int end);
};
