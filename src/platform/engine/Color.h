// A colour as four floats, usually in [0, 1]: tints, vertex colours and material colours.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/engine/Vector4.h"

namespace town::platform {

// Channels are not clamped, and the operators work on each one, alpha included, so results can
// leave [0, 1]: red + green has alpha 2. A default colour is fully transparent, while one built
// from three floats is opaque.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    explicit constexpr Color(Vector4 v) : r(v.x), g(v.y), b(v.z), a(v.w) {}
    explicit constexpr operator Vector4() const { return Vector4(r, g, b, a); }

    // Only declared here, because the type is still incomplete inside its own body; the values
    // follow after the struct.
    static const Color white;
    static const Color black;
    static const Color red;
    static const Color green;
    static const Color blue;
    static const Color yellow;
    static const Color cyan;
    static const Color magenta;
    static const Color gray;
    static const Color grey;
    static const Color clear;

    // There is no range check: any index other than 0, 1 or 2 reaches alpha.
    float& operator[](int i) { return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a)); }
    float operator[](int i) const { return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a)); }

    // The weights sum to 1, so white gives 1 and pure red 0.299; alpha does not count.
    float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    float maxColorComponent() const { return std::max({r, g, b}); }

    // A t outside [0, 1] carries on past the ends: from 0.2 to 0.6 with t 1.5 gives 0.8. Lerp
    // clamps t first.
    static Color LerpUnclamped(Color x, Color y, float t) {
        return Color(x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
                     x.a + (y.a - x.a) * t);
    }
    static Color Lerp(Color x, Color y, float t) {
        return LerpUnclamped(x, y, std::clamp(t, 0.0f, 1.0f));
    }

    // "RGBA(r, g, b, a)" with three decimals each.
    std::string ToString() const {
        char buffer[128];
        // snprintf cuts the text to fit the buffer, so extremely large channels shorten the result
        // rather than overrun it.
        std::snprintf(buffer, sizeof buffer, "RGBA(%.3f, %.3f, %.3f, %.3f)", r, g, b, a);
        return buffer;
    }
};

// Inline, so every source file that includes this header shares one definition.
inline constexpr Color Color::white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::blue{0.0f, 0.0f, 1.0f, 1.0f};
// Not pure red plus green: Color(1, 1, 0) does not compare equal to it.
inline constexpr Color Color::yellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};
inline constexpr Color Color::cyan{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::magenta{1.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::grey{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::clear{0.0f, 0.0f, 0.0f, 0.0f};

constexpr Color operator+(Color x, Color y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
constexpr Color operator-(Color x, Color y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
// Tints channel by channel: white leaves the other colour as it is, and clear turns everything to
// 0.
constexpr Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
constexpr Color operator*(Color x, float s) { return {x.r * s, x.g * s, x.b * s, x.a * s}; }
constexpr Color operator*(float s, Color x) { return {x.r * s, x.g * s, x.b * s, x.a * s}; }
constexpr Color operator/(Color x, float s) { return {x.r / s, x.g / s, x.b / s, x.a / s}; }
// Equal within float noise, like the vectors.
inline bool operator==(Color x, Color y) {
    // The squared differences are summed, so colours less than about 0.00001 apart are equal: 0.5
    // and 0.500005 match. A colour with a NaN channel does not even equal itself.
    return (Vector4(x.r, x.g, x.b, x.a) - Vector4(y.r, y.g, y.b, y.a)).sqrMagnitude() < 1e-10f;
}
inline bool operator!=(Color x, Color y) { return !(x == y); }

}  // namespace town::platform
