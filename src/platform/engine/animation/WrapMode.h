// What a clip does when its time passes the end.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace town::platform {

// The numbers are those content and the sprite animations use. Clamp is Once under another
// name; Default defers to the animation component, and then means Once.
enum class WrapMode : int32_t {
    Default = 0,
    Once = 1,
    Clamp = 1,
    Loop = 2,
    PingPong = 4,
    ClampForever = 8,
};

class WrapModes {
  public:
    // "Default", "Once", "Clamp", "Loop", "PingPong", "ClampForever"; none for another word.
    static std::optional<WrapMode> FromName(std::string_view name);
    static const char* Name(WrapMode mode);
};

}  // namespace town::platform
