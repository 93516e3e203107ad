/*
 * Tests rays against axis-aligned boxes with one slab test, which both intersects overloads share.
 * For a box in model space the ray is carried through the inverse transform, so the box stays
 * axis-aligned. Empty boxes are marked by min above max, and that mark is checked before the
 * corners are used.
 */
#include "platform/scene/ray.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace plat::scene {

AABB AABB::transformed(const Mat4& transform) const {
    if (isEmpty()) return *this;
    AABB out = empty();
    // Bits 0, 1 and 2 of the number pick max over min for x, y and z: corner 5 is (max.x, min.y,
    // max.z).
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 p((corner & 1) ? max.x : min.x, (corner & 2) ? max.y : min.y, (corner & 4) ? max.z : min.z);
        out.merge(AABB(transform.transformPoint(p), transform.transformPoint(p)));
    }
    return out;
}

void AABB::merge(const AABB& other) {
    if (other.isEmpty()) return;
    // Without this the empty mark's own numbers would join in: a box from 5 to 6 merged into
    // empty() would start at 1.
    if (isEmpty()) {
        *this = other;
        return;
    }
    min = Vec3(std::min(min.x, other.min.x), std::min(min.y, other.min.y), std::min(min.z, other.min.z));
    max = Vec3(std::max(max.x, other.max.x), std::max(max.y, other.max.y), std::max(max.z, other.max.z));
}

Ray::Ray(const Vec3& from, const Vec3& towards) : origin(from) {
    const float size = length(towards);
    direction = size > 0 ? towards * (1 / size) : Vec3();
}

namespace {

// The slab test: the span of the line's parameter inside every pair of planes.
bool Slabs(const Vec3& origin, const Vec3& direction, const AABB& box, float& enter) {
    if (box.isEmpty() || (direction.x == 0 && direction.y == 0 && direction.z == 0)) return false;
    // Starting low at 0 drops what lies behind the origin: a span of -3 to -1 gives high -1 and
    // fails.
    float low = 0, high = std::numeric_limits<float>::infinity();
    const float o[3] = {origin.x, origin.y, origin.z}, d[3] = {direction.x, direction.y, direction.z};
    const float a[3] = {box.min.x, box.min.y, box.min.z}, b[3] = {box.max.x, box.max.y, box.max.z};
    for (int axis = 0; axis < 3; ++axis) {
        // A line parallel to these planes would divide by zero, so only the origin's place counts.
        if (d[axis] == 0) {
            if (o[axis] < a[axis] || o[axis] > b[axis]) return false;
            continue;
        }
        float t1 = (a[axis] - o[axis]) / d[axis], t2 = (b[axis] - o[axis]) / d[axis];
        if (t1 > t2) std::swap(t1, t2);
        low = std::max(low, t1);
        high = std::min(high, t2);
        if (low > high) return false;
    }
    enter = low;
    return true;
}

} // namespace

bool Ray::intersects(const AABB& box, float* distance) const {
    float enter = 0;
    if (!Slabs(origin, direction, box, enter)) return false;
    if (distance) *distance = enter;
    return true;
}

bool Ray::intersects(const AABB& localBox, const Mat4& modelToWorld, float* distance) const {
    const Mat4 toLocal = modelToWorld.inverse();
    // A model squashed flat has no inside: inverse() answers the identity for it.
    if (toLocal.isIdentity() && !modelToWorld.isIdentity()) return false;
    const Vec3 from = toLocal.transformPoint(origin);
    // Subtracting two carried points cancels the translation but keeps the scale: under a scale of
    // 2 the local step is 0.5, and a face 3 local units away is met at 6.
    const Vec3 ahead = toLocal.transformPoint(origin + direction);
    float enter = 0;
    // The local direction is not normalised: its parameter is the world distance along the ray.
    if (!Slabs(from, ahead - from, localBox, enter)) return false;
    if (distance) *distance = enter;
    return true;
}

} // namespace plat::scene
