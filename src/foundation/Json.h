// JSON text to and from the Value model: simdjson for reading, a compact writer for output.
#pragma once

#include <concepts>
#include <cstddef>
#include <string>
#include <string_view>

#include "foundation/Value.h"

namespace town {

class Json {
  public:
    // The deepest nesting of arrays and objects read or written.
    static constexpr int MaxDepth = 1024;

    // Objects become dictionaries in text order (a repeated key keeps its first place and takes
    // the last value), arrays lists of any kind. A number without '.', 'e' or 'E' is an Int64,
    // a UInt64 above Int64's range; other numbers are Double: one whose magnitude lies below
    // the smallest double reads as zero of its sign, one above the largest double is refused.
    // A text that is one scalar follows the rules of a scalar inside a document. A leading
    // UTF-8 byte-order mark is skipped. Malformed text, invalid UTF-8, an integer beyond 64
    // bits, a number above the double range or nesting past MaxDepth is a FormatException.
    static Value Parse(std::string_view text);
    // As Parse, but false (and out null) where Parse would fail.
    static bool TryParse(std::string_view text, Value& out);

    // The same for a held text. One with enough room allocated after its end (a file read by
    // FileSystem::ReadAllText has it) is read where it lies instead of being copied first.
    template <class S>
    requires std::same_as<S, std::string>
    static Value Parse(const S& text) { return ParseHeld(text, text.capacity() - text.size()); }
    template <class S>
    requires std::same_as<S, std::string>
    static bool TryParse(const S& text, Value& out) {
        return TryParseHeld(text, text.capacity() - text.size(), out);
    }

    // Compact text; texts fully escaped and made valid UTF-8 (each bad byte sequence becomes
    // U+FFFD); numbers in their shortest round-trip form, whole floating-point numbers with
    // ".0"; NaN and infinities as null. Nesting past MaxDepth or an object handle is an
    // InvalidOperationException.
    static std::string Write(const Value& value);

  private:
    // room: bytes allocated and readable after the text's end.
    static Value ParseHeld(std::string_view text, size_t room);
    static bool TryParseHeld(std::string_view text, size_t room, Value& out);
};

}  // namespace town
