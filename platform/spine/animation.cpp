#include <algorithm>
#include <cmath>

#include "platform/spine/skeleton_data.h"

// Playing an animation's timelines onto a pose.
namespace plat::spine {
namespace {

// The part of a turn from a to b the short way round, in -180..180.
float shortTurn(float degrees) {
    return degrees - 360.0f * std::round(degrees / 360.0f);
}

// The index of the last key at or before `time`; -1 before the first.
template <class Key> int keyAt(const std::vector<Key>& keys, float time) {
    auto after = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    return static_cast<int>(after - keys.begin()) - 1;
}

// The share of the way from key i to key i + 1 at `time`, through key i's curve.
template <class Key> float shareAt(const std::vector<Key>& keys, int i, float time) {
    const Key& a = keys[static_cast<size_t>(i)];
    const Key& b = keys[static_cast<size_t>(i) + 1];
    const float span = b.time - a.time;
    const float t = span > 0 ? std::clamp((time - a.time) / span, 0.0f, 1.0f) : 1.0f;
    return a.curve.at(t);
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
    // x(u) of the curve grows with u for control points inside the unit square's width: find the u
    // whose x is t by halving, then take its y.
    auto cubic = [](float p1, float p2, float u) {
        const float v = 1 - u;
        return 3 * v * v * u * p1 + 3 * v * u * u * p2 + u * u * u;
    };
    const float x1 = std::clamp(cx1, 0.0f, 1.0f), x2 = std::clamp(cx2, 0.0f, 1.0f);
    float lo = 0, hi = 1, u = t;
    for (int i = 0; i < 20; ++i) {
        u = (lo + hi) / 2;
        if (cubic(x1, x2, u) < t)
            lo = u;
        else
            hi = u;
    }
    return cubic(cy1, cy2, (lo + hi) / 2);
}

void Animation::apply(const SkeletonData& data, SkeletonPose& pose, float time, float alpha, unsigned parts) const {
    const auto& setup = data.bones();
    if (parts & kBones)
        for (const BoneTimeline& timeline : m_bones) {
            const int i = keyAt(timeline.keys, time);
            if (i < 0 || static_cast<size_t>(timeline.bone) >= pose.bones.size()) continue;
            const BoneKey& k = timeline.keys[static_cast<size_t>(i)];
            float a = k.a, b = k.b;
            if (static_cast<size_t>(i) + 1 < timeline.keys.size()) {
                const BoneKey& n = timeline.keys[static_cast<size_t>(i) + 1];
                const float p = shareAt(timeline.keys, i, time);
                a = timeline.type == BoneTimeline::Type::Rotate ? k.a + shortTurn(n.a - k.a) * p : lerp(k.a, n.a, p);
                b = lerp(k.b, n.b, p);
            }
            const BoneData& s = setup[static_cast<size_t>(timeline.bone)];
            BonePose& bone = pose.bones[static_cast<size_t>(timeline.bone)];
            switch (timeline.type) {
            case BoneTimeline::Type::Rotate: bone.rotation += shortTurn(s.rotation + a - bone.rotation) * alpha; break;
            case BoneTimeline::Type::Translate:
                bone.x = lerp(bone.x, s.x + a, alpha);
                bone.y = lerp(bone.y, s.y + b, alpha);
                break;
            case BoneTimeline::Type::Scale:
                bone.scaleX = lerp(bone.scaleX, s.scaleX * a, alpha);
                bone.scaleY = lerp(bone.scaleY, s.scaleY * b, alpha);
                break;
            case BoneTimeline::Type::Shear:
                bone.shearX = lerp(bone.shearX, s.shearX + a, alpha);
                bone.shearY = lerp(bone.shearY, s.shearY + b, alpha);
                break;
            }
        }
    if (parts & kColors)
        for (const SlotColorTimeline& timeline : m_colors) {
            const int i = keyAt(timeline.keys, time);
            if (i < 0 || static_cast<size_t>(timeline.slot) >= pose.colors.size()) continue;
            core::Color4F c = timeline.keys[static_cast<size_t>(i)].color;
            if (static_cast<size_t>(i) + 1 < timeline.keys.size()) {
                const core::Color4F& n = timeline.keys[static_cast<size_t>(i) + 1].color;
                const float p = shareAt(timeline.keys, i, time);
                c = core::Color4F(lerp(c.r, n.r, p), lerp(c.g, n.g, p), lerp(c.b, n.b, p), lerp(c.a, n.a, p));
            }
            core::Color4F& to = pose.colors[static_cast<size_t>(timeline.slot)];
            to = core::Color4F(lerp(to.r, c.r, alpha), lerp(to.g, c.g, alpha), lerp(to.b, c.b, alpha),
                               lerp(to.a, c.a, alpha));
        }
    if (parts & kAttachments)
        for (const SlotAttachmentTimeline& timeline : m_attachments) {
            const int i = keyAt(timeline.keys, time);
            if (i < 0 || static_cast<size_t>(timeline.slot) >= pose.attachments.size()) continue;
            std::string& shown = pose.attachments[static_cast<size_t>(timeline.slot)];
            const std::string& name = timeline.keys[static_cast<size_t>(i)].name;
            if (shown != name) shown = name;
        }
    if ((parts & kDrawOrder) && !m_drawOrder.empty()) {
        const int i = keyAt(m_drawOrder, time);
        const std::vector<int>* order = i >= 0 ? &m_drawOrder[static_cast<size_t>(i)].order : nullptr;
        if (order && order->size() == pose.drawOrder.size()) {
            pose.drawOrder = *order;
        } else {
            for (size_t s = 0; s < pose.drawOrder.size(); ++s) pose.drawOrder[s] = static_cast<int>(s);
        }
    }
}

} // namespace plat::spine
