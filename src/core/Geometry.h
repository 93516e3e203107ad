#pragma once
#include <cmath>
#include <cstdint>
#include <type_traits>

// The small integer and float value types that archives, windows and world objects pass around.
// Plain values: their bytes are what the archive writes (4-byte signed fields, no padding). Where they
// mix ints and floats the float is truncated toward zero, and the right and bottom edges of a rectangle
// lie outside it; many rules of the world (cells, areas, picking) depend on exactly that.

struct tagPOINTI {
    int x;
    int y;
};

struct tagSIZEI {
    int cx;
    int cy;
};

struct tagRECTI {
    int left;
    int top;
    int right;
    int bottom;
};

struct tagRECTF {
    float left;
    float top;
    float right;
    float bottom;
};

struct CVector2;
struct CVector3;

// An integer world point: x and z span the ground, y is the height.
struct CPoint3 {
    int x = 0, y = 0, z = 0;

    CPoint3() = default;
    CPoint3(int ax, int ay, int az) : x(ax), y(ay), z(az) {}
    explicit CPoint3(const CVector3& v);
    void Offset(int dx, int dy, int dz) { x += dx, y += dy, z += dz; }
    bool operator==(const CPoint3& o) const { return x == o.x && y == o.y && z == o.z; }
    CPoint3& operator+=(const CPoint3& o) {
        x += o.x, y += o.y, z += o.z;
        return *this;
    }
};

class CPoint2 : public tagPOINTI {
public:
    CPoint2() : tagPOINTI{0, 0} {}
    CPoint2(int ax, int ay) : tagPOINTI{ax, ay} {}
    explicit CPoint2(const CVector2& v);
    explicit CPoint2(const CVector3& v); // x and y of the vector; z is not used
    // A packed 32-bit point: x the low 16 bits, y the high 16 bits.
    explicit CPoint2(uint32_t packed) : tagPOINTI{static_cast<int>(packed & 0xFFFF), static_cast<int>(packed >> 16)} {}
    void SetPoint(int ax, int ay) { x = ax, y = ay; }
    void Offset(int dx, int dy) { x += dx, y += dy; }
    bool operator==(const CPoint2& o) const { return x == o.x && y == o.y; }
    CPoint2& operator-=(const CPoint2& o) {
        x -= o.x, y -= o.y;
        return *this;
    }
};

struct CVector2 {
    float x = 0, y = 0;

    CVector2() = default;
    CVector2(float ax, float ay) : x(ax), y(ay) {}
    explicit CVector2(float both) : x(both), y(both) {}
    explicit CVector2(const CPoint2& p) : x(static_cast<float>(p.x)), y(static_cast<float>(p.y)) {}
    explicit CVector2(const CVector3& v); // x and y of the vector; z is not used
    CVector2 operator-(const CVector2& o) const { return {x - o.x, y - o.y}; }
    CVector2& operator-=(const CVector2& o) {
        x -= o.x, y -= o.y;
        return *this;
    }
};

struct CVector3 {
    float x = 0, y = 0, z = 0;

