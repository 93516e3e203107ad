/*
 * Samples a track of keyframes at a time t and applies the result to the target node.
 * UpdateObjByXformData asks GetXformData for the pose, which copies a key hit exactly or blends
 * the nearest keys on both sides through TweenAniKey; each channel then follows the blend type of
 * the earlier key, with Bezier channels drawing on a whole run of keys. Afterwards the keys passed
 * since the previous frame fire their sounds, commands, shakes and mover changes. The list keeps
 * insertion order, which the track length and the Bezier runs depend on.
 */
#include "render/EventKeyList.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>

#include "platform/scene/node.h"
#include "render/EarthQuake.h"
#include "render/WorldView.h"
#include "shell/SoundPlayer.h"

namespace {

// Truncation towards zero held inside the int range (NaN gives 0): times and values come from data.
int TruncInt(double value) {
    // NaN is the one value that differs from itself.
    if (!(value == value)) return 0;
    // Converting a double outside the int range is undefined in C++, so both limits are tested
    // before the cast; 3.9 gives 3 and -3.9 gives -3.
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    return static_cast<int>(value);
}

CVector3 Add(const CVector3& a, const CVector3& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
CVector3 Sub(const CVector3& a, const CVector3& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
CVector3 Scale(const CVector3& a, float s) {
    return {a.x * s, a.y * s, a.z * s};
}

} // namespace

// ---- keys -------------------------------------------------------------------------------------------

CEventKey::CEventKey(const EVENTSCENEKEY* record) {
    // The assignment from a record does not set the frame, visibility, blend settings or field of
    // view, so they get their values here first.
    nFrame = 0;
    nOpacity = 0;
    bVisible = false;
    for (int& type : anBlendType) type = 0;
    for (float& power : afBlendPower) power = 0.0f;
    fCameraFov = 0.0f;
    if (record) *this = *record;
}

CEventKey& CEventKey::operator=(const EVENTSCENEKEY& record) {
    vPos = record.vPos;
    vRot = record.vRot;
    vScale = record.vScale;
    nOpacity = record.nOpacity;
    nHudAlarm = record.nHudAlarm;
    eCameraFocus = record.eCameraFocus;
    ePCMoveType = record.ePCMoveType;
    // A record without a shake leaves the one this key already has.
    if (record.shake) shake = *record.shake;
    return *this;
}

void CEventKey::Init() {
    // The cast assigns only the base part, with the base's own assignment rather than the operator
    // above; pSourceKey lies outside it and is cleared separately.
    static_cast<EVENTSCENEKEY&>(*this) = EVENTSCENEKEY();
    pSourceKey = nullptr;
}

// ---- the track --------------------------------------------------------------------------------------

CEventKeyList::CEventKeyList(std::string name) : m_strName(std::move(name)) {}

CEventKeyList::~CEventKeyList() {
    ReleaseAniKeyList();
}

// The index is ignored: keys are appended in call order, and a null key is dropped.
void CEventKeyList::AddEventKey(int, std::unique_ptr<CEventKey> key) {
    if (key) m_vecKeys.push_back(std::move(key));
}

void CEventKeyList::ReleaseAniKeyList() {
    for (auto& key : m_vecKeys) key->Release();
    m_vecKeys.clear();
    // This pointer refers to a key owned by the list, so it must not outlive the clear.
    m_pCurrentKey = nullptr;
}

CEventKey* CEventKeyList::GetKey(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= m_vecKeys.size()) return nullptr;
    return m_vecKeys[static_cast<size_t>(index)].get();
}

int CEventKeyList::GetTotalEventFrame() {
    // The length is the frame of the last key in the list, not a search for the highest one; fewer
    // than two keys give 0. The stored value is also read by GetXformData.
    m_nMaxFrame = m_vecKeys.size() >= 2 ? m_vecKeys.back()->nFrame : 0;
    return m_nMaxFrame;
}

bool CEventKeyList::GetXformData(CEventKey& out, float t) {
    // Written as a negation so that NaN fails along with negative times.
    if (!(t >= 0.0f)) return false;
    m_pCurrentKey = nullptr;
    CEventKey* previous = nullptr;
    CEventKey* next = nullptr;
    // Distances are kept truncated, and compared strictly: of the keys at one frame the first wins.
    int bestLater = INT_MAX;
    int bestEarlier = INT_MAX;
    for (auto& owned : m_vecKeys) {
        CEventKey* key = owned.get();
        const float d = t - static_cast<float>(key->nFrame);
        if (d == 0.0f) {
            out = *key;
            // A Bezier curve generally misses its inner control points, so on an exact hit the
            // position comes from the curve to avoid a jump. With Bezier keys at 0 and 10 and a
            // last key at 20, t = 10 takes the curve halfway along. At or beyond the stored length
            // the key's own position stands.
            if (isBezier(key->anBlendType[EVENTSCENEKEY::VEC3DATA_POS]) && m_nMaxFrame != 0 &&
                t / static_cast<float>(m_nMaxFrame) < 1.0f)
                out.vPos = NBezier(EVENTSCENEKEY::VEC3DATA_POS, t, *key);
            m_pCurrentKey = key;
            out.pSourceKey = key;
            return true;
        }
        if (d < 0.0f) {
            // For t = 12.5 with keys at 10 and 20, the later distance 7.5 is kept as 7 and the
            // earlier 2.5 as 2.
            if (-d < static_cast<float>(bestLater)) {
                next = key;
                bestLater = TruncInt(-d);
            }
        } else if (d > 0.0f) {
            if (d < static_cast<float>(bestEarlier)) {
                previous = key;
                bestEarlier = TruncInt(d);
            }
        }
    }
    // Before the first key there is nothing to blend from, so the nearest later key is used as it
    // is.
    if (!previous) {
        if (!next) return false;
        out = *next;
        return true;
    }
    if (!next) {
        // The last key holds only within its own whole frame: with it at 30, t = 30.4 still
        // samples it and t = 31 returns false.
        if (TruncInt(t) != previous->nFrame) return false;
        out = *previous;
        out.pSourceKey = previous;
        return true;
    }
    TweenAniKey(out, *previous, *next, t);
    out.pSourceKey = previous;
    return true;
}

void CEventKeyList::TweenAniKey(CEventKey& out, const CEventKey& previous, const CEventKey& next, float t) {
    // The subtraction is done in long long because two int frames far apart could overflow.
    // GetXformData passes keys strictly on either side of t, so span is above 0; any other caller
    // must ensure that too, as it is a divisor.
    const float span = static_cast<float>(static_cast<long long>(next.nFrame) - previous.nFrame);
    const float u = t - static_cast<float>(previous.nFrame);
    for (int channel = 0; channel < EVENTSCENEKEY::VEC3DATA_MAX; ++channel)
        CalcDataByBlendType(out, previous, next, t, channel);
    const float opacityStep = static_cast<float>(static_cast<long long>(next.nOpacity) - previous.nOpacity);
    // From 255 at frame 10 to 0 at frame 20, t = 12.5 gives 255 - 25.5 * 2.5 = 191.25, stored as
    // 191.
    out.nOpacity = TruncInt(static_cast<float>(previous.nOpacity) + opacityStep / span * u);
    // The field of view has no blend type of its own: it is held when position or rotation is
    // held, and otherwise moves linearly.
    if (previous.anBlendType[EVENTSCENEKEY::VEC3DATA_POS] == EVENTSCENEKEY::BLEND_HOLD ||
        previous.anBlendType[EVENTSCENEKEY::VEC3DATA_ROT] == EVENTSCENEKEY::BLEND_HOLD)
        out.fCameraFov = previous.fCameraFov;
    else
        out.fCameraFov = previous.fCameraFov + (next.fCameraFov - previous.fCameraFov) / span * u;
    out.nFrame = TruncInt(t);
}

void CEventKeyList::CalcDataByBlendType(CEventKey& out, const CEventKey& previous, const CEventKey& next, float t,
                                        int channel) {
    const CVector3& p = previous.Channel(channel);
    const CVector3& n = next.Channel(channel);
    const float begin = static_cast<float>(previous.nFrame);
    const float span = static_cast<float>(static_cast<long long>(next.nFrame) - previous.nFrame);
    // The share of the way from one key to the next; the power and root blends bend this value.
    const float s = (t - begin) / span;
    const float power = previous.afBlendPower[channel];
    const CVector3 perFrame = Scale(Sub(n, p), 1.0f / span);
    CVector3& value = out.Channel(channel);
    switch (previous.anBlendType[channel]) {
    // At s = 0.5 and power 2 this covers 0.25 of the distance, a slow start; the root form below
    // covers about 0.71.
    case EVENTSCENEKEY::BLEND_EASE_POWER: value = Add(p, Scale(perFrame, span * std::pow(s, power))); break;
    case EVENTSCENEKEY::BLEND_EASE_ROOT: value = Add(p, Scale(perFrame, span * std::pow(s, 1.0f / power))); break;
    case EVENTSCENEKEY::BLEND_BEZIER: value = NBezier(channel, t, previous); break;
    case EVENTSCENEKEY::BLEND_BEZIER_POWER:
        // The bend is applied to the time, not the value: from frame 10 over a span of 10, t = 15
        // with power 2 reads the curve at 12.5.
        value = NBezier(channel, begin + span * std::pow(s, power), previous);
        break;
    case EVENTSCENEKEY::BLEND_BEZIER_ROOT:
        value = NBezier(channel, begin + span * std::pow(s, 1.0f / power), previous);
        break;
    // Nothing is written, so the channel keeps whatever the caller's key held.
    case EVENTSCENEKEY::BLEND_NONE: break;
    case EVENTSCENEKEY::BLEND_HOLD: value = p; break;
    default: value = Add(p, Scale(perFrame, t - begin)); break;
    }
}

CVector3 CEventKeyList::NBezier(int channel, float t, const CEventKey& key) const {
    const int count = static_cast<int>(m_vecKeys.size());
    int i = 0;
    while (i < count && m_vecKeys[static_cast<size_t>(i)].get() != &key) ++i;
    if (i == count) return key.Channel(channel);
    auto bezierAt = [&](int index) { return isBezier(m_vecKeys[static_cast<size_t>(index)]->anBlendType[channel]); };

    // The unbroken stretch of Bezier keys ending at i, up to the first key after it that is not one
    // (or the last key), which closes the run as its final control point.
    int first = i;
    if (bezierAt(i))
        while (first > 0 && bezierAt(first - 1)) --first;
    // With Bezier keys at 0 and 10 and a linear key at 20, either Bezier key gives first 0 and
    // last 2, so t = 15 becomes u = 0.75 on a curve of degree 2. A key that is not Bezier gives
    // last equal to first and returns its own value below.
    int last = first;
    while (last < count - 1 && bezierAt(last)) ++last;

    const int firstFrame = m_vecKeys[static_cast<size_t>(first)]->nFrame;
    const int lastFrame = m_vecKeys[static_cast<size_t>(last)]->nFrame;
    // A run whose ends share a frame has no length to travel.
    if (firstFrame == lastFrame) return m_vecKeys[static_cast<size_t>(first)]->Channel(channel);
    const float u =
        (t - static_cast<float>(firstFrame)) / static_cast<float>(static_cast<long long>(lastFrame) - firstFrame);
    return NBezier(channel, static_cast<double>(u), first, last - first);
}

CVector3 CEventKeyList::NBezier(int channel, double u, int first, int degree) const {
    const int count = static_cast<int>(m_vecKeys.size());
    if (first < 0 || first >= count) return CVector3();
    // The degree is cut so that the last control point, first + degree, stays inside the list.
    if (degree > count - 1 - first) degree = count - 1 - first;
    if (degree < 0) degree = 0;
    // De Casteljau's construction: the Bernstein sum of the control points, exact at both ends and
    // finite for every u (the curve is held at its ends outside 0..1).
    if (!(u > 0.0)) return m_vecKeys[static_cast<size_t>(first)]->Channel(channel);
    if (u >= 1.0) return m_vecKeys[static_cast<size_t>(first) + degree]->Channel(channel);
    struct Point {
        double x, y, z;
    };
    std::vector<Point> points(static_cast<size_t>(degree) + 1);
    for (int i = 0; i <= degree; ++i) {
        const CVector3& v = m_vecKeys[static_cast<size_t>(first) + i]->Channel(channel);
        points[static_cast<size_t>(i)] = {v.x, v.y, v.z};
    }
    // Each pass replaces neighbours by the point between them and leaves one point fewer: 0, 10, 0
    // at u = 0.5 becomes 5, 5 and then 5.
    for (int level = degree; level > 0; --level) {
        for (int i = 0; i < level; ++i) {
            Point& a = points[static_cast<size_t>(i)];
            const Point& b = points[static_cast<size_t>(i) + 1];
            // Overwriting in place works because i rises: the point at i + 1 still holds the value
            // from the previous pass.
            a = {a.x + (b.x - a.x) * u, a.y + (b.y - a.y) * u, a.z + (b.z - a.z) * u};
        }
    }
    return {static_cast<float>(points[0].x), static_cast<float>(points[0].y), static_cast<float>(points[0].z)};
}

void CEventKeyList::UpdateObjByXformData(plat::scene::Node*, float t, int previousFrame) {
    // The node argument is ignored; the track moves its own target, and without one no events fire
    // either.
    plat::scene::Node* target = m_pTargetNode;
    if (!target) return;
    CEventKey sample;
    // When sampling fails, as past the last key, the node keeps its pose, but the events below are
    // still checked.
    if (GetXformData(sample, t)) {
        target->setPosition3D({sample.vPos.x, sample.vPos.y, sample.vPos.z});
        target->setRotation3D({sample.vRot.x, sample.vRot.y, sample.vRot.z});
        target->setScaleX(sample.vScale.x);
        target->setScaleY(sample.vScale.y);
        target->setScaleZ(sample.vScale.z);
        target->setOpacity(static_cast<uint8_t>(sample.nOpacity & 0xFF));
    }

    // Every key whose frame lies in (previousFrame, t] fires once, in frame order; of the keys at one
    // frame the first in the list, the one sampling finds there. Taken from the keys rather than by
    // walking the frames, so that a jump of the clock costs no more than the keys.
    if (!(t >= 0.0f)) return; // before the start, and a time that is not a number
    std::map<int, CEventKey*> reached;
    for (auto& key : m_vecKeys) {
        const int frame = key->nFrame;
        // With previousFrame 10 and t = 20.5, keys at 15 and 20 fire, while those at 10 and 21 do
        // not. A key at frame 0 needs a previousFrame below 0.
        if (frame < 0 || frame <= previousFrame || static_cast<float>(frame) > t) continue;
        // emplace does not replace an existing entry, which keeps the first key of a frame, and
        // the map sorts by frame.
        reached.emplace(frame, key.get());
    }
    for (auto& [frame, key] : reached) FireEvents(*key);
}

void CEventKeyList::FireEvents(const CEventKey& key) {
    if (!key.strSoundName.empty())
        if (CSoundPlayer* player = CSoundPlayer::GetInstance()) player->PlayWithFileName(key.strSoundName, 1.0f, false);
    if (!key.strCallbackName.empty()) ParsingCommand(key.strCallbackName);
    if (key.shake)
        if (CEarthQuake* quake = CEarthQuake::GetInstance())
            quake->Play(TruncInt(key.shake->fAmplitude), TruncInt(key.shake->fSpeed), key.shake->fDuration,
                        key.shake->nType, false);
    // These two run for every fired key, whatever its values, so a type that should change nothing
    // must be handled inside them.
    SetGameCameraFocusNode(key.eCameraFocus, m_pTargetNode);
    SetPCMoveType(key.ePCMoveType, m_pTargetNode);
}

void CEventKeyList::SetPCMoveType(int type, plat::scene::Node*) {
    // Types without a case leave the mover and auto-hunt untouched.
    switch (type) {
    case EVENTSCENEKEY::PCMOVE_STOP: WorldView().StopActiveMover(); break;
    case EVENTSCENEKEY::PCMOVE_AUTOHUNT_ON:
    case EVENTSCENEKEY::PCMOVE_AUTOHUNT_OFF: WorldView().SetAutoHunt(type == EVENTSCENEKEY::PCMOVE_AUTOHUNT_ON); break;
    default: break;
    }
}
