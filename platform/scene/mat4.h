#pragma once
#include "platform/scene/affine.h"

// The 4 x 4 transform of 3D content (cameras, meshes, 3D sprites), stored column-major as GL takes it:
// m[0..3] is the first column, m[12], m[13], m[14] the translation. A point p maps to M p with p a
// column (x, y, z, 1).
namespace plat::scene {

struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 identity() { return {}; }
    // The 2D transform in the plane z = 0.
    static Mat4 fromAffine(const AffineTransform& t);
    static Mat4 translation(const Vec3& t);
    static Mat4 scaling(const Vec3& s);
    // Counter-clockwise about the axis seen from its positive end, radians.
    static Mat4 rotationX(float radians);
    static Mat4 rotationY(float radians);
    static Mat4 rotationZ(float radians);
    // GL's perspective: field of view (vertical, degrees), width over height, near and far planes.
    static Mat4 perspective(float fovDegrees, float aspect, float nearPlane, float farPlane);
    static Mat4 orthographic(float left, float right, float bottom, float top, float nearPlane, float farPlane);
    // The view of an eye at `eye` looking at `target` with `up` upwards (world to eye space).
    static Mat4 lookAt(const Vec3& eye, const Vec3& target, const Vec3& up);

    // This transform applied after `inner`.
    Mat4 operator*(const Mat4& inner) const;
    bool operator==(const Mat4& o) const;
    // The identity when the matrix cannot be inverted.
    Mat4 inverse() const;
    Vec3 transformPoint(const Vec3& p) const;
    Vec3 transformVector(const Vec3& v) const;
    // The point through the full matrix, divided by w (clip space to normalised device space).
    Vec3 project(const Vec3& p) const;
    Vec3 getTranslation() const { return {m[12], m[13], m[14]}; }
    bool isIdentity() const { return *this == Mat4(); }
};

float length(const Vec3& v);
Vec3 normalize(const Vec3& v);
Vec3 cross(const Vec3& a, const Vec3& b);
float dot(const Vec3& a, const Vec3& b);

} // namespace plat::scene
