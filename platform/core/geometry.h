/*
 * Provides small copyable values for positions, extents, rectangles and colours, which own no
 * resources. A rectangle is built from a point and a size, and derives its edges and its equality
 * from them. Comparisons are exact for each component, with no tolerance for rounding.
 */
#pragma once
#include <cstdint>

// The engine's value types: points, sizes, rectangles and colours.
namespace plat::core {

struct Vec2 {
    float x = 0, y = 0;
    Vec2() = default;
    Vec2(float ax, float ay) : x(ax), y(ay) {}
    Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    Vec2 operator*(float s) const { return {x * s, y * s}; }
    // Floats computed in different ways may differ in the last bit and then compare unequal; a NaN
    // component makes a point unequal even to itself.
    bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
    bool operator!=(const Vec2& o) const { return !(*this == o); }
};

struct Size {
    float width = 0, height = 0;
    Size() = default;
    Size(float w, float h) : width(w), height(h) {}
    bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    bool operator!=(const Size& o) const { return !(*this == o); }
};

struct Rect {
    Vec2 origin;
    Size size;
    Rect() = default;
    // Width and height are kept as given. With a negative width, as in (10, 0, -4, 5), getMaxX is
    // 6 and lies below getMinX, so no point is contained.
    Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    float getMinX() const { return origin.x; }
    float getMaxX() const { return origin.x + size.width; }
    float getMinY() const { return origin.y; }
    float getMaxY() const { return origin.y + size.height; }
    // All four edges count as inside: a rectangle from (0, 0) of size 10 by 10 contains (10, 10).
    // A point on an edge shared by two neighbours is therefore in both, and a rectangle of size
    // zero contains its origin.
    bool containsPoint(const Vec2& p) const {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
};

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    Color3B() = default;
    Color3B(uint8_t ar, uint8_t ag, uint8_t ab) : r(ar), g(ag), b(ab) {}
    bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
};

struct Color4B {
    // The default is opaque white, in line with Color3B.
    uint8_t r = 255, g = 255, b = 255, a = 255;
    Color4B() = default;
    Color4B(uint8_t ar, uint8_t ag, uint8_t ab, uint8_t aa) : r(ar), g(ag), b(ab), a(aa) {}
    bool operator==(const Color4B& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

// A colour of four floats in 0..1 (particle colours, clear colours).
struct Color4F {
    // The default is transparent black, unlike the byte colours, which start white. Values are
    // stored as given, with no clamping to the range.
    float r = 0, g = 0, b = 0, a = 0;
    Color4F() = default;
    Color4F(float ar, float ag, float ab, float aa) : r(ar), g(ag), b(ab), a(aa) {}
    bool operator==(const Color4F& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const Color4F& o) const { return !(*this == o); }
};

} // namespace plat::core