    CVector3() = default;
    explicit CVector3(float v) : x(v), y(v), z(v) {}
    CVector3(float ax, float ay, float az) : x(ax), y(ay), z(az) {}
    explicit CVector3(const CVector2& v) : x(v.x), y(v.y), z(0) {}
    explicit CVector3(const CPoint3& p)
        : x(static_cast<float>(p.x)), y(static_cast<float>(p.y)), z(static_cast<float>(p.z)) {}
    // A copy of the pointed vector; a null pointer gives (0, 0, 0).
    explicit CVector3(const CVector3* v) : x(v ? v->x : 0), y(v ? v->y : 0), z(v ? v->z : 0) {}
    // Exact float equality, no tolerance.
    bool operator==(const CVector3& o) const { return x == o.x && y == o.y && z == o.z; }
    CVector3 operator-(const CVector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    CVector3 operator+(const CVector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    CVector3& operator-=(const CVector3& o) {
        x -= o.x, y -= o.y, z -= o.z;
        return *this;
    }
    CVector3& operator+=(const CVector3& o) {
        x += o.x, y += o.y, z += o.z;
        return *this;
    }
    // Per component (neither a dot nor a cross product).
    CVector3& operator*=(const CVector3& o) {
        x *= o.x, y *= o.y, z *= o.z;
        return *this;
    }
    void SetVector(const CVector3& o) { *this = o; }
    void SetVector(float ax, float ay, float az) { x = ax, y = ay, z = az; }
    bool operator!=(const CVector3& o) const { return !(*this == o); }
    void Empty() { x = y = z = 0; }
    bool IsEmpty() const { return x == 0 && y == 0 && z == 0; }
    void Offset(float dx, float dy, float dz) { x += dx, y += dy, z += dz; }
    float Distance() const { return std::sqrt(x * x + y * y + z * z); }
    // To the length; a squared length of exactly 1 is left as it is, whatever the length asked.
    void Normalize(float length) {
        const float s = x * x + y * y + z * z;
        if (s == 1.0f) return;
        const float l = std::sqrt(s);
        x /= l, y /= l, z /= l;
        if (length != 1.0f) x *= length, y *= length, z *= length;
    }
};

inline float GetDistanceWithPoint(const CVector3& a, const CVector3& b) {
    return (a - b).Distance();
}
inline float GetDistanceWithPoint(const CVector2& a, const CVector2& b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}
// A coordinate as the protocol's 16-bit word: its whole part, a negative one wrapped (-1 is 0xFFFF), as
// the server reads it. Through a wide integer: a float turned straight into an unsigned type is
// undefined when negative.
inline unsigned short CoordWord(float v) {
    if (!(v > -2147483648.0f && v < 2147483648.0f)) return 0;
    return static_cast<unsigned short>(static_cast<long long>(v) & 0xFFFF);
}
// Arrived: x and z each strictly within 100 of the goal; the height plays no part.
inline bool CheckArrive(const CVector3& goal, const CVector3& pos) {
    return pos.x > goal.x - 100 && pos.x < goal.x + 100 && pos.z > goal.z - 100 && pos.z < goal.z + 100;
}

inline CPoint3::CPoint3(const CVector3& v)
    : x(static_cast<int>(v.x)), y(static_cast<int>(v.y)), z(static_cast<int>(v.z)) {}
inline CPoint2::CPoint2(const CVector2& v) : tagPOINTI{static_cast<int>(v.x), static_cast<int>(v.y)} {}
inline CPoint2::CPoint2(const CVector3& v) : tagPOINTI{static_cast<int>(v.x), static_cast<int>(v.y)} {}
inline CVector2::CVector2(const CVector3& v) : x(v.x), y(v.y) {}

template <class Base, class T> class CTSize : public Base {
public:
    CTSize() : Base{0, 0} {}
    CTSize(T w, T h) : Base{w, h} {}
    // A packed 32-bit value: cx the low 16 bits, cy the high 16 bits, each a signed 16-bit number.
    explicit CTSize(unsigned long packed)
        : Base{static_cast<T>(static_cast<short>(packed & 0xFFFF)),
               static_cast<T>(static_cast<short>((packed >> 16) & 0xFFFF))} {}
    bool operator==(const CTSize& o) const { return this->cx == o.cx && this->cy == o.cy; }
};

// A rectangle of left, top, right and bottom edges; a world rectangle's y runs along the world's z.
template <class Base, class T> class CTRect : public Base {
    // The other plain rectangle kind (an int rectangle for a float one, and the other way round).
    template <class R>
    static constexpr bool kOtherKind = (std::is_base_of_v<tagRECTI, R> ||
                                        std::is_base_of_v<tagRECTF, R>)&&!std::is_base_of_v<Base, R>;

public:
    CTRect() : Base{0, 0, 0, 0} {}
    CTRect(T l, T t, T r, T b) : Base{l, t, r, b} {}
    CTRect(const Base& r) : Base(r) {} // NOLINT: a plain rectangle converts
    CTRect(const tagPOINTI& p, const tagSIZEI& s) : Base{p.x, p.y, p.x + s.cx, p.y + s.cy} {}
    // From the other kind: each edge converted (a float edge truncated toward zero).
    template <class R>
    requires kOtherKind<R>
    explicit CTRect(const R& r)
        : Base{static_cast<T>(r.left), static_cast<T>(r.top), static_cast<T>(r.right), static_cast<T>(r.bottom)} {}
    // The same from a pointer; a null one gives the empty rectangle.
    template <class R>
    requires kOtherKind<R>
    explicit CTRect(const R* r) : CTRect() {
        if (r) *this = CTRect(*r);
    }
    T Width() const { return this->right - this->left; }
    T Height() const { return this->bottom - this->top; }
    CPoint2 TopLeft() const { return CPoint2(static_cast<int>(this->left), static_cast<int>(this->top)); }
    CPoint2 BottomRight() const { return CPoint2(static_cast<int>(this->right), static_cast<int>(this->bottom)); }
    void SetRect(T l, T t, T r, T b) { this->left = l, this->top = t, this->right = r, this->bottom = b; }
    void SetRect(const CPoint2& topLeft, const CPoint2& bottomRight) {
        SetRect(static_cast<T>(topLeft.x), static_cast<T>(topLeft.y), static_cast<T>(bottomRight.x),
                static_cast<T>(bottomRight.y));
    }
    // The world's ground: x runs along left and right, z along top and bottom; each truncated.
    void SetRect(const CVector3& a, const CVector3& b) {
        SetRect(static_cast<T>(static_cast<int>(a.x)), static_cast<T>(static_cast<int>(a.z)),
                static_cast<T>(static_cast<int>(b.x)), static_cast<T>(static_cast<int>(b.z)));
    }
    void SetRect(const CVector2& a, const CVector2& b) {
        SetRect(static_cast<T>(static_cast<int>(a.x)), static_cast<T>(static_cast<int>(a.y)),
                static_cast<T>(static_cast<int>(b.x)), static_cast<T>(static_cast<int>(b.y)));
    }
    void SetRectEmpty() { this->left = this->top = this->right = this->bottom = T(); }
    bool IsRectEmpty() const { return this->left == 0 && this->top == 0 && this->right == 0 && this->bottom == 0; }
    bool IsRectNull() const { return IsRectEmpty(); }
    bool EqualRect(const Base& o) const {
        return this->left == o.left && this->top == o.top && this->right == o.right && this->bottom == o.bottom;
    }
    bool operator==(const CTRect& o) const { return EqualRect(o); }

    void OffsetRect(T dx, T dy) { this->left += dx, this->right += dx, this->top += dy, this->bottom += dy; }
    // Each edge plus the vector's x (left, right) or z (top, bottom), summed in float and truncated.
    void OffsetRect(const CVector3& v) {
        this->left = static_cast<T>(static_cast<float>(this->left) + v.x);
        this->right = static_cast<T>(static_cast<float>(this->right) + v.x);
        this->top = static_cast<T>(static_cast<float>(this->top) + v.z);
        this->bottom = static_cast<T>(static_cast<float>(this->bottom) + v.z);
    }
    CTRect operator+(const CPoint3& p) const {
        CTRect moved(*this);
        moved.OffsetRect(static_cast<T>(p.x), static_cast<T>(p.z));
        return moved;
    }
    // The vector is truncated first.
    CTRect operator+(const CVector3& v) const {
        CTRect moved(*this);
        moved.OffsetRect(static_cast<T>(static_cast<int>(v.x)), static_cast<T>(static_cast<int>(v.z)));
        return moved;
    }
    void InflateRect(T a, T b) { this->left -= a, this->top -= b, this->right += a, this->bottom += b; }
    void InflateRect(T a, T b, T c, T d) { this->left -= a, this->top -= b, this->right += c, this->bottom += d; }
    void DeflateRect(T a, T b) { this->left += a, this->top += b, this->right -= a, this->bottom -= b; }
    bool PtInRect(const CPoint3& p) const {
        return this->left <= p.x && p.x < this->right && this->top <= p.z && p.z < this->bottom;
    }
    // The world's ground: x against left and right, z against top and bottom.
    bool PtInRect(const CVector3& v) const {
        return static_cast<float>(this->left) <= v.x && v.x < static_cast<float>(this->right) &&
               static_cast<float>(this->top) <= v.z && v.z < static_cast<float>(this->bottom);
    }
    bool PtInRect(const CPoint2& p) const {
        return this->left <= static_cast<T>(p.x) && static_cast<T>(p.x) < this->right &&
               this->top <= static_cast<T>(p.y) && static_cast<T>(p.y) < this->bottom;
    }
    bool PtInRect(const CVector2& p) const {
        return static_cast<float>(this->left) <= p.x && p.x < static_cast<float>(this->right) &&
               static_cast<float>(this->top) <= p.y && p.y < static_cast<float>(this->bottom);
    }
    // Touching edges and corners intersect.
    bool Intersects(const CTRect& o) const {
        if (o.right < this->left || o.bottom < this->top || this->right < o.left) return false;
        return this->bottom >= o.top;
    }
};

// A rectangle used as a clip area.
template <class Rect, class T> class CClipTRect : public Rect {
public:
    CClipTRect() = default;
    CClipTRect(T l, T t, T r, T b) : Rect(l, t, r, b) {}
    CClipTRect(const tagRECTI& r) : Rect(r) {} // NOLINT: a plain rectangle converts
    CClipTRect(const tagPOINTI& p, const tagSIZEI& s) : Rect(p, s) {}

    // r lies wholly inside, edges included.
    bool RectInRect(const tagRECTI& r) const {
        return r.left >= this->left && r.top >= this->top && r.right <= this->right && r.bottom <= this->bottom;
    }
    // False (r unchanged) when they do not overlap; touching edges do not. Else r is pulled inside.
    bool Clipping(tagRECTI& r) const {
        if (this->left >= r.right || this->top >= r.bottom || r.left >= this->right || r.top >= this->bottom)
            return false;
        if (r.left < this->left) r.left = this->left;
        if (r.top < this->top) r.top = this->top;
        if (r.right > this->right) r.right = this->right;
        if (r.bottom > this->bottom) r.bottom = this->bottom;
        return true;
    }
    // False only when r lies wholly outside; touching edges intersect.
    bool RectIntersectRect(const tagRECTI& r) const {
        return !(r.right < this->left || r.bottom < this->top || r.left > this->right || r.top > this->bottom);
    }
    bool RectIntersectRect(const tagRECTF& r) const {
        return !(r.right < static_cast<float>(this->left) || r.bottom < static_cast<float>(this->top) ||
                 r.left > static_cast<float>(this->right) || r.top > static_cast<float>(this->bottom));
    }
};

using CRectI = CTRect<tagRECTI, int>;
using CRectF = CTRect<tagRECTF, float>;
using CClipRect = CClipTRect<CTRect<tagRECTI, int>, int>;
using CSizeI = CTSize<tagSIZEI, int>;

static_assert(sizeof(CPoint2) == 8 && sizeof(CTSize<tagSIZEI, int>) == 8 && sizeof(CTRect<tagRECTI, int>) == 16,
              "the archive writes these types as their raw bytes");
