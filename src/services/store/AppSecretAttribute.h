// The mark of a setting field that holds an app secret, for tools that show settings.
#pragma once

#include <optional>
#include <string>

namespace town {

// Nothing reads it while the game runs; a settings tool shows the field under Name and never
// its value.
struct AppSecretAttribute {
    std::optional<std::string> Name;
};

}  // namespace town
