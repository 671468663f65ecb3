// The bit set every display controller keeps about its shown state and update needs.
#pragma once

#include <cstdint>

namespace town {

enum class DisplayControllerFlags : int32_t {
    NONE = 0,
    // Shown and in a valid display state; a thought bubble is only placed while it is set.
    VISIBLE_AND_VALID_STATE = 1,
    // The display state changed since the last per-frame update; the owner clears it.
    SWITCHED_STATE = 2,
    // Wants its per-frame update every frame (a running animation).
    NEED_UPDATE = 4,
};

constexpr DisplayControllerFlags operator|(DisplayControllerFlags a, DisplayControllerFlags b) {
    return static_cast<DisplayControllerFlags>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr DisplayControllerFlags operator&(DisplayControllerFlags a, DisplayControllerFlags b) {
    return static_cast<DisplayControllerFlags>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}
constexpr DisplayControllerFlags operator~(DisplayControllerFlags a) {
    return static_cast<DisplayControllerFlags>(~static_cast<int32_t>(a));
}
inline DisplayControllerFlags& operator|=(DisplayControllerFlags& a, DisplayControllerFlags b) {
    return a = a | b;
}
inline DisplayControllerFlags& operator&=(DisplayControllerFlags& a, DisplayControllerFlags b) {
    return a = a & b;
}
// Whether any bit of `bits` is set in `flags`.
constexpr bool HasAnyFlag(DisplayControllerFlags flags, DisplayControllerFlags bits) {
    return (flags & bits) != DisplayControllerFlags::NONE;
}

}  // namespace town
