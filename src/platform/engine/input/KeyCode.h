// The keys the game reads: the device back button arrives as Escape; Home is the home key.
#pragma once

#include <optional>
#include <string_view>

namespace town::platform {

enum class KeyCode { Escape, Home };

inline constexpr int kKeyCodeCount = 2;

// "Escape" and "Home": the names input scripts use.
inline std::string_view KeyCodeName(KeyCode key) {
    return key == KeyCode::Escape ? "Escape" : "Home";
}

inline std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    if (name == "Escape") return KeyCode::Escape;
    if (name == "Home") return KeyCode::Home;
    return std::nullopt;
}

}  // namespace town::platform
