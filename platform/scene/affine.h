#pragma once
#include <cmath>

#include "platform/core/geometry.h"

// The 2-D affine transform of the scene graph and a 3-D point for the few nodes that carry a depth.
// A point (x, y) maps to (a x + c y + tx, b x + d y + ty).
namespace plat::scene {

struct Vec3 {
    float x = 0, y = 0, z = 0;
    Vec3() = default;
    Vec3(float ax, float ay, float az) : x(ax), y(ay), z(az) {}
    Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    bool operator==(const Vec3& o) const { return x == o.x && y == o.y && z == o.z; }
};

struct AffineTransform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static AffineTransform identity() { return {}; }
    static AffineTransform make(float a, float b, float c, float d, float tx, float ty) {
        AffineTransform t;
        t.a = a, t.b = b, t.c = c, t.d = d, t.tx = tx, t.ty = ty;
        return t;
    }
    core::Vec2 apply(const core::Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // This transform applied after `inner` (result(p) = this(inner(p))).
    AffineTransform operator*(const AffineTransform& inner) const {
        return make(a * inner.a + c * inner.b, b * inner.a + d * inner.b, a * inner.c + c * inner.d,
                    b * inner.c + d * inner.d, a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty);
    }
    AffineTransform inverse() const {
        float det = a * d - b * c;
        if (det == 0) return identity();
        float k = 1.0f / det;
        return make(d * k, -b * k, -c * k, a * k, (c * ty - d * tx) * k, (b * tx - a * ty) * k);
    }
    // The axis-aligned box around the transformed rectangle.
    core::Rect applyToRect(const core::Rect& r) const {
        core::Vec2 p[4] = {apply({r.getMinX(), r.getMinY()}), apply({r.getMaxX(), r.getMinY()}),
                           apply({r.getMinX(), r.getMaxY()}), apply({r.getMaxX(), r.getMaxY()})};
        float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
        for (const auto& q : p) {
            minX = std::fmin(minX, q.x), maxX = std::fmax(maxX, q.x);
            minY = std::fmin(minY, q.y), maxY = std::fmax(maxY, q.y);
        }
        return {minX, minY, maxX - minX, maxY - minY};
    }
};

} // namespace plat::scene
