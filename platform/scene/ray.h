#pragma once
#include "platform/scene/mat4.h"

// Boxes and rays of 3D picking: a finger's point unprojected through a camera becomes a ray from the
// near plane towards the far one, and the ray is tested against a model's box, axis-aligned in the
// world or in the model's own space under its transform.
namespace plat::scene {

struct AABB {
    Vec3 min, max;
    AABB() = default;
    AABB(const Vec3& low, const Vec3& high) : min(low), max(high) {}
    bool isEmpty() const { return min.x > max.x || min.y > max.y || min.z > max.z; }
    // The box of this box's eight corners through the transform (it holds the turned box).
    AABB transformed(const Mat4& transform) const;
    // The smallest box holding both (an empty box adds nothing).
    void merge(const AABB& other);
    static AABB empty() { return {Vec3(1, 1, 1), Vec3(-1, -1, -1)}; }
};

struct Ray {
    Vec3 origin;
    Vec3 direction; // unit length

    Ray() = default;
    // The direction is made unit length; a zero direction hits nothing.
    Ray(const Vec3& from, const Vec3& towards);

    // Whether the ray meets the box at or ahead of its origin; `distance` (when given) is how far along
    // it the ray enters the box (0 when it starts inside).
    bool intersects(const AABB& box, float* distance = nullptr) const;
    // The same for a box in a model's own space, the model drawn with `modelToWorld`: the ray is taken
    // into that space, so a turned box is met where it really stands; the distance is the world one.
    bool intersects(const AABB& localBox, const Mat4& modelToWorld, float* distance = nullptr) const;
};

} // namespace plat::scene
