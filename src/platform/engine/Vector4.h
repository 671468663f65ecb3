// A 4D vector of floats: homogeneous points, tangents and packed shader parameters.
#pragma once

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace town::platform {

// Carries four floats through the same kind of arithmetic as the smaller vectors, with w treated
// as a plain fourth component everywhere. Vector2 and Vector3 convert to it by themselves, while
// narrowing must be written out because it loses components. Lengths, dot products, interpolation
// and equality therefore all depend on w, which matters when only x, y and z are meant.
struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_ = 0.0f, float w_ = 0.0f)
        : x(x_), y(y_), z(z_), w(w_) {}
    // Widening fills the missing components with 0.
    constexpr Vector4(Vector3 v) : x(v.x), y(v.y), z(v.z), w(0.0f) {}
    // Lets the caller choose w: in a homogeneous transform, 1 makes translation apply to a point
    // and 0 leaves it out for a direction.
    constexpr Vector4(Vector3 v, float w_) : x(v.x), y(v.y), z(v.z), w(w_) {}
    constexpr Vector4(Vector2 v) : x(v.x), y(v.y), z(0.0f), w(0.0f) {}
    // Drops w without dividing by it: (2, 4, 6, 2) becomes (2, 4, 6).
    explicit constexpr operator Vector3() const { return Vector3(x, y, z); }
    explicit constexpr operator Vector2() const { return Vector2(x, y); }

    static const Vector4 zero;
    static const Vector4 one;

    float& operator[](int index) {
        return index == 0 ? x : (index == 1 ? y : (index == 2 ? z : w));
    }
    float operator[](int index) const {
        return index == 0 ? x : (index == 1 ? y : (index == 2 ? z : w));
    }

    // w counts too: (1, 2, 2, 0) has length 3, but (1, 2, 2, 4) has length 5.
    float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // Scales all four components to a total length of 1; a length of 1e-5 or less gives the zero
    // vector instead of dividing.
    Vector4 normalized() const {
        float m = magnitude();
        return m > 1e-5f ? Vector4(x / m, y / m, z / m, w / m) : Vector4();
    }
    void Normalize() { *this = normalized(); }
    void Set(float x_, float y_, float z_, float w_) {
        x = x_;
        y = y_;
        z = z_;
        w = w_;
    }

    static float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static float Distance(Vector4 a, Vector4 b) {
        return Vector4(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w).magnitude();
    }
    static Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t) {
        return Vector4(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                       a.w + (b.w - a.w) * t);
    }
    static Vector4 Lerp(Vector4 a, Vector4 b, float t) {
        // t is held to 0..1, so the result does not run past either end; LerpUnclamped
        // extrapolates instead.
        return LerpUnclamped(a, b, t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t));
    }
    static Vector4 Scale(Vector4 a, Vector4 b) {
        return Vector4(a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w);
    }

    // "(x, y, z, w)" with one decimal each.
    std::string ToString() const {
        char buffer[128];
        std::snprintf(buffer, sizeof buffer, "(%.1f, %.1f, %.1f, %.1f)", x, y, z, w);
        return buffer;
    }
};

inline constexpr Vector4 Vector4::zero{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Vector4 Vector4::one{1.0f, 1.0f, 1.0f, 1.0f};

constexpr Vector4 operator+(Vector4 a, Vector4 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
// Subtracting two points with w = 1 leaves w = 0, the form of a direction.
constexpr Vector4 operator-(Vector4 a, Vector4 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}
constexpr Vector4 operator-(Vector4 a) { return {-a.x, -a.y, -a.z, -a.w}; }
constexpr Vector4 operator*(Vector4 a, float s) { return {a.x * s, a.y * s, a.z * s, a.w * s}; }
constexpr Vector4 operator*(float s, Vector4 a) { return {a.x * s, a.y * s, a.z * s, a.w * s}; }
// The divisor is passed by value, so v / v.w works as a perspective divide: (2, 4, 6, 2) gives (1,
// 2, 3, 1).
constexpr Vector4 operator/(Vector4 a, float s) { return {a.x / s, a.y / s, a.z / s, a.w / s}; }
inline Vector4& operator+=(Vector4& a, Vector4 b) { return a = a + b; }
inline Vector4& operator-=(Vector4& a, Vector4 b) { return a = a - b; }
inline Vector4& operator*=(Vector4& a, float s) { return a = a * s; }
// Equal when the distance over all four components is below 1e-5, so vectors that differ in w
// alone are different.
inline bool operator==(Vector4 a, Vector4 b) { return (a - b).sqrMagnitude() < 1e-10f; }
inline bool operator!=(Vector4 a, Vector4 b) { return !(a == b); }

}  // namespace town::platform
