#include <algorithm>
#include <cmath>

#include "platform/spine/skeleton_data.h"

// Playing an animation's timelines onto a pose.
namespace plat::spine {
namespace {

// Where a timeline stands at a time: its last key at or before it (-1: before the first) and the
// share of the time from that key to the next (before the key's curve).
struct Place {
    int key;
    float share;
};

// The place among `n` key times (timeOf(j) the j-th, by time). A short list (the usual case) is
// walked, a long one searched by halving.
template <class TimeOf> Place placeAt(size_t n, float time, TimeOf timeOf) {
    constexpr size_t kWalked = 8;
    size_t after = 0; // keys at or before the time
    if (n <= kWalked) {
        while (after < n && timeOf(after) <= time) ++after;
    } else {
        size_t lo = 0, hi = n;
        while (lo < hi) {
            const size_t mid = lo + (hi - lo) / 2;
            if (time < timeOf(mid))
                hi = mid;
            else
                lo = mid + 1;
        }
        after = lo;
    }
    Place place{static_cast<int>(after) - 1, 0.0f};
    if (after > 0 && after < n) {
        const float from = timeOf(after - 1), span = timeOf(after) - from;
        place.share = span > 0 ? std::clamp((time - from) / span, 0.0f, 1.0f) : 1.0f;
    }
    return place;
}

float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

} // namespace

float Curve::at(float t) const {
    switch (kind) {
    case Kind::Linear: return t;
    case Kind::Stepped: return t >= 1 ? 1.0f : 0.0f;
    case Kind::Bezier: break;
    }
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // x(u) of the curve grows with u for control points inside the unit square's width: the u whose
    // x is t is solved by Newton's steps from u = t (three or so reach a millionth); where they do
    // not (a flat stretch of x), by halving.
    const float x1 = std::clamp(cx1, 0.0f, 1.0f), x2 = std::clamp(cx2, 0.0f, 1.0f);
    // x(u) = ((ax u + bx) u + cx) u, and the same for y.
    const float cx = 3 * x1, bx = 3 * (x2 - x1) - cx, ax = 1 - cx - bx;
    const float cy = 3 * cy1, by = 3 * (cy2 - cy1) - cy, ay = 1 - cy - by;
    auto x = [&](float u) { return ((ax * u + bx) * u + cx) * u; };
    constexpr float kClose = 1e-6f;
    float u = t;
    for (int i = 0; i < 8; ++i) {
        const float miss = x(u) - t;
        const float slope = (3 * ax * u + 2 * bx) * u + cx;
        if (std::fabs(miss) <= kClose || !(slope > kClose)) break;
        u = std::clamp(u - miss / slope, 0.0f, 1.0f);
    }
    if (std::fabs(x(u) - t) > kClose) {
        float lo = 0, hi = 1;
        for (int i = 0; i < 24; ++i) {
            u = (lo + hi) / 2;
            if (x(u) < t)
                lo = u;
            else
                hi = u;
        }
        u = (lo + hi) / 2;
    }
    return ((ay * u + by) * u + cy) * u;
}

void Animation::shareKeyTimes() {
    std::vector<float> times;
    auto share = [&](auto& timeline) {
        times.clear();
        for (const auto& k : timeline.keys) times.push_back(k.time);
        auto found = std::find(m_keyTimes.begin(), m_keyTimes.end(), times);
        if (found == m_keyTimes.end()) found = m_keyTimes.insert(m_keyTimes.end(), times);
        timeline.times = static_cast<int>(found - m_keyTimes.begin());
    };
    for (BoneTimeline& t : m_bones) share(t);
    for (SlotColorTimeline& t : m_colors) share(t);
    for (SlotAttachmentTimeline& t : m_attachments) share(t);
}

void Animation::apply(const SkeletonData& data, SkeletonPose& pose, float time, float alpha, unsigned parts) const {
    // The place of each list of shared key times, found once (the first lists here, the rest when a
    // timeline asks).
    constexpr size_t kKept = 32;
    Place kept[kKept];
    const size_t keptLists = std::min(m_keyTimes.size(), kKept);
    for (size_t g = 0; g < keptLists; ++g) {
        const std::vector<float>& times = m_keyTimes[g];
        kept[g] = placeAt(times.size(), time, [&](size_t j) { return times[j]; });
    }
    auto placeOf = [&](const auto& timeline) {
        const size_t g = static_cast<size_t>(timeline.times);
        if (g < keptLists) return kept[g];
        if (g < m_keyTimes.size()) {
            const std::vector<float>& times = m_keyTimes[g];
            return placeAt(times.size(), time, [&](size_t j) { return times[j]; });
        }
        return placeAt(timeline.keys.size(), time, [&](size_t j) { return timeline.keys[j].time; });
    };

    const BoneData* setup = data.bones().data();
    const size_t poseBones = std::min(pose.bones.size(), data.bones().size());
    if (parts & kBones)
        for (const BoneTimeline& timeline : m_bones) {
            const size_t at = static_cast<size_t>(timeline.bone);
            const Place place = placeOf(timeline);
            if (place.key < 0 || at >= poseBones) continue;
            // After the last key its value holds: the "next" key is itself, at a share of 0.
            const size_t i = static_cast<size_t>(place.key);
            const BoneKey& k = timeline.keys[i];
            const BoneKey& n = timeline.keys[i + 1 < timeline.keys.size() ? i + 1 : i];
            const float p = k.curve.at(place.share);
            const BoneData& s = setup[at];
            BonePose& bone = pose.bones[at];
            switch (timeline.type) {
            case BoneTimeline::Type::Rotate:
                bone.rotation += shortTurn(s.rotation + k.a + shortTurn(n.a - k.a) * p - bone.rotation) * alpha;
                break;
            case BoneTimeline::Type::Translate:
                bone.x = lerp(bone.x, s.x + lerp(k.a, n.a, p), alpha);
                bone.y = lerp(bone.y, s.y + lerp(k.b, n.b, p), alpha);
                break;
            case BoneTimeline::Type::Scale:
                bone.scaleX = lerp(bone.scaleX, s.scaleX * lerp(k.a, n.a, p), alpha);
                bone.scaleY = lerp(bone.scaleY, s.scaleY * lerp(k.b, n.b, p), alpha);
                break;
            case BoneTimeline::Type::Shear:
                bone.shearX = lerp(bone.shearX, s.shearX + lerp(k.a, n.a, p), alpha);
                bone.shearY = lerp(bone.shearY, s.shearY + lerp(k.b, n.b, p), alpha);
                break;
            }
        }
    if (parts & kColors)
        for (const SlotColorTimeline& timeline : m_colors) {
            const Place place = placeOf(timeline);
            if (place.key < 0 || static_cast<size_t>(timeline.slot) >= pose.colors.size()) continue;
            const ColorKey& k = timeline.keys[static_cast<size_t>(place.key)];
            core::Color4F c = k.color;
            if (static_cast<size_t>(place.key) + 1 < timeline.keys.size()) {
                const core::Color4F& n = timeline.keys[static_cast<size_t>(place.key) + 1].color;
                const float p = k.curve.at(place.share);
                c = core::Color4F(lerp(c.r, n.r, p), lerp(c.g, n.g, p), lerp(c.b, n.b, p), lerp(c.a, n.a, p));
            }
            core::Color4F& to = pose.colors[static_cast<size_t>(timeline.slot)];
            to = core::Color4F(lerp(to.r, c.r, alpha), lerp(to.g, c.g, alpha), lerp(to.b, c.b, alpha),
                               lerp(to.a, c.a, alpha));
        }
    if (parts & kAttachments)
        for (const SlotAttachmentTimeline& timeline : m_attachments) {
            const Place place = placeOf(timeline);
            if (place.key < 0 || static_cast<size_t>(timeline.slot) >= pose.attachments.size()) continue;
            std::string& shown = pose.attachments[static_cast<size_t>(timeline.slot)];
            const std::string& name = timeline.keys[static_cast<size_t>(place.key)].name;
            if (shown != name) shown = name;
        }
    if ((parts & kDrawOrder) && !m_drawOrder.empty()) {
        const int i = placeAt(m_drawOrder.size(), time, [&](size_t j) { return m_drawOrder[j].time; }).key;
        const std::vector<int>* order = i >= 0 ? &m_drawOrder[static_cast<size_t>(i)].order : nullptr;
        if (order && order->size() == pose.drawOrder.size()) {
            pose.drawOrder = *order;
        } else {
            for (size_t s = 0; s < pose.drawOrder.size(); ++s) pose.drawOrder[s] = static_cast<int>(s);
        }
    }
}

} // namespace plat::spine
