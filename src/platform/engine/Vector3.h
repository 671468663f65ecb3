// A 3D vector of floats: positions, directions and scales in the scene.
#pragma once

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/engine/Vector2.h"

namespace town::platform {

// Gives three floats the same operations as Vector2 and adds the cross product, projection and
// reflection. A Vector2 converts to a Vector3 by itself but the way back must be written out, so
// an expression mixing the two is worked out in 3D. ProjectOnPlane builds on Project, and Project,
// Reflect and Angle build on Dot. Project accepts a normal of any usable length, while Reflect
// expects one of unit length.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    // z may be left out, so Vector3(2, 3) lies in the z = 0 plane.
    constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    // A 2D vector widens with z = 0.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}
    // Narrowing drops z; explicit so mixed arithmetic is never ambiguous.
    explicit constexpr operator Vector2() const { return Vector2(x, y); }

    static const Vector3 zero;
    static const Vector3 one;
    static const Vector3 up;
    static const Vector3 down;
    static const Vector3 left;
    static const Vector3 right;
    static const Vector3 forward;
    static const Vector3 back;

    // Index 0 is x, 1 is y and every other value ends at z, without a range check.
    float& operator[](int index) { return index == 0 ? x : (index == 1 ? y : z); }
    float operator[](int index) const { return index == 0 ? x : (index == 1 ? y : z); }

    float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // The unit vector in the same direction; a (near) zero vector gives zero.
    Vector3 normalized() const {
        float m = magnitude();
        // (0, 3, 4) has m = 5 and gives (0, 0.6, 0.8).
        return m > 1e-5f ? Vector3(x / m, y / m, z / m) : Vector3();
    }
    void Normalize() { *this = normalized(); }
    void Set(float x_, float y_, float z_) {
        x = x_;
        y = y_;
        z = z_;
    }

    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The result is perpendicular to both inputs, and swapping them flips its sign: right cross up
    // is (0, 0, 1), which is forward, and up cross right is back. Parallel inputs give zero.
    static Vector3 Cross(Vector3 a, Vector3 b) {
        return Vector3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
    }
    static float Distance(Vector3 a, Vector3 b) {
        return Vector3(a.x - b.x, a.y - b.y, a.z - b.z).magnitude();
    }
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
        return Vector3(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t);
    }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        return LerpUnclamped(a, b, t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t));
    }
    static Vector3 Scale(Vector3 a, Vector3 b) { return Vector3(a.x * b.x, a.y * b.y, a.z * b.z); }
    static Vector3 Min(Vector3 a, Vector3 b) {
        return Vector3(std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z));
    }
    static Vector3 Max(Vector3 a, Vector3 b) {
        return Vector3(std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z));
    }
    static Vector3 ClampMagnitude(Vector3 v, float maxLength) {
        float m = v.magnitude();
        // A vector already short enough comes back unchanged, without rounding from a needless
        // scale. The zero test keeps the division below from 0 when maxLength is negative.
        if (m <= maxLength || m == 0.0f) return v;
        float k = maxLength / m;
        return Vector3(v.x * k, v.y * k, v.z * k);
    }
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
        Vector3 d(target.x - current.x, target.y - current.y, target.z - current.z);
        float m = d.magnitude();
        // The last step lands on the target itself, so a caller can compare the result with the
        // target to see that it has arrived.
        if (m <= maxDelta || m == 0.0f) return target;
        // k is the share of the remaining way covered now: a distance of 10 with maxDelta 2 gives
        // 0.2.
        float k = maxDelta / m;
        return Vector3(current.x + d.x * k, current.y + d.y * k, current.z + d.z * k);
    }
    // Dividing by the squared length of onNormal makes its length irrelevant: (2, 3, 0) onto (0,
    // 2, 0) has sq = 4 and a dot product of 6, so k = 1.5 and the result is (0, 3, 0).
    static Vector3 Project(Vector3 v, Vector3 onNormal) {
        float sq = Dot(onNormal, onNormal);
        // A direction of almost no length gives zero instead of a division by 0; ProjectOnPlane
        // then returns its vector unchanged.
        if (sq < 1e-15f) return Vector3();
        float k = Dot(v, onNormal) / sq;
        return Vector3(onNormal.x * k, onNormal.y * k, onNormal.z * k);
    }
    // Takes away the part along the normal and keeps the rest: (2, 3, 0) with normal (0, 2, 0)
    // leaves (2, 0, 0).
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) {
        Vector3 p = Project(v, planeNormal);
        return Vector3(v.x - p.x, v.y - p.y, v.z - p.z);
    }
    // The normal must have length 1, since nothing here divides by its length. Direction (1, -1,
    // 0) on normal (0, 1, 0) has dot product -1, so k = 2 and the result is (1, 1, 0).
    static Vector3 Reflect(Vector3 direction, Vector3 normal) {
        float k = -2.0f * Dot(normal, direction);
        return Vector3(normal.x * k + direction.x, normal.y * k + direction.y,
                       normal.z * k + direction.z);
    }
    // Unsigned angle in degrees between two directions.
    static float Angle(Vector3 from, Vector3 to) {
        float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        // With a vector of almost no length there is no direction to measure, and the angle counts
        // as 0.
        if (denom < 1e-15f) return 0.0f;
        float c = Dot(from, to) / denom;
        // Keeps rounding from taking the cosine outside the range of acos, which would give NaN
        // for parallel vectors.
        c = c < -1.0f ? -1.0f : (c > 1.0f ? 1.0f : c);
        return std::acos(c) * 57.29578f;
    }

    // "(x, y, z)" with one decimal each.
    std::string ToString() const {
        char buffer[96];
        std::snprintf(buffer, sizeof buffer, "(%.1f, %.1f, %.1f)", x, y, z);
        return buffer;
    }
};

inline constexpr Vector3 Vector3::zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::one{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 Vector3::up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 Vector3::down{0.0f, -1.0f, 0.0f};
inline constexpr Vector3 Vector3::left{-1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 Vector3::back{0.0f, 0.0f, -1.0f};

constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
constexpr Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
constexpr Vector3 operator*(float s, Vector3 a) { return {a.x * s, a.y * s, a.z * s}; }
constexpr Vector3 operator/(Vector3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
inline Vector3& operator+=(Vector3& a, Vector3 b) { return a = a + b; }
inline Vector3& operator-=(Vector3& a, Vector3 b) { return a = a - b; }
inline Vector3& operator*=(Vector3& a, float s) { return a = a * s; }
inline Vector3& operator/=(Vector3& a, float s) { return a = a / s; }
// Equal when closer than 1e-5: positions that went through float arithmetic compare sanely.
inline bool operator==(Vector3 a, Vector3 b) { return (a - b).sqrMagnitude() < 1e-10f; }
// A Vector2 compared with a Vector3 is widened first, so the two differ unless z is nearly 0 as
// well.
inline bool operator!=(Vector3 a, Vector3 b) { return !(a == b); }

}  // namespace town::platform
