/*
 * Builds and combines the column-major 4 x 4 transforms for 3D content, with the few vector
 * operations they need. Each builder starts from the identity that a default Mat4 holds and writes
 * only the entries that differ, so whatever it leaves alone is deliberate. Products apply the
 * right-hand matrix first, so a projection goes to the left of a view, and a view to the left of a
 * model transform. Degenerate projections and matrices without an inverse yield the identity
 * instead of infinities.
 */
#include "platform/scene/mat4.h"

#include <cmath>

namespace plat::scene {

float length(const Vec3& v) {
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

// A zero vector has no direction and comes back unchanged, so callers cannot count on unit length
// for every input.
Vec3 normalize(const Vec3& v) {
    const float n = length(v);
    return n > 0 ? v * (1.0f / n) : v;
}

// The order matters: x cross y gives +z, and swapping the arguments flips the sign. lookAt relies
// on this for its axes.
Vec3 cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float dot(const Vec3& a, const Vec3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// (a, b) is the image of the x axis and (c, d) that of the y axis, so they fill the first two
// columns; z passes through unchanged.
Mat4 Mat4::fromAffine(const AffineTransform& t) {
    Mat4 r;
    r.m[0] = t.a, r.m[1] = t.b, r.m[4] = t.c, r.m[5] = t.d, r.m[12] = t.tx, r.m[13] = t.ty;
    return r;
}

Mat4 Mat4::translation(const Vec3& t) {
    Mat4 r;
    r.m[12] = t.x, r.m[13] = t.y, r.m[14] = t.z;
    return r;
}

Mat4 Mat4::scaling(const Vec3& s) {
    Mat4 r;
    r.m[0] = s.x, r.m[5] = s.y, r.m[10] = s.z;
    return r;
}

// Turns y towards z: a quarter turn takes (0, 1, 0) to (0, 0, 1).
Mat4 Mat4::rotationX(float radians) {
    Mat4 r;
    const float c = std::cos(radians), s = std::sin(radians);
    r.m[5] = c, r.m[6] = s, r.m[9] = -s, r.m[10] = c;
    return r;
}

// The sines have the opposite signs to the other two rotations because this one turns z towards x:
// a quarter turn takes (0, 0, 1) to (1, 0, 0).
Mat4 Mat4::rotationY(float radians) {
    Mat4 r;
    const float c = std::cos(radians), s = std::sin(radians);
    r.m[0] = c, r.m[2] = -s, r.m[8] = s, r.m[10] = c;
    return r;
}

Mat4 Mat4::rotationZ(float radians) {
    Mat4 r;
    const float c = std::cos(radians), s = std::sin(radians);
    r.m[0] = c, r.m[1] = s, r.m[4] = -s, r.m[5] = c;
    return r;
}

// Dividing by 360 converts to radians and halves the angle in one step, so 90 degrees gives f = 1.
// With near 1 and far 3, m[10] is -2 and m[14] is -3: z = -1 projects to -1 and z = -3 to 1.
Mat4 Mat4::perspective(float fovDegrees, float aspect, float nearPlane, float farPlane) {
    Mat4 r;
    const float f = 1.0f / std::tan(fovDegrees * 3.14159265358979f / 360.0f);
    const float depth = nearPlane - farPlane;
    // A zero angle makes f infinite, and it is caught here with a zero aspect and equal planes.
    if (!(aspect != 0) || depth == 0 || !std::isfinite(f)) return r;
    r.m[0] = f / aspect;
    r.m[5] = f;
    r.m[10] = (farPlane + nearPlane) / depth;
    // Makes w equal to -z, the distance in front of the eye, which project then divides by. The
    // identity's 1 in m[15] has to be cleared too, or w would be 1 - z.
    r.m[11] = -1;
    r.m[14] = 2 * farPlane * nearPlane / depth;
    r.m[15] = 0;
    return r;
}

Mat4 Mat4::orthographic(float left, float right, float bottom, float top, float nearPlane, float farPlane) {
    Mat4 r;
    if (right == left || top == bottom || farPlane == nearPlane) return r;
    r.m[0] = 2 / (right - left);
    r.m[5] = 2 / (top - bottom);
    r.m[10] = -2 / (farPlane - nearPlane);
    r.m[12] = -(right + left) / (right - left);
    r.m[13] = -(top + bottom) / (top - bottom);
    r.m[14] = -(farPlane + nearPlane) / (farPlane - nearPlane);
    return r;
}

// The axes go in as rows, since the inverse of a rotation is its transpose, and the dot products
// then move the eye to the origin. From (0, 0, 5) looking at the origin, the target lands at (0,
// 0, -5). `up` need not be at right angles to the view, but it must not be parallel to it, nor may
// eye equal target: the cross product would be zero and leave no right axis.
Mat4 Mat4::lookAt(const Vec3& eye, const Vec3& target, const Vec3& up) {
    const Vec3 back = normalize(eye - target); // the eye looks down its -z
    const Vec3 right = normalize(cross(up, back));
    // Both inputs are perpendicular unit vectors, so this needs no normalizing.
    const Vec3 upright = cross(back, right);
    Mat4 r;
    r.m[0] = right.x, r.m[4] = right.y, r.m[8] = right.z;
    r.m[1] = upright.x, r.m[5] = upright.y, r.m[9] = upright.z;
    r.m[2] = back.x, r.m[6] = back.y, r.m[10] = back.z;
    r.m[12] = -dot(right, eye), r.m[13] = -dot(upright, eye), r.m[14] = -dot(back, eye);
    return r;
}

// Row of this matrix times column of `inner`. The sum goes to a separate result, so a = a * b is
// fine.
Mat4 Mat4::operator*(const Mat4& inner) const {
    Mat4 r;
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += m[k * 4 + row] * inner.m[col * 4 + k];
            r.m[col * 4 + row] = sum;
        }
    return r;
}

// Exact comparison without tolerance: a matrix that has picked up rounding error does not count as
// the identity.
bool Mat4::operator==(const Mat4& o) const {
    for (int i = 0; i < 16; ++i)
        if (m[i] != o.m[i]) return false;
    return true;
}

Mat4 Mat4::inverse() const {
    // Cofactors (the adjugate), then divided by the determinant.
    const float* a = m;
    // Filled already transposed, so the entries go straight to the result once divided.
    float inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] -
              a[8] * a[2] * a[5];
    // Expands along the first column, reusing the cofactors at 0, 4, 8 and 12.
    const float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    // A caller that must tell failure from a true identity has to check the matrix itself
    // beforehand.
    if (det == 0 || !std::isfinite(det)) return {};
    Mat4 r;
    for (int i = 0; i < 16; ++i) r.m[i] = inv[i] / det;
    return r;
}

// Leaves out the bottom row, which is right while that row is (0, 0, 0, 1); a perspective matrix
// needs project.
Vec3 Mat4::transformPoint(const Vec3& p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

// For directions and offsets: the translation column is skipped.
Vec3 Mat4::transformVector(const Vec3& v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

Vec3 Mat4::project(const Vec3& p) const {
    const Vec3 q = transformPoint(p);
    const float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
    // A point with w = 0 has no finite image and is returned undivided.
    return w != 0 ? q * (1.0f / w) : q;
}

} // namespace plat::scene
