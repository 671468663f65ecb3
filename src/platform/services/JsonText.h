// Small JSON text helpers for the platform files that write JSON by hand.
#pragma once

#include <string>
#include <string_view>

namespace town::platform {

class JsonText {
  public:
    // Appends text as a JSON string, quotes and escapes included. The text must be valid UTF-8.
    static void AppendQuoted(std::string& out, std::string_view text);
    static std::string Quoted(std::string_view text);
    static bool IsValidUtf8(std::string_view text);
};

}  // namespace town::platform
