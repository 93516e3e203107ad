/*
 * Moves a fractional frame position through a section of a sprite pack and returns the frame to
 * show. Play offers the step to the inline loop path first and leaves what that path declines to
 * PlayAny, which holds the frame during a pause, steps by the section's play mode and clamps the
 * result. An advance leaves its starting position in m_fPrevFrame, which GetActionPoint compares
 * with the current one, so ask for action points after one advance and before the next.
 */
#include "render/Animation.h"

#include <cmath>

#include "core/AppTimer.h"
#include "core/Ar.h"
#include "render/AnimationLoop.h"
#include "resource/SprPack.h"

CAnimation::CAnimation(float frame, bool running, int section, bool backward) {
    Set(frame, running, section, backward);
}

void CAnimation::Set(float frame, bool running, int section, bool backward) {
    m_fFrame = frame;
    m_bPlay = running;
    m_bySection = static_cast<uint8_t>(section);
    m_bBack = backward;
    m_fPrevFrame = kNoFrame;
    m_dDelay = 0.0;
    m_dRepeatInterval = 0.0;
    m_fSpeed = 1.0f;
    m_bKept = false;
}

void CAnimation::SetDelay(double seconds) {
    m_dDelay = AppTimer::GetAppTime(true) + seconds;
    m_bKept = false;
}

CSprite* CAnimation::Play(CSprPack* pack, float elapsed) {
    CSprite* frame = nullptr;
    // PlayLoop changes nothing when it returns false, so PlayAny starts from the same state and
    // the elapsed time is not counted twice.
    if (pack && PlayLoop(*pack, elapsed, frame)) return frame;
    return PlayAny(pack, elapsed);
}

CSprite* CAnimation::PlayAny(CSprPack* pack, float elapsed) {
    m_bKept = false;
    if (!pack) return nullptr;
    // A pause of 0 is none, whatever the clock reads.
    if (m_dDelay != 0.0 && m_dDelay >= AppTimer::GetAppTime(true)) return FrameAt(pack, m_fFrame);
    const SprSection* section = PlayableSection(pack, m_bySection);
    if (!section) return nullptr;
    // Cleared only once the pause is over and a section was found. PlayLoop declines while
    // m_dDelay is not 0, so without this a loop would not get back to the inline path.
    m_dDelay = 0.0;

    const int count = section->wFrameCount;
    const int begin = section->wFirstFrame;
    const int end = begin + count;
    const float step = FrameStep(pack, m_fSpeed, elapsed);

    // A one-shot mode stops at `position`, the backward flag telling which end it reached.
    auto endAt = [this](float position, bool atLastFrame) {
        // The state is complete before OnEndPlay runs, so an override can set the animation
        // running again without m_bPlay being cleared after it.
        m_fFrame = position;
        m_bBack = atLastFrame;
        m_bPlay = false;
        OnEndPlay();
    };
    if (m_bPlay) {
        m_fPrevFrame = m_fFrame;
        const int mode = section->byPlayMode;
        switch (mode) {
        case 1:
        case 3:
            if (StepLoop(*section, step) && m_dRepeatInterval > 0.0) {
                m_fFrame = 0.0f; // raised to the first frame below
                // The clamp at the end still runs in this call, so the pause shows the first
                // frame: with frames 10 to 13 the 0 becomes 10.
                SetDelay(m_dRepeatInterval);
            }
            break;
        case 2:
        case 4:
            if (m_bBack) {
                m_fFrame -= step;
                if (m_fFrame < begin) {
                    m_bBack = false;
                    // Reflects the overshoot instead of dropping it: with begin 10, a step of 0.5
                    // from 10.2 reaches 9.7 and becomes 10.3.
                    m_fFrame = begin + (begin - m_fFrame);
                }
            } else {
                m_fFrame += step;
                if (m_fFrame >= end) {
                    m_bBack = true;
                    m_fFrame = end - (m_fFrame - end);
                }
            }
            break;
        case 5:
            // Here m_bBack is the mark of a finished run, set by endAt, and not a direction.
            if (m_bBack) {
                // Running again after the end: back to the first frame, no step this time.
                m_fFrame = static_cast<float>(begin);
                m_bBack = false;
            } else {
                m_fFrame += step;
            }
            if (m_fFrame >= end) endAt(LastPosition(end), true);
            break;
        case 6:
        case 7:
            // Backwards both stop on the first frame; forwards 6 stops on the last, 7 turns back.
            if (m_bBack) {
                m_fFrame -= step;
                if (m_fFrame < begin) endAt(static_cast<float>(begin), false);
            } else {
                m_fFrame += step;
                if (m_fFrame >= end && mode == 6) {
                    // The flag endAt leaves reverses the next run: after stopping on the last
                    // frame, mode 6 goes backwards.
                    endAt(LastPosition(end), true);
                } else if (m_fFrame >= end) {
                    m_bBack = true;
                    m_fFrame = end - (m_fFrame - end);
                }
            }
            break;
        default: break;
        }
    }

    // OnEndPlay may have switched the section: clamp into the one that played.
    return ClampedFrame(pack, begin, end);
}

