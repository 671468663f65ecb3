// Conversions between our UTF-8 text and the UTF-16 code units that binary formats count.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace town {

class Utf16 {
  public:
    // The UTF-16 code units of UTF-8 text; each byte that is not part of a valid sequence
    // becomes U+FFFD.
    static std::u16string FromUtf8(std::string_view text);
    // UTF-8 text of UTF-16 code units; a lone surrogate becomes U+FFFD.
    static std::string ToUtf8(std::u16string_view units);
    // Appends the UTF-8 form of a code point (a surrogate or a value past U+10FFFF as U+FFFD).
    static void AppendUtf8(std::string& out, char32_t codePoint);
    // The UTF-8 text of count bytes, each the character of that code (0 to 255).
    static std::string FromSingleBytes(const uint8_t* bytes, size_t count);
};

}  // namespace town
