// Wrap mode names as clip descriptions write them.
#include "platform/engine/animation/WrapMode.h"

namespace town::platform {

// Converts wrap modes to and from their names, matching case exactly. The round trip is not exact:
// "Clamp" shares its value with Once and comes back as "Once".
std::optional<WrapMode> WrapModes::FromName(std::string_view name) {
    if (name == "Default") return WrapMode::Default;
    if (name == "Once" || name == "Clamp") return WrapMode::Once;
    if (name == "Loop") return WrapMode::Loop;
    if (name == "PingPong") return WrapMode::PingPong;
    if (name == "ClampForever") return WrapMode::ClampForever;
    return std::nullopt;
}

const char* WrapModes::Name(WrapMode mode) {
    switch (mode) {
        case WrapMode::Default:
            return "Default";
        case WrapMode::Once:
            return "Once";
        case WrapMode::Loop:
            return "Loop";
        case WrapMode::PingPong:
            return "PingPong";
        case WrapMode::ClampForever:
            return "ClampForever";
    }
    // Reached only by a number that matches no enumerator, such as 3 cast to WrapMode.
    return "Default";
}

}  // namespace town::platform