CSprite* CAnimation::ForwardFrame(CSprPack* pack, float elapsed) {
    return StepFrame(pack, elapsed, true);
}

CSprite* CAnimation::BackwardFrame(CSprPack* pack, float elapsed) {
    return StepFrame(pack, elapsed, false);
}

CSprite* CAnimation::StepFrame(CSprPack* pack, float elapsed, bool forward) {
    if (!pack) return nullptr;
    const SprSection* section = PlayableSection(pack, m_bySection);
    if (!section) return nullptr;
    const int begin = section->wFirstFrame;
    const int end = begin + section->wFrameCount;
    const float step = FrameStep(pack, m_fSpeed, elapsed);
    const float span = static_cast<float>(end - begin);
    m_fPrevFrame = m_fFrame;
    m_bKept = false;
    if (forward) {
        m_fFrame += step;
        // One turn takes off a whole section and ignores the loop start: with frames 10 to 13,
        // 13.6 + 0.5 = 14.1 becomes 10.1. A step of 9 gives 22.6, then 18.6, and the clamp below
        // holds it at 13.9.
        if (m_fFrame >= end) m_fFrame -= span;
    } else {
        m_fFrame -= step;
        if (m_fFrame < begin) m_fFrame += span;
    }
    // A step longer than the section, and a position that was outside it before the step.
    if (m_fFrame >= end) m_fFrame = LastPosition(end);
    if (m_fFrame < begin) m_fFrame = static_cast<float>(begin);
    return FrameAt(pack, m_fFrame);
}

CSprite* CAnimation::SetSectionWithFrame(CSprPack* pack, int section, int frame) {
    if (!pack || section < 0 || section >= pack->GetSectionSize()) return nullptr;
    m_bKept = false;
    if (frame < 0) {
        section = 0;
        frame = 0;
    }
    m_bySection = static_cast<uint8_t>(section);
    // Added as long long so that a large `frame` cannot overflow int. The limit is the pack's end,
    // not the section's: a start beyond the section is kept until an advance brings it back
    // inside.
    const long long position = static_cast<long long>(pack->GetSectionBegin(section)) + frame;
    if (position >= pack->GetFrameCount()) {
        m_fFrame = 0.0f;
        m_bySection = 0;
    } else {
        m_fFrame = static_cast<float>(position);
    }
    m_fPrevFrame = kNoFrame;
    if (!PlayableSection(pack, m_bySection)) return nullptr;
    return FrameAt(pack, m_fFrame);
}

void CAnimation::Rewind(CSprPack* pack) {
    if (!pack || !pack->GetSection(m_bySection)) return;
    m_bKept = false;
    m_bPlay = false;
    m_fFrame = static_cast<float>(pack->GetSectionBegin(m_bySection));
    m_fPrevFrame = kNoFrame;
}

int CAnimation::GetActionPoint(CSprPack* pack) const {
    if (!pack) return -1;
    const SprSection* section = pack->GetSection(m_bySection);
    if (!section) return -1;
    const int begin = section->wFirstFrame;
    const int end = begin + section->wFrameCount;
    const int current = FrameIndex(m_fFrame);
    int previous = FrameIndex(m_fPrevFrame);
    // A previous position outside this section says nothing about it, so only the current frame
    // can count then.
    if (previous != -1 && (previous < begin || previous >= end)) previous = current - 1;
    // No previous position (-1) is read as coming from the last frame: in frames 10 to 13 with the
    // current one at 11, previous becomes 13, and points on 10 and 11 count as passed.
    if (previous < begin) previous = end - 1;

    const int points =
        section->byActionCount < SprSection::kMaxActions ? section->byActionCount : SprSection::kMaxActions;
    for (int i = 0; i < points; ++i) {
        const int at = begin + section->abyAction[i];
        const bool passed = previous <= current ? (previous < at && at <= current) : (at > previous || at <= current);
        if (passed) return i;
    }
    return -1;
}

int CAnimation::GetEarthQuakePoint(const CSprite* frame) const {
    return frame ? frame->m_byEarthquake : 0;
}

void CAnimation::Serialize(CAr& ar) {
    if (ar.IsStoring()) {
        // The byte holds the absolute index modulo 256: 300 is written as 44, and a position of -1
        // as 255.
        ar.PutByte(static_cast<unsigned char>(FrameIndex(m_fFrame) & 0xFF));
    } else {
        m_fFrame = ar.GetByte();
        m_bKept = false;
    }
}

void CAnimation::SerializeCtrl(CAr& ar) {
    if (ar.IsStoring()) {
        ar.PutByte(static_cast<unsigned char>(FrameIndex(m_fFrame) & 0xFF));
        ar.PutBool(m_bPlay);
    } else {
        m_fFrame = ar.GetByte();
        m_bPlay = ar.GetBool();
        m_bKept = false;
    }
}
