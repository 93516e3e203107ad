#pragma once

// The small integer and float value types that archives, windows and world objects pass around.
// Plain aggregates: their bytes are what the archive writes (4-byte signed fields, no padding).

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

class CPoint2 : public tagPOINTI {
public:
    CPoint2() : tagPOINTI{0, 0} {}
    CPoint2(int ax, int ay) : tagPOINTI{ax, ay} {}
    bool operator==(const CPoint2& o) const { return x == o.x && y == o.y; }
};

template <class Base, class T> class CTSize : public Base {
public:
    CTSize() : Base{0, 0} {}
    CTSize(T w, T h) : Base{w, h} {}
    bool operator==(const CTSize& o) const { return this->cx == o.cx && this->cy == o.cy; }
};

template <class Base, class T> class CTRect : public Base {
public:
    CTRect() : Base{0, 0, 0, 0} {}
    CTRect(T l, T t, T r, T b) : Base{l, t, r, b} {}
    T Width() const { return this->right - this->left; }
    T Height() const { return this->bottom - this->top; }
    void SetRect(T l, T t, T r, T b) { this->left = l, this->top = t, this->right = r, this->bottom = b; }
    void SetRectEmpty() { this->left = this->top = this->right = this->bottom = T(); }
    bool IsRectEmpty() const {
        return this->left == 0 && this->top == 0 && this->right == 0 && this->bottom == 0;
    }
    bool operator==(const CTRect& o) const {
        return this->left == o.left && this->top == o.top && this->right == o.right &&
               this->bottom == o.bottom;
    }
};

struct CVector2 {
    float x = 0, y = 0;
};

struct CVector3 {
    float x = 0, y = 0, z = 0;
};

static_assert(sizeof(CPoint2) == 8 && sizeof(CTSize<tagSIZEI, int>) == 8 &&
                  sizeof(CTRect<tagRECTI, int>) == 16,
              "the archive writes these types as their raw bytes");
