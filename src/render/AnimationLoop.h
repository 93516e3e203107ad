#pragma once
// The inline part of CAnimation's advance: the steps of a running loop, which nearly every animated
// node takes on every frame, and the position helpers they use. Included by the animation itself and
// by the nodes that advance it from their per-frame update.
#include "render/Animation.h"
#include "resource/SprPack.h"

inline int CAnimation::FrameIndex(float position) {
    if (!(position > -2.0f) || !(position < 2147483520.0f)) return -1;
    return static_cast<int>(position);
}

inline CSprite* CAnimation::FrameAt(CSprPack* pack, float position) {
    return pack->GetCheckAt(FrameIndex(position));
}

inline const SprSection* CAnimation::PlayableSection(const CSprPack* pack, int section) {
    const SprSection* found = pack->GetSection(section);
    return found && found->wFrameCount > 0 ? found : nullptr;
}

inline float CAnimation::FrameStep(const CSprPack* pack, float speed, float elapsed) {
    const float step = pack->GetFramePer(speed * elapsed);
    return step == step ? step : 0.0f;
}

inline float CAnimation::LastPosition(int end) {
    return static_cast<float>(end - 0.1);
}

inline bool CAnimation::StepLoop(const SprSection& section, float step) {
    const int count = section.wFrameCount;
    m_fFrame += step;
    if (m_fFrame < section.wFirstFrame + count) return false;
    m_fFrame = m_fFrame - count + section.byLoopStart;
    // A restart past the first frame passes no action point on the way round.
    if (section.byLoopStart != 0) m_fPrevFrame = m_fFrame;
    return true;
}

inline CSprite* CAnimation::ClampedFrame(CSprPack* pack, int begin, int end) {
    if (m_fFrame >= end) m_fFrame = LastPosition(end);
    if (m_fFrame < begin) m_fFrame = static_cast<float>(begin);
    return FrameAt(pack, m_fFrame);
}

inline bool CAnimation::PlayLoopToEnd(CSprPack& pack, float elapsed, CSprite*& frame, int& end) {
    if (!m_bPlay || m_dDelay != 0.0 || m_dRepeatInterval > 0.0) return false;
    const SprSection* section = pack.GetSection(m_bySection);
    if (!section || (section->byPlayMode != 1 && section->byPlayMode != 3)) return false;
    const int begin = section->wFirstFrame;
    end = begin + section->wFrameCount;
    // Nearly every step stays inside the section: the position is then its frame's index, and the
    // turn, the clamp and the range checks below would change nothing. (A step that is not a number
    // lands outside and is taken below.) A step here is one of its own: a node's kept frame goes.
    const float position = m_fFrame + pack.GetFramePer(m_fSpeed * elapsed);
    if (position >= begin && position < end) {
        m_fPrevFrame = m_fFrame;
        m_fFrame = position;
        m_bKept = false;
        frame = pack.GetCheckAt(static_cast<int>(position));
        return true;
    }
    if (section->wFrameCount == 0) return false;
    m_fPrevFrame = m_fFrame;
    m_bKept = false;
    StepLoop(*section, FrameStep(&pack, m_fSpeed, elapsed));
    frame = ClampedFrame(&pack, begin, end);
    return true;
}

inline bool CAnimation::PlayLoop(CSprPack& pack, float elapsed, CSprite*& frame) {
    int end = 0;
    return PlayLoopToEnd(pack, elapsed, frame, end);
}
