// A 2D vector of floats: screen points, texture coordinates and flat positions.
#pragma once

#include <cmath>
#include <cstdio>
#include <string>

namespace town::platform {

// Holds two floats and computes lengths, directions, interpolation and limits from them, while the
// free operators after the struct do the componentwise arithmetic. Arguments are passed by copy,
// so the static helpers return new values and leave their inputs alone. normalized, Distance,
// ClampMagnitude and MoveTowards all get their length from magnitude, the root of sqrMagnitude.
// Equality is tolerant and so does not chain: a == b and b == c do not prove a == c.
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static const Vector2 zero;
    static const Vector2 one;
    static const Vector2 up;
    static const Vector2 down;
    static const Vector2 left;
    static const Vector2 right;

    float& operator[](int index) { return index == 0 ? x : y; }
    float operator[](int index) const { return index == 0 ? x : y; }

    float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // The unit vector in the same direction; a (near) zero vector gives zero.
    Vector2 normalized() const {
        float m = magnitude();
        // The threshold keeps the division away from tiny lengths; (3, 4) has m = 5 and gives
        // (0.6, 0.8).
        return m > 1e-5f ? Vector2(x / m, y / m) : Vector2();
    }
    void Normalize() { *this = normalized(); }
    void Set(float x_, float y_) {
        x = x_;
        y = y_;
    }

    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) {
        return Vector2(a.x - b.x, a.y - b.y).magnitude();
    }
    static Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
        // A t outside 0..1 extrapolates: from (0, 0) to (10, 0), t = 1.5 gives (15, 0), where Lerp
        // stops at (10, 0).
        return Vector2(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
    }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        return LerpUnclamped(a, b, t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t));
    }
    static Vector2 Scale(Vector2 a, Vector2 b) { return Vector2(a.x * b.x, a.y * b.y); }
    static Vector2 Min(Vector2 a, Vector2 b) {
        return Vector2(std::fmin(a.x, b.x), std::fmin(a.y, b.y));
    }
    static Vector2 Max(Vector2 a, Vector2 b) {
        return Vector2(std::fmax(a.x, b.x), std::fmax(a.y, b.y));
    }
    static Vector2 ClampMagnitude(Vector2 v, float maxLength) {
        float m = v.magnitude();
        // (6, 8) with maxLength 5 has m = 10 and becomes (3, 4). The m > 0 test matters when
        // maxLength is negative, as a zero vector would then be divided by 0.
        return m > maxLength && m > 0.0f ? Vector2(v.x / m * maxLength, v.y / m * maxLength) : v;
    }
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDelta) {
        Vector2 d(target.x - current.x, target.y - current.y);
        float m = d.magnitude();
        // Within one step the target itself is returned, so the move never overshoots and ends
        // exactly on it. Otherwise (0, 0) towards (3, 4) by 2 gives (1.2, 1.6).
        if (m <= maxDelta || m == 0.0f) return target;
        return Vector2(current.x + d.x / m * maxDelta, current.y + d.y / m * maxDelta);
    }
    // Unsigned angle in degrees between two directions.
    static float Angle(Vector2 from, Vector2 to) {
        float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denom < 1e-15f) return 0.0f;
        float c = Dot(from, to) / denom;
        // Rounding can push the cosine slightly past 1 or -1, where acos returns NaN.
        c = c < -1.0f ? -1.0f : (c > 1.0f ? 1.0f : c);
        return std::acos(c) * 57.29578f;
    }

    // "(x, y)" with one decimal each.
    std::string ToString() const {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "(%.1f, %.1f)", x, y);
        return buffer;
    }
};

// The constants are defined after the struct because Vector2 is incomplete inside its own body;
// inline allows the header in many source files.
inline constexpr Vector2 Vector2::zero{0.0f, 0.0f};
inline constexpr Vector2 Vector2::one{1.0f, 1.0f};
inline constexpr Vector2 Vector2::up{0.0f, 1.0f};
inline constexpr Vector2 Vector2::down{0.0f, -1.0f};
inline constexpr Vector2 Vector2::left{-1.0f, 0.0f};
inline constexpr Vector2 Vector2::right{1.0f, 0.0f};

constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
constexpr Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
constexpr Vector2 operator*(float s, Vector2 a) { return {a.x * s, a.y * s}; }
constexpr Vector2 operator/(Vector2 a, float s) { return {a.x / s, a.y / s}; }
inline Vector2& operator+=(Vector2& a, Vector2 b) { return a = a + b; }
inline Vector2& operator-=(Vector2& a, Vector2 b) { return a = a - b; }
inline Vector2& operator*=(Vector2& a, float s) { return a = a * s; }
inline Vector2& operator/=(Vector2& a, float s) { return a = a / s; }
// Equal when closer than 1e-5: positions that went through float arithmetic compare sanely.
inline bool operator==(Vector2 a, Vector2 b) { return (a - b).sqrMagnitude() < 1e-10f; }
// Negates the tolerant ==, so (0, 0) and (0.000001, 0) do not count as different.
inline bool operator!=(Vector2 a, Vector2 b) { return !(a == b); }

}  // namespace town::platform
