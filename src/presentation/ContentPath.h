// The check every resource path read from content passes before it is loaded.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace town {

class ContentPath {
  public:
    // Why the path would leave the content root: "absolute", "holds '..'", "has the URL scheme
    // 'http'", "holds a backslash" or "is empty"; none when it stays inside.
    static std::optional<std::string> Problem(std::string_view path);
    // True when the path stays inside; otherwise logs the error "Refused resource path '" +
    // path + "' for " + what + ": " + the problem, and answers false.
    static bool Accept(std::string_view path, std::string_view what);
};

}  // namespace town
