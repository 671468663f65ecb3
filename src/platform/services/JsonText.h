// Small JSON text helpers for the platform files that write JSON by hand.
#pragma once

#include <string>
#include <string_view>

namespace town::platform {

class JsonText {
  public:
    // Appends text as a JSON string with its quotes; quote, backslash, backspace, form feed,
    // line feed, carriage return and tab get their short escapes, other control characters
    // \u00xx. The text must be valid UTF-8.
    static void AppendQuoted(std::string& out, std::string_view text);
    static std::string Quoted(std::string_view text);
    static bool IsValidUtf8(std::string_view text);
};

}  // namespace town::platform
